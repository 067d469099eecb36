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
class QTimer;

namespace forms {
class Label;
}

namespace editor {

class GradingEditor;
class QuestionPage;
class SettingsPage;

// The caption of lblPicture until a new background is picked.
inline const QString BackgroundNotPicked = QStringLiteral("- Картинка выбрана -");

// The editor window of an existing test: three pages chosen by the buttons along its
// top (background and grading, general settings, questions), "Назад" and "Сохранить".
// The test lives in its hidden tables while it is edited; unloading the window (it is
// deleted when it closes) discards them, and every unload shows the start menu again.
//
// What the start menu's opening of a test does with it, in this order: show it,
// LoadTest, start Timer2 (ShowLoadedTest runs 50 ms later), set txtName, set the test
// kind.
class frmMain : public QWidget, public MediaPickerHost {
    Q_OBJECT
public:
    // Tests are read from and written to subfolders of the program folder.
    explicit frmMain(const QString& programFolder, QWidget* parent = nullptr);
    ~frmMain() override;

    QString ProgramFolder() const { return programFolder_; }

    // Hidden tables (never shown): the test while it is edited.
    teststore::QuestionTable questions;  // lstQ, lstV1..lstV6, lstTrue, lstType, lstPict, lstBall
    QStringList List8;                   // the settings line, item k = field k
    QStringList lstTst;                  // tst.tzv: item 0 the test kind, then the grading lines

    // The shell.
    QPushButton* Command9;   // "Выбор фона"
    QPushButton* Command10;  // "Общие настройки"
    QPushButton* Command11;  // "Вопросы"
    QGroupBox* Frame1;       // background page
    SettingsPage* Frame2;    // settings page; txtName, txtNQ, Combo1, ... are its controls
    QuestionPage* Frame3;    // question page
    QPushButton* Command1;   // "Назад"
    QPushButton* Command7;   // "Сохранить"
    QTimer* Timer2;          // shows a freshly loaded test

    // Background page: the picture, then the test kind and its grading.
    forms::Label* lblPictureCaption;  // "Картинка для заднего фона:"
    forms::Label* lblPicture;         // BackgroundNotPicked until a new background is picked
    QPushButton* Command8;            // "Выбрать картинку"
    GradingEditor* grading;
    QComboBox* Combo3;  // grading->Combo3, the test kind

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
    // "Сохранить": the name must be one plain folder name, and replacing another
    // existing test is asked first; then the question on screen is stored and the
    // folder written. Every failure is reported in one message; the window closes
    // (showing the menu) unless data.tzv or tst.tzv could not be written.
    void SaveTest();

    // Reads the test folder into the hidden tables and the grading controls. On
    // failure: the load-error message, then the program ends (false is returned for
    // callers that go on under a test recorder).
    bool LoadTest(const QString& folderPath);
    // The name of the folder LoadTest read (empty before a load).
    QString LoadedName() const { return loadedName_; }

    // The page switch of a successful "Вопросы": question page shown, "Сохранить" enabled.
    void ShowQuestionPage();

    // MediaPickerHost: EditorQuestionMedia and EditorBackground.
    QuestionPage* PickerQuestionPage() override;
    QLabel* PickerBackgroundLabel() override;

signals:
    // The start menu is to be shown (modeless): at the window's load and at every unload.
    void showMenuRequested();
    // A save wrote the test under a name other than the one it was opened with: the
    // menu's list of tests no longer matches the folders.
    void savedUnderNewName(const QString& name);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildShell();
    void BuildBackgroundPage();
    void SetPageButtons(QPushButton* active);
    bool FailLoad();

    QString programFolder_;
    QString loadedName_;
};

}  // namespace editor
