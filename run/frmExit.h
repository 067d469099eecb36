#pragma once

#include <QDialog>

namespace forms {
class Image;
class Label;
class Shape;
}  // namespace forms

namespace run {

class frmMain;

// The exit confirmation during a run, shown modal: the yes zone abandons the run, the no
// zone closes the confirmation and the run goes on.
class frmExit : public QDialog {
    Q_OBJECT
public:
    explicit frmExit(frmMain& main);

    // The yes zone: the recovery file goes, the exit record is written, the program ends.
    void ExitRunner();

    frmMain& main;

    forms::Image* background;
    forms::Shape* Shape1;  // ring around the yes oval
    forms::Shape* Shape2;  // ring around the no oval
    forms::Label* Label4;
    forms::Label* Label1;  // yes zone
    forms::Label* Label2;  // no zone

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace run
