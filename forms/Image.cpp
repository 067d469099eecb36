/*
 * Decodes pictures from memory and shows them in a widget that reports its mouse. LoadPicture
 * passes a decoded picture to SetPicture; changes of picture, stretch or border all run
 * FitToPicture and ask for a repaint. The mouse handlers share clickPending_, which a left press
 * sets and the next release uses up, to tell a click from a mere release.
 */
#include "forms/Image.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "forms/MouseTwips.h"

namespace forms {

QImage ReadPicture(const QString& path, base::Links links)
{
    // The decoder gets the bytes, never the path: it would open whatever stands there
    // and wait on a FIFO for ever.
    QByteArray bytes;
    if (base::ReadRegularFile(path, MaxPictureFileBytes, bytes, links) != base::OpenResult::Ok)
        return QImage();
    // The buffer reads bytes in place, so bytes must live until read() has returned.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Media copies carry their own extensions (".pzv"), and users rename files: the
    // format is told by the content alone.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

Image::Image(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt would send moves only while a button is held.
    setMouseTracking(true);
}

bool Image::LoadPicture(const QString& path, base::Links links)
{
    const QImage image = ReadPicture(path, links);
    if (image.isNull())
        return false;
    SetPicture(QPixmap::fromImage(image));
    return true;
}

void Image::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    FitToPicture();
    update();
}

void Image::Clear()
{
    SetPicture(QPixmap());
}

void Image::SetStretch(bool stretch)
{
    stretch_ = stretch;
    FitToPicture();
    update();
}

void Image::SetBorderStyle(BorderStyle style)
{
    border_ = style;
    FitToPicture();
    update();
}

void Image::FitToPicture()
{
    // With no picture there is nothing to fit, so Clear leaves the control at its last size.
    if (!stretch_ && !picture_.isNull())
        resize(sizeHint());
}

QSize Image::sizeHint() const
{
    if (picture_.isNull())
        return QWidget::sizeHint();
    // A 100 x 80 picture with a FixedSingle border gives 102 x 82.
    return picture_.deviceIndependentSize().toSize() + QSize(2 * BorderWidth(), 2 * BorderWidth());
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int b = BorderWidth();
    const QRect inner = rect().adjusted(b, b, -b, -b);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch_)
            painter.drawPixmap(inner, picture_);
        else
            painter.drawPixmap(inner.topLeft(), picture_);
    }
    if (b) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height; shrinking
        // it keeps the right and bottom lines inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Image::mousePressEvent(QMouseEvent* e)
{
    // Pressing another button while the left one is held drops the pending click.
    clickPending_ = e->button() == Qt::LeftButton;
    emit mouseDown(e->button(), e->modifiers(), MouseXTw(e), MouseYTw(e));
}

void Image::mouseReleaseEvent(QMouseEvent* e)
{
    // Decided and reset before mouseUp goes out, so a handler that resizes the control cannot
    // change whether clicked follows.
    const bool click = clickPending_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    clickPending_ = false;
    emit mouseUp(e->button(), e->modifiers(), MouseXTw(e), MouseYTw(e));
    if (click)
        emit clicked();
}

void Image::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMove(e->buttons(), e->modifiers(), MouseXTw(e), MouseYTw(e));
}

void Image::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The release that ends a double-click still emits mouseUp, but with the flag cleared no
    // second clicked.
    clickPending_ = false;
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

}  // namespace forms
