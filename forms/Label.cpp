/*
 * Turns Qt's mouse events on a text label into signals with positions in twips. A left press arms
 * clickPending_ and the next release uses it up, so a click needs both halves. The back style has
 * no field of its own: it lives in the widget's autoFillBackground.
 */
#include "forms/Label.h"

#include "forms/Colors.h"
#include "forms/MouseTwips.h"

namespace forms {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Moves without a button held are reported too: hover looks react to them.
    setMouseTracking(true);
    setText(caption);
    SetBackStyle(Opaque);
}

void Label::SetBackStyle(BackStyle style)
{
    setAutoFillBackground(style == Opaque);
}

void Label::SetBackColor(quint32 bgr)
{
    // Qualified, because the member of the same name hides the free function here.
    forms::SetBackColor(this, bgr);
    SetBackStyle(Opaque);
}

quint32 Label::BackColor() const
{
    return forms::BackColor(this);
}

void Label::mousePressEvent(QMouseEvent* e)
{
    clickPending_ = e->button() == Qt::LeftButton;
    emit mouseDown(e->button(), e->modifiers(), MouseXTw(e), MouseYTw(e));
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    // Worked out before the flag is cleared; a left press released outside the label gives mouseUp
    // but no click.
    const bool click = clickPending_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    clickPending_ = false;
    emit mouseUp(e->button(), e->modifiers(), MouseXTw(e), MouseYTw(e));
    if (click)
        emit clicked();
}

void Label::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMove(e->buttons(), e->modifiers(), MouseXTw(e), MouseYTw(e));
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double-click is no press and brings no click.
    clickPending_ = false;
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

}  // namespace forms
