#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "editor/GradingEditor.h"
#include "editor/QuestionPage.h"
#include "editor/SettingsPage.h"
#include "editor/frmMain.h"
#include "editor/frmMenu.h"
#include "tests/support/ProgramFolder.h"
#include "teststore/QuestionTable.h"
#include "teststore/TestFolder.h"

class QAbstractButton;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QLineEdit;
class QListWidget;
class QWidget;

namespace editortest {

// A question as a test folder holds it; variants "Вариант 1".."Вариант 6".
teststore::QuestionRecord Question(const QString& text, const QString& type, const QString& key,
                                   const QString& points = QStringLiteral("1"),
                                   const QString& media = QStringLiteral("0"));

// A settings line as a save writes it: count, variants, shield, shuffle, time, bonus, ...
QStringList Settings(const QString& count = QStringLiteral("1"), const QString& variants = QStringLiteral("6"),
                     const QString& shield = QStringLiteral("1"), const QString& shuffle = QStringLiteral("0"),
                     const QString& timeLimit = QStringLiteral("0"), const QString& bonus = QStringLiteral("0"));

// The editor window with a test put into its tables as the loader does, shown, and
// question 1 on screen once its one-shot timer has fired.
class OpenEditor {
public:
    explicit OpenEditor(const QList<teststore::QuestionRecord>& rows, const QStringList& list8 = Settings());
    ~OpenEditor();
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

    bool Ready() const { return ready_; }
    editor::frmMain* operator->() const { return window; }
    QString Get(int field, int row) const { return window->questions.Get(field, row); }

    // The program folder the window saves into.
    testsupport::ProgramFolder folder;
    QPointer<editor::frmMain> window;
    editor::QuestionPage* page = nullptr;

private:
    bool ready_ = false;
};

// A test folder as the save writes it (data.tzv, tst.tzv and the attachments that exist).
bool WriteTest(const testsupport::ProgramFolder& folder, const QString& name, const teststore::TestData& test);
// tst.tzv of a knowledge test with the new test's bands, and of a psychological test.
QStringList KnowledgeGrading();
QStringList ConclusionGrading(const QList<QStringList>& ranges);  // {from, to, text} each
// The bytes of a file; "(missing)" when it cannot be read.
QByteArray FileBytes(const QString& path);

// Opens a listed test through the start menu as the author does: "РЕДАКТИРОВАНИЕ
// СТАРОГО", the name in the list, "OK"; returns the editor window once ShowLoadedTest ran.
editor::frmMain* OpenThroughMenu(editor::frmMenu& menu, const QString& name);

// A left click in the middle of a widget.
void Click(QWidget* w);
// A left click on the mark of a check box or option button.
void ClickBox(QAbstractButton* box);
// Chooses an entry of a drop-down list with the mouse: opens the list, clicks the entry.
bool ChooseEntry(QComboBox* combo, int index);
// Types at the end of the question text.
void TypeIntoQuestion(editor::QuestionPage* page, const QString& text);
// Runs action on the next modal dialog once it is open; closes it if the action left it open.
void OnNextPicker(std::function<void(QDialog*)> action);
// A left click on a row of a list.
void ClickListRow(QListWidget* list, int row);
// Clicks into a box, selects everything and types the text over it.
void ReplaceText(QLineEdit* box, const QString& text);
// A window that hosts the question page with the wizard's layout, as the wizard does:
// its own table, background label and "Дальше" (picker targets 1 and 3).
class WizardHost : public editor::MediaPickerHost {
public:
    explicit WizardHost(const QList<teststore::QuestionRecord>& rows);
    ~WizardHost() override;

    editor::QuestionPage* PickerQuestionPage() override { return page; }
    QLabel* PickerBackgroundLabel() override { return lblPicture; }
    QWidget* PickerNextButton() override;

    QWidget* window;
    teststore::QuestionTable table;
    editor::QuestionPage* page;
    QLabel* lblPicture;
    QPushButton* Command1;
};

}  // namespace editortest
