#pragma once

#include <QDialog>
#include <QPixmap>

namespace forms {
class Label;
class Line;
}  // namespace forms

namespace editor {

// "О программе": a borderless box holding the about picture and a drawn close cross
// that thickens while the mouse is over it. A click on the cross closes the box.
// Shown modal: construct, exec(), destroy.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    forms::Label* Label1;  // transparent, over the cross
    forms::Line* Line1;
    forms::Line* Line2;

    QPixmap Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void SetCrossWidth(int width);

    QPixmap picture_;
};

}  // namespace editor
