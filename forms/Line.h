#pragma once

#include <QWidget>

namespace forms {

// A line between two points given in twips in the parent's client area. The widget
// covers just the line's bounds and lets the mouse through.
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);

    void SetLine(int x1, int y1, int x2, int y2);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }

    void SetBorderColor(quint32 bgr);
    quint32 BorderColor() const { return borderColor_; }
    void SetBorderWidth(int px);
    int BorderWidth() const { return borderWidth_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Fit();
    QPoint Start() const;

    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    quint32 borderColor_ = 0x000000;
    int borderWidth_ = 1;
};

}  // namespace forms
