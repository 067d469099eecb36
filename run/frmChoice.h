#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace forms {
class Image;
class Label;
class Line;
}  // namespace forms

namespace run {

class RunHost;
class frmAbout;
class frmAbout1;

// The test choice: the testee's name and the test of the program folder; "ОК" starts the
// run on the host (the run window, which owns the choice).
class frmChoice : public QWidget {
    Q_OBJECT
public:
    frmChoice(RunHost& host, const QString& programFolder, QWidget* owner);

    // The window's load: the test list.
    void FillTestChoice();
    // "ОК".
    void StartChosenTest();
    // "ВЫХОД": ends the program, or opens the puzzle when it is armed.
    void LeaveOrOpenPuzzle();
    // The hidden puzzle behind an armed "ВЫХОД".
    void OpenPuzzle();
    // The two puzzle windows, loaded when first touched; a loaded one is shown as it is.
    frmAbout* Puzzle();
    frmAbout1* Ball();

    forms::Image* background;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Line* Line1;
    forms::Label* Label3;  // Tag: "1" when the puzzle is armed
    forms::Label* Label4;
    forms::Label* Label5;
    QComboBox* Combo1;
    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    // The full path of the folder of each item of Combo1.
    QStringList Dir1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void RefuseNameCommas(const QString& text);

    RunHost& host_;
    const QString programFolder_;
    QPointer<frmAbout> puzzle_;
    QPointer<frmAbout1> ball_;
};

}  // namespace run
