#include "forms/DragBar.h"

#include <QWidget>
#include <cmath>

#include "forms/Label.h"
#include "forms/Twips.h"

namespace forms {

DragBar::DragBar(Label* label, QWidget* window) : QObject(label), window_(window)
{
    connect(label, &Label::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y) { OnMouseDown(button, x, y); });
    connect(label, &Label::mouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, float x, float y) { OnMouseMove(buttons, x, y); });
}

void DragBar::OnMouseDown(Qt::MouseButton button, float x, float y)
{
    if (button != Qt::LeftButton)
        return;
    grabX_ = x;
    grabY_ = y;
    hasGrab_ = true;
}

void DragBar::OnMouseMove(Qt::MouseButtons buttons, float x, float y)
{
    // A move with the left button held moves the window even before any press on the
    // label, from the empty grab point (0,0).
    if (buttons != Qt::LeftButton || !window_)
        return;
    // Window at 3000, grabbed at 100, pointer now at 160: the new left is 3060. The label travels
    // along, so the grab point stays valid for the next move.
    const float left = float(Tw(window_->x())) + x - grabX_;
    const float top = float(Tw(window_->y())) + y - grabY_;
    window_->move(Px(int(std::lround(left))), Px(int(std::lround(top))));
}

DragBar* AttachDragBar(Label* label, QWidget* window)
{
    return new DragBar(label, window);
}

}  // namespace forms
