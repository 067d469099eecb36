#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace forms {

class Label;

// Moves a borderless window by its title label: a left-button press keeps the grab
// point (label coordinates, twips); a move with exactly the left button held moves the
// window by the distance from it. Other buttons do nothing; a release changes nothing.
// Each bar keeps its own grab point, empty until the first press.
class DragBar : public QObject {
    Q_OBJECT
public:
    DragBar(Label* label, QWidget* window);

    bool HasGrab() const { return hasGrab_; }
    float GrabX() const { return grabX_; }
    float GrabY() const { return grabY_; }

private:
    void OnMouseDown(Qt::MouseButton button, float x, float y);
    void OnMouseMove(Qt::MouseButtons buttons, float x, float y);

    QPointer<QWidget> window_;
    bool hasGrab_ = false;
    float grabX_ = 0;
    float grabY_ = 0;
};

// The bar is owned by the label.
DragBar* AttachDragBar(Label* label, QWidget* window);

}  // namespace forms
