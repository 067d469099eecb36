#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "editor/MediaPickerHost.h"
#include "teststore/QuestionTable.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace forms {
class Label;
}

namespace editor {

class GradingEditor;
class QuestionPage;
class SettingsPage;

// The characters a test name must not hold: the name becomes a folder name.
inline const QString TestNameForbidden = QStringLiteral("\"?/\\*<>");

// The caption of lblPicture until a background is picked.
inline const QString BackgroundNotChosen = QStringLiteral("- Картинка не выбрана -");

// The new-test wizard: a test made from nothing in three steps, each a frame of its
// own (exactly one shown; the one shown is the current step):
//   1 Frame1: the background picture and the test kind with its bands or conclusions,
//   2 Frame2: the general settings with the test's name,
//   3 Frame3: the questions; "Дальше" there asks "Сохранить?", whose "Да" writes the
//     test folder.
// It hosts the editor window's settings page, grading editor and question page with
// its own layouts and control names. It is created afresh for every new test and
// deleted when it closes; every close shows the start menu again.
class frmConstr : public QWidget, public MediaPickerHost {
    Q_OBJECT
public:
    // The test is written into a subfolder of the program folder.
    explicit frmConstr(const QString& programFolder, QWidget* parent = nullptr);
    ~frmConstr() override;

    QString ProgramFolder() const { return programFolder_; }

    // Hidden tables (never shown).
    teststore::QuestionTable questions;  // lstQ, lstV1..lstV6, lstTrue, lstType, lstPict, lstBall
    QStringList List8;                   // the settings line: rebuilt at every entry to step 3
    QStringList lstTst;                  // tst.tzv: rebuilt at every step from 1 to 2
    // Whether the warning of "Назад" was shown since step 3 was last entered.
    int backWarned = 0;

    // The step frames.
    QGroupBox* Frame1;     // "Шаг 1. Выбор заднего фона и типа теста"
    SettingsPage* Frame2;  // "Шаг 2. Общие настройки."; txtName, txtNQ, ... are its controls
    QuestionPage* Frame3;  // "Шаг 3. Введение вопросов."

    // The bar below the frames.
    QPushButton* Command2;  // "Назад"
    forms::Label* Label21;  // "Сохранить?"
    QPushButton* Command7;  // "Да"
    QPushButton* Command8;  // "Нет"
    QPushButton* Command1;  // "Дальше"

    // Step 1.
    forms::Label* Label22;     // "Картинка для заднего фона:"
    forms::Label* lblPicture;  // BackgroundNotChosen, then the picked picture's full path
    QPushButton* Command10;    // "Выбрать картинку"
    GradingEditor* grading;    // Label23, Combo3, Frame4 (bands), Frame5 (conclusions)
    QComboBox* Combo3;         // the test kind: 0 psychological, 1 knowledge

    // Step 3: the number of the question on screen (Frame3->txtNow).
    QLineEdit* txtNow;

    // The step shown: 1, 2 or 3.
    int Step() const;
    // Whether "Сохранить?" with "Да" and "Нет" is shown.
    bool SavePromptShown() const;

    // Operations (event handlers).
    void InitWizard();
    // "Дальше": one step forward, or the save prompt on step 3.
    void WizardNext();
    // "Назад": one step back; on step 1 the wizard closes.
    void WizardBack();
    // "Назад" receiving the focus on step 3: a warning the first time since step 3 was
    // entered, and the focus moved to "Дальше", so that press does not go back.
    void WarnBeforeBack();
    void CheckTestName();
    // "Да": the name must be one plain folder name, replacing an existing test is asked
    // first; then the question on screen is stored and the folder written. Every failure
    // is reported in one message; the wizard closes (the menu listing the new test)
    // unless data.tzv or tst.tzv could not be written.
    void SaveNewTest();
    // "Нет": the prompt goes, the wizard stays where it is.
    void DismissSavePrompt();
    void PickBackground();
    void ShowMenuOnClose();

    // MediaPickerHost: WizardQuestionMedia and WizardBackground.
    QuestionPage* PickerQuestionPage() override;
    QLabel* PickerBackgroundLabel() override;
    QWidget* PickerNextButton() override;

signals:
    // The start menu is to be shown again: at every close.
    void showMenuRequested();
    // A new test folder was written: the menu's list is to be filled anew.
    void testCreated();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildBar();
    void BuildBackgroundStep();
    void BuildSettingsStep();
    void BuildQuestionStep();
    void EnterSettings();
    void EnterQuestions();

    QString programFolder_;
};

}  // namespace editor
