#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;

namespace forms {
class Label;
class Line;
}  // namespace forms

namespace editor {

class frmConstr;
class frmMain;

// The editor's start menu, its home window: the list of tests, opening one in the
// editor window, deleting one, the journal, the about box and the program's end. It
// is loaded for the whole life of the program and refuses to close; it is hidden while
// the editor window (or the wizard) is on screen and shown again when that closes.
//
// States: Collapsed (the top band), Expanded (the test chooser below it, height 2680)
// and Panel open ("Журнал" and "О программе" uncovered, width 5670); the heights and
// widths are outer sizes.
class frmMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMenu(const QString& programFolder, QWidget* parent = nullptr);
    ~frmMenu() override;

    QString ProgramFolder() const { return programFolder_; }

    // The editor window: the one loaded, or a new one when the last was unloaded.
    frmMain* EditorWindow();

    // Handlers.
    void RefreshTestList();
    void ExpandMenu();
    void CollapseMenu();
    void OpenTest();
    void DeleteTest();
    void OpenWizard();
    void ToggleMenuPanel();
    void OpenJournal();
    void OpenAbout();
    void ExitEditor();

    // The list filled anew after a new test was created: "РЕДАКТИРОВАНИЕ СТАРОГО"
    // enabled with its no-test flag "0", the first test selected, the menu shown.
    void RefreshAfterNewTest();

    // Shows the menu again (modeless), as it was left: what every window that hid it
    // does when it closes.
    void ShowMenu();
    // The program's start: the menu first, and the hidden editor window built once the
    // menu's first frame is on the screen, before the author can ask for it.
    void ShowMenuAtStart();

    // The new-test wizard while it is on screen, else null.
    frmConstr* Wizard() const;

    QPushButton* Command3;  // "СОЗДАНИЕ НОВОГО ТЕСТА"
    QPushButton* Command2;  // "РЕДАКТИРОВАНИЕ СТАРОГО"; its Tag is the no-test flag
    QPushButton* Command1;  // "ВЫХОД"
    QPushButton* Command7;  // ">" / "<"
    QPushButton* Command8;  // "Журнал"
    QPushButton* Command9;  // "О программе"
    forms::Line* Line1;
    forms::Label* Label1;   // "Выберите нужный тест:"
    QComboBox* Combo1;      // the test names
    QPushButton* Command5;  // "OK"
    QPushButton* Command6;  // "Удалить выбраный тест"
    QPushButton* Command4;  // "Отмена"

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Step 2 of the fill: one item per subfolder, in the order of the test list.
    void FillTestList();
    void SetOuterHeight(int twips);
    void SetOuterWidth(int twips);
    int OuterWidthTw() const;
    int OuterHeightTw() const;
    void ListRenamedTest(const QString& name);

    QString programFolder_;
    QPointer<frmMain> editor_;
    QPointer<frmConstr> wizard_;
    std::optional<int> widthTw_, heightTw_;  // the outer size once one was set
};

}  // namespace editor
