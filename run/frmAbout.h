#pragma once

#include <QWidget>

class QPushButton;
class QTimer;

namespace forms {
class Image;
class Label;
}  // namespace forms

namespace run {

class frmChoice;

// The first hidden puzzle ("Секрет."): nine lights to turn dark. Solving it replaces this
// window with the ball. It touches nothing outside itself.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(frmChoice& choice);

    // A click on light n (1 to 9): it and its orthogonal neighbours toggle.
    void ClickLight(int n);
    // The bar under the grid: all nine lights light again.
    void ResetLights();
    // Every 500 ms: all nine dark shows the ball and unloads the puzzle.
    void CheckSolved();

    frmChoice& choice;

    forms::Image* background;
    forms::Label* Label4;
    QPushButton* cmdLight[9];  // cmd1 .. cmd9, row by row
    QPushButton* cmd;
    QPushButton* Command11;
    QTimer* Timer1;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Unload();

    bool unloading_ = false;
};

}  // namespace run
