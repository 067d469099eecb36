#pragma once

#include <QLabel>

namespace forms {

// A caption that reports its mouse: press, release and move with the button(s) and
// the position in twips, click and double-click. Captions are plain text (names typed
// by users must never turn into markup) aligned top-left.
class Label : public QLabel {
    Q_OBJECT
public:
    enum BackStyle { Transparent = 0, Opaque = 1 };

    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    void SetBackStyle(BackStyle style);
    // Read from the widget, so a colour set with forms::SetBackColor reads back too.
    BackStyle GetBackStyle() const { return autoFillBackground() ? Opaque : Transparent; }
    // Also makes the label opaque, as setting a back colour is only seen then.
    void SetBackColor(quint32 bgr);
    quint32 BackColor() const;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool clickPending_ = false;
};

}  // namespace forms
