#pragma once

#include <QWidget>

#include "run/core/BallPhysics.h"

class QPushButton;
class QTimer;

namespace forms {
class Image;
class Label;
class Line;
class Shape;
}  // namespace forms

namespace run {

// The second hidden puzzle ("Секрет. Уровень 2"): a ball that falls, bounces and is kicked
// by three zones at the window's edges. No goal, no score; "X" unloads it.
class frmAbout1 : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout1(QWidget* owner);

    // The inner area the ball moves in, in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    void UpDownTick();
    void LeftRightTick();

    // The ball's motion; the Shape follows it.
    Ball ball;

    forms::Image* background;
    forms::Shape* Shape = nullptr;
    forms::Label* Label1;  // left zone
    forms::Label* Label2;  // top zone
    forms::Label* Label3;  // right zone
    QPushButton* cmdExit;
    forms::Line* Line1;
    forms::Line* Line2;
    QTimer* UpDown;     // Tag: "0" falling, "1" rising
    QTimer* LeftRight;  // Tag: "0" left, "1" right, "2" no horizontal motion

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void PlaceBall();
    void Unload();

    bool unloading_ = false;
};

}  // namespace run
