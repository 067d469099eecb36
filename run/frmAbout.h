#pragma once

#include <QWidget>

class QPushButton;
class QTimer;

namespace forms {
class Image;
class Label;
}  // namespace forms

namespace run {

// The first hidden puzzle ("Секрет."): nine lights to turn dark. Solving it tells its
// owner, which shows the ball, and unloads the puzzle. It touches nothing outside itself.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

    // A click on light n (1 to 9): it and its orthogonal neighbours toggle.
    void ClickLight(int n);
    // The bar under the grid: all nine lights light again.
    void ResetLights();
    // Every 500 ms: all nine dark tells `solved` and unloads the puzzle.
    void CheckSolved();

    forms::Image* background;
    forms::Label* Label4;
    QPushButton* cmdLight[9];  // cmd1 .. cmd9, row by row
    QPushButton* cmd;
    QPushButton* Command11;
    QTimer* Timer1;

signals:
    // All nine lights are dark; the puzzle unloads right after.
    void solved();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Unload();

    bool unloading_ = false;
};

}  // namespace run
