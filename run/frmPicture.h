#pragma once

#include <QWidget>

namespace forms {
class Image;
class TextViewer;
}  // namespace forms

namespace run {

// The attachment viewer: the run window places, sizes, captions and fills it with the
// current question's picture or text. It cannot be closed; it is only shown and hidden.
class frmPicture : public QWidget {
    Q_OBJECT
public:
    explicit frmPicture(QWidget* owner);

    // Both contents take the whole client area.
    void FitViewer();

    forms::TextViewer* text1;
    forms::Image* Image1;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace run
