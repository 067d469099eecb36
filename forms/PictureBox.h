#pragma once

#include <QPixmap>
#include <QWidget>

namespace forms {

// A plain container with a back colour and, optionally, a picture drawn at its top
// left. With AutoSize it takes the picture's size (the run window measures pictures
// that way).
class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum BorderStyle { NoBorder = 0, FixedSingle = 1 };

    explicit PictureBox(QWidget* parent = nullptr);

    void SetBackColor(quint32 bgr);
    quint32 BackColor() const;

    // By content, only a regular file in the path's place (see ReadPicture); false
    // leaves it unchanged.
    bool LoadPicture(const QString& path);
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }
    bool HasPicture() const { return !picture_.isNull(); }
    void Clear();

    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return autoSize_; }
    void SetBorderStyle(BorderStyle style);
    BorderStyle GetBorderStyle() const { return border_; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int BorderWidth() const { return border_ == FixedSingle ? 1 : 0; }
    void FitToPicture();

    QPixmap picture_;
    bool autoSize_ = false;
    BorderStyle border_ = NoBorder;
    bool clickPending_ = false;
};

}  // namespace forms
