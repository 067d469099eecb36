#include "forms/Line.h"

#include <QPainter>
#include <algorithm>

#include "forms/Colors.h"
#include "forms/Twips.h"

namespace forms {

Line::Line(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::SetLine(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Fit();
}

void Line::SetBorderColor(quint32 bgr)
{
    borderColor_ = bgr & 0xFFFFFF;
    update();
}

void Line::SetBorderWidth(int px)
{
    borderWidth_ = std::max(1, px);
    Fit();
}

QPoint Line::Start() const
{
    // Room for the pen on every side of the two end points.
    const int pad = borderWidth_;
    return QPoint(std::min(Px(x1_), Px(x2_)) - pad, std::min(Px(y1_), Px(y2_)) - pad);
}

void Line::Fit()
{
    const int pad = borderWidth_;
    const QPoint a(Px(x1_), Px(y1_));
    const QPoint b(Px(x2_), Px(y2_));
    setGeometry(QRect(Start(), QSize(std::abs(a.x() - b.x()) + 2 * pad + 1, std::abs(a.y() - b.y()) + 2 * pad + 1)));
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Both end points belong to the line; the padding leaves room for the square caps.
    painter.setPen(QPen(FromBgr(borderColor_), borderWidth_, Qt::SolidLine, Qt::SquareCap));
    const QPoint origin = Start();
    painter.drawLine(QPoint(Px(x1_), Px(y1_)) - origin, QPoint(Px(x2_), Px(y2_)) - origin);
}

}  // namespace forms
