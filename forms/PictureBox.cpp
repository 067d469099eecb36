/*
 * A filled container that can draw an unscaled picture inside its border. Each change of picture,
 * border or AutoSize goes through FitToPicture(), which resizes the box only with AutoSize on and
 * a picture present. A left press followed by a release inside the box emits clicked.
 */
#include "forms/PictureBox.h"

#include <QPainter>

#include "forms/Colors.h"
#include "forms/Image.h"
#include "forms/MouseTwips.h"

namespace forms {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void PictureBox::SetBackColor(quint32 bgr)
{
    forms::SetBackColor(this, bgr);
}

quint32 PictureBox::BackColor() const
{
    return forms::BackColor(this);
}

bool PictureBox::LoadPicture(const QString& path)
{
    const QImage image = ReadPicture(path);
    if (image.isNull())
        return false;
    SetPicture(QPixmap::fromImage(image));
    return true;
}

void PictureBox::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    FitToPicture();
    update();
}

void PictureBox::Clear()
{
    SetPicture(QPixmap());
}

void PictureBox::SetAutoSize(bool autoSize)
{
    // Switching this off does not bring back an earlier size; the box stays as last fitted.
    autoSize_ = autoSize;
    FitToPicture();
}

void PictureBox::SetBorderStyle(BorderStyle style)
{
    border_ = style;
    FitToPicture();
    update();
}

void PictureBox::FitToPicture()
{
    if (autoSize_ && !picture_.isNull()) {
        // The border adds a pixel on both sides: a 40x30 picture needs a 42x32 box.
        const int b = 2 * BorderWidth();
        resize(picture_.deviceIndependentSize().toSize() + QSize(b, b));
    }
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int b = BorderWidth();
    if (!picture_.isNull())
        painter.drawPixmap(b, b, picture_);
    if (b) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    // With no double-click override here, QWidget passes a double-click's second press to this
    // method too, so it brings another mouseDown and, on release, another click.
    clickPending_ = e->button() == Qt::LeftButton;
    emit mouseDown(e->button(), e->modifiers(), MouseXTw(e), MouseYTw(e));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = clickPending_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    clickPending_ = false;
    if (click)
        emit clicked();
}

}  // namespace forms
