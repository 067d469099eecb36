/*
 * Keeps the look of a drawn shape in plain fields and paints the widget from them. The setters
 * store a value and call update(), which only schedules a repaint, so several changes in a row can
 * end in one paint. Painting builds a single path from the kind and the current size, then lays
 * the back, the fill and the outline along it in that order.
 */
#include "forms/Shape.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "forms/Colors.h"

namespace forms {

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::SetKind(Kind kind)
{
    kind_ = kind;
    update();
}

void Shape::SetFillColor(quint32 bgr)
{
    // Only the low 24 bits are kept: 0x800000FF is stored as 0x0000FF.
    fillColor_ = bgr & 0xFFFFFF;
    update();
}

void Shape::SetFillStyle(FillStyle style)
{
    fillStyle_ = style;
    update();
}

void Shape::SetBackColor(quint32 bgr)
{
    backColor_ = bgr & 0xFFFFFF;
    update();
}

void Shape::SetBackOpaque(bool opaque)
{
    backOpaque_ = opaque;
    update();
}

void Shape::SetBorderColor(quint32 bgr)
{
    borderColor_ = bgr & 0xFFFFFF;
    update();
}

void Shape::SetBorderWidth(int px)
{
    // A pen of width 0 would still draw a hairline in Qt, so hiding the outline is left to
    // SetBorderVisible.
    borderWidth_ = std::max(1, px);
    update();
}

void Shape::SetBorderVisible(bool visible)
{
    borderVisible_ = visible;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QRectF box = rect();
    if (kind_ == Square || kind_ == Circle || kind_ == RoundedSquare) {
        const qreal side = std::min(box.width(), box.height());
        // In a widget of 100 by 40 the side is 40 and the box starts at x = 50 - 20 = 30.
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    const qreal pen = borderVisible_ ? borderWidth_ : 0;
    // The pen is centred on the path: inset by half of it keeps the outline inside.
    box.adjust(pen / 2, pen / 2, -pen / 2, -pen / 2);

    QPainterPath path;
    switch (kind_) {
        case Oval:
        case Circle:
            path.addEllipse(box);
            break;
        case RoundedRectangle:
        case RoundedSquare: {
            const qreal radius = std::min(box.width(), box.height()) / 6;
            path.addRoundedRect(box, radius, radius);
            break;
        }
        default:
            path.addRect(box);
            break;
    }

    QPainter painter(this);
    if (kind_ != Rectangle && kind_ != Square)
        painter.setRenderHint(QPainter::Antialiasing);
    if (backOpaque_)
        painter.fillPath(path, FromBgr(backColor_));
    if (fillStyle_ == Solid)
        painter.fillPath(path, FromBgr(fillColor_));
    if (borderVisible_) {
        QPen outline(FromBgr(borderColor_), pen);
        // Qt's default bevel join would cut off the corners of a thick rectangle.
        outline.setJoinStyle(Qt::MiterJoin);
        painter.strokePath(path, outline);
    }
}

}  // namespace forms
