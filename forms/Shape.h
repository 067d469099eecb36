#pragma once

#include <QWidget>

namespace forms {

// A drawn shape (rectangle, square, oval, circle, rounded rectangle or square): the
// outline lies inside the control's bounds; squares and circles are centred in it
// with the shorter side. Shapes do not take the mouse: clicks go to whatever lies
// below (windows put labels on them).
class Shape : public QWidget {
    Q_OBJECT
public:
    enum Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
    enum FillStyle { Solid = 0, Transparent = 1 };

    explicit Shape(QWidget* parent = nullptr);

    void SetKind(Kind kind);
    Kind GetKind() const { return kind_; }
    void SetFillColor(quint32 bgr);
    quint32 FillColor() const { return fillColor_; }
    void SetFillStyle(FillStyle style);
    FillStyle GetFillStyle() const { return fillStyle_; }
    // The area inside the outline, below the fill; only painted when opaque.
    void SetBackColor(quint32 bgr);
    quint32 BackColor() const { return backColor_; }
    void SetBackOpaque(bool opaque);
    bool BackOpaque() const { return backOpaque_; }
    void SetBorderColor(quint32 bgr);
    quint32 BorderColor() const { return borderColor_; }
    void SetBorderWidth(int px);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderVisible(bool visible);
    bool BorderVisible() const { return borderVisible_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Kind kind_ = Rectangle;
    quint32 fillColor_ = 0x000000;
    FillStyle fillStyle_ = Transparent;
    quint32 backColor_ = 0xFFFFFF;
    bool backOpaque_ = false;
    quint32 borderColor_ = 0x000000;
    int borderWidth_ = 1;
    bool borderVisible_ = true;
};

}  // namespace forms
