#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "editor/MediaPickerHost.h"
#include "teststore/QuestionTable.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace forms {
class Label;
}

namespace editor {

class QuestionPage;

// The editor window of an existing test: three pages chosen by the buttons along its
// top (background and grading, general settings, questions), "Назад" and "Сохранить".
// The test lives in its hidden tables while it is edited; unloading the window (it is
// deleted when it closes) discards them, and every unload shows the start menu again.
//
// What the start menu's opening of a test does with it, in this order: show it, fill
// the hidden tables and the grading controls, start Timer2 (ShowLoadedTest runs 50 ms
// later), set txtName, set the test kind. The background page holds the background
// picture here; the grading editors, the rest of the settings page, ApplyPages and
// SaveTest are attached by the code that builds them (SetApplyPages, SetSaveTest).
class frmMain : public QWidget, public MediaPickerHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Hidden tables (never shown): the test while it is edited.
    teststore::QuestionTable questions;  // lstQ, lstV1..lstV6, lstTrue, lstType, lstPict, lstBall
    QStringList List8;                   // the settings line, item k = field k
    QStringList lstTst;                  // tst.tzv: item 0 the test kind, then the grading lines

    // The shell.
    QPushButton* Command9;   // "Выбор фона"
    QPushButton* Command10;  // "Общие настройки"
    QPushButton* Command11;  // "Вопросы"
    QGroupBox* Frame1;       // background page
    QGroupBox* Frame2;       // settings page
    QuestionPage* Frame3;    // question page
    QPushButton* Command1;   // "Назад"
    QPushButton* Command7;   // "Сохранить"
    QTimer* Timer2;          // shows a freshly loaded test

    // Background page.
    forms::Label* lblPictureCaption;  // "Картинка для заднего фона:"
    forms::Label* lblPicture;         // "- Картинка выбрана -" until a new background is picked
    QPushButton* Command8;            // "Выбрать картинку"

    // Settings page: the controls ShowLoadedTest fills.
    QLineEdit* txtName;
    QLineEdit* txtNQ;
    QComboBox* Combo1;  // variant count "2".."6"
    QCheckBox* chkShield;
    QCheckBox* chkBlock;
    QCheckBox* chkTime;
    QLineEdit* txtTime;
    QCheckBox* chkFast;
    QLineEdit* txtFast;

    // The question page's number box (Frame3->txtNow).
    QLineEdit* txtNow;

    // Operations (event handlers).
    void HideEditorAtStart();
    void ShowBackgroundPage();
    void ShowSettingsPage();
    void ApplyPages();
    void LeaveWithoutSaving();
    void ShowMenuOnClose();
    void ShowLoadedTest();
    void PickBackground();
    void SaveTest();
    void ToggleTimeLimit();
    void ToggleFastBonus();

    // The page switch of a successful "Вопросы": question page shown, "Сохранить" enabled.
    void ShowQuestionPage();

    // "Вопросы" runs this handler (without one it only shows the question page);
    // "Сохранить" runs the other (without one it does nothing).
    void SetApplyPages(std::function<void()> handler) { applyPages_ = std::move(handler); }
    void SetSaveTest(std::function<void()> handler) { saveTest_ = std::move(handler); }

    // MediaPickerHost: targets 2 and 4.
    QuestionPage* PickerQuestionPage() override;
    QLabel* PickerBackgroundLabel() override;

signals:
    // The start menu is to be shown (modeless): at the window's load and at every unload.
    void showMenuRequested();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildShell();
    void BuildBackgroundPage();
    void BuildSettingsPage();
    void SetPageButtons(QPushButton* active);

    std::function<void()> applyPages_;
    std::function<void()> saveTest_;
    bool centred_ = false;
};

}  // namespace editor
