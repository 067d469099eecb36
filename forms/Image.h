#pragma once

#include "base/RegularFileReader.h"

#include <QPixmap>
#include <QWidget>

namespace forms {

// A picture is read whole before it is decoded; a larger file is refused unread. Far
// beyond any picture a test shows (a 24-bit BMP of 4,600 x 4,600 pixels fits), well
// below what the decoder would allocate for it.
inline constexpr qint64 MaxPictureFileBytes = qint64(64) << 20;

// A picture control. Stretched, the picture is drawn scaled to the control; not
// stretched, the control takes the picture's size.
// It reports its mouse like Label.
class Image : public QWidget {
    Q_OBJECT
public:
    enum BorderStyle { NoBorder = 0, FixedSingle = 1 };

    explicit Image(QWidget* parent = nullptr);

    // Reads JPEG, GIF, BMP (and whatever Qt reads) by the file's content, whatever its
    // extension says. False, and the picture unchanged, when it cannot be read (see
    // ReadPicture).
    bool LoadPicture(const QString& path, base::Links links = base::Links::Refused);
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }
    bool HasPicture() const { return !picture_.isNull(); }
    void Clear();

    void SetStretch(bool stretch);
    bool Stretch() const { return stretch_; }
    void SetBorderStyle(BorderStyle style);
    BorderStyle GetBorderStyle() const { return border_; }

    QSize sizeHint() const override;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int BorderWidth() const { return border_ == FixedSingle ? 1 : 0; }
    void FitToPicture();

    QPixmap picture_;
    bool stretch_ = false;
    BorderStyle border_ = NoBorder;
    bool clickPending_ = false;
};

// Reads a picture by its content, not its extension; a null image when unreadable.
// Only a regular file of at most MaxPictureFileBytes is read: a FIFO or device is never
// opened as a file nor waited on, and a link in the file's place is followed only when
// `links` says so (a file the user picked, not one in a test folder).
QImage ReadPicture(const QString& path, base::Links links = base::Links::Refused);

}  // namespace forms
