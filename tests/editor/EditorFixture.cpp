#include "tests/editor/EditorFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "editor/MultiLineText.h"
#include "forms/Twips.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/TypeText.h"

namespace editortest {

teststore::QuestionRecord Question(const QString& text, const QString& type, const QString& key, const QString& points,
                                   const QString& media)
{
    teststore::QuestionRecord record;
    record[teststore::FieldText] = text;
    // Relies on the six variant fields lying one after another from FieldV1: i = 5 writes "Вариант
    // 6" into FieldV1 + 5.
    for (int i = 0; i < 6; ++i)
        record[teststore::FieldV1 + i] = QStringLiteral("Вариант ") + QString::number(i + 1);
    record[teststore::FieldKey] = key;
    record[teststore::FieldType] = type;
    record[teststore::FieldMedia] = media;
    record[teststore::FieldPoints] = points;
    return record;
}

QStringList Settings(const QString& count, const QString& variants, const QString& shield, const QString& shuffle,
                     const QString& timeLimit, const QString& bonus)
{
    // Nine fields in stored order; the last three are fixed at "0", "0" and empty.
    return {count, variants, shield, shuffle, timeLimit, bonus, QStringLiteral("0"), QStringLiteral("0"), QString()};
}

OpenEditor::OpenEditor(const QList<teststore::QuestionRecord>& rows, const QStringList& list8)
    : window(new editor::frmMain(folder.Path()))
{
    page = window->Frame3;
    for (const teststore::QuestionRecord& row : rows)
        window->questions.AppendRow(row);
    window->List8 = list8;
    window->show();
    if (!testsupport::ActivateWindow(window))
        return;
    window->Timer2->start();
    ready_ = QTest::qWaitFor([this] { return !window->Timer2->isActive(); }, 5000);
}

OpenEditor::~OpenEditor()
{
    // The window may already have deleted itself on closing; the QPointer is then null and the
    // delete does nothing.
    delete window.data();
}

bool WriteTest(const testsupport::ProgramFolder& folder, const QString& name, const teststore::TestData& test)
{
    return teststore::WriteTestFolder(folder.File(name), test, QString()).DataFilesWritten();
}

QStringList KnowledgeGrading()
{
    // The bands run downwards without gap or overlap: 31 to 60 is followed by 16 to 30, then 0 to
    // 15.
    return {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
}

QStringList ConclusionGrading(const QList<QStringList>& ranges)
{
    QStringList lines{"0"};
    // {"0", "5", "low"} becomes "0-=-5-=-low". value() yields an empty string for an absent part,
    // so a short range still gives a line with both separators.
    for (const QStringList& r : ranges)
        lines << r.value(0) + "-=-" + r.value(1) + "-=-" + r.value(2);
    return lines;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // An empty file gives an empty array, so it can be told apart from one that could not be
    // opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

editor::frmMain* OpenThroughMenu(editor::frmMenu& menu, const QString& name)
{
    if (!testsupport::ActivateWindow(&menu))
        return nullptr;
    Click(menu.Command2);
    const int index = menu.Combo1->findText(name);
    if (index < 0 || !ChooseEntry(menu.Combo1, index))
        return nullptr;
    Click(menu.Command5);
    editor::frmMain* window = menu.EditorWindow();
    // Being visible is not enough: until Timer2 has stopped, the loaded test is not yet on the
    // page.
    if (!QTest::qWaitFor([window] { return window->isVisible() && !window->Timer2->isActive(); }, 5000))
        return nullptr;
    return window;
}

void ClickListRow(QListWidget* list, int row)
{
    // visualItemRect is in viewport coordinates, so the viewport gets the click. The row must
    // exist and be scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void Click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void ClickBox(QAbstractButton* box)
{
    // The box itself, not the middle of a long caption; it stands on the right of
    // boxes laid out right to left.
    QStyleOptionButton option;
    option.initFrom(box);
    const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
    QRect mark = box->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                              &option, box);
    // Some styles may report no indicator area. A strip of up to 16 pixels at the left edge stands
    // in; in a wide box its centre is at x = 7.
    if (mark.isEmpty())
        mark = QRect(0, 0, std::min(16, box->width()), box->height());
    QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
}

bool ChooseEntry(QComboBox* combo, int index)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 5000))
        return false;
    // The open list ignores mouse releases for a double-click interval after it opens;
    // the keys choose at once.
    QTest::keyClick(view, Qt::Key_Home);
    // Home selects entry 0, so index 2 takes two Down keys.
    for (int i = 0; i < index; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    // Comparing the index also catches one past the end: with three entries and index 5, Down
    // stops at entry 2 and the result is false.
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 5000) && combo->currentIndex() == index;
}

void TypeIntoQuestion(editor::QuestionPage* page, const QString& text)
{
    // The click gives the box focus but may put the cursor inside the text; Ctrl+End then moves it
    // behind the last character.
    Click(page->txtQ->viewport());
    QTest::keyClick(page->txtQ, Qt::Key_End, Qt::ControlModifier);
    testsupport::TypeText(page->txtQ, text);
}

void OnNextPicker(std::function<void(QDialog*)> action)
{
    // Call this before the step that opens the dialog, since that step blocks while the dialog is
    // open. The action is captured by value because it runs after this function has returned.
    testsupport::OnNextModal([action](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            QTest::qFail("The window that opened is no dialog", __FILE__, __LINE__);
            modal->close();
            return;
        }
        // A failed QVERIFY inside the action returns from the action alone, so the clean-up below
        // still runs.
        action(dialog);
        // A step that failed must not leave the test waiting for the window forever.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void ReplaceText(QLineEdit* box, const QString& text)
{
    Click(box);
    box->selectAll();
    // Deleting first lets an empty text clear the box too.
    QTest::keyClick(box, Qt::Key_Delete);
    testsupport::TypeText(box, text);
}

WizardHost::WizardHost(const QList<teststore::QuestionRecord>& rows) : window(new QWidget)
{
    for (const teststore::QuestionRecord& row : rows)
        table.AppendRow(row);
    window->resize(forms::Px(6930), forms::Px(4815));
    page = new editor::QuestionPage(editor::WizardQuestionLayout(), &table, this, window);
    lblPicture = new QLabel(QStringLiteral("- Картинка не выбрана -"), window);
    Command1 = new QPushButton(QStringLiteral("Дальше"), window);
    Command1->setEnabled(false);
    // Label and button serve as picker targets here; hiding them explicitly keeps them hidden when
    // the window is shown.
    lblPicture->hide();
    Command1->hide();
}

QWidget* WizardHost::PickerNextButton()
{
    // Defined here because the conversion to QWidget needs the full QPushButton type, which the
    // header just forward-declares.
    return Command1;
}

WizardHost::~WizardHost()
{
    // Takes the page, label and button with it as children. It runs before the members are
    // destroyed, so the page is gone before the table it points to.
    delete window;
}

}  // namespace editortest
