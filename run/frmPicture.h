#pragma once

#include <QPixmap>
#include <QWidget>

namespace forms {
class Image;
class TextViewer;
}  // namespace forms

namespace run {

struct ViewerPlace;

// The attachment viewer: shows the current question's picture or text where the run
// window places it. It cannot be closed; it is only shown and hidden.
class frmPicture : public QWidget {
    Q_OBJECT
public:
    explicit frmPicture(QWidget* owner);

    // Shows the picture the run window has read from the question's copy, stretched over
    // the whole viewer, at the given place (outer place and size in twips on the screen)
    // under the place's caption, and takes the focus.
    void ShowPicture(const QPixmap& picture, const ViewerPlace& place);
    // Shows the text file at the given place; false, and the viewer not shown, when the
    // file cannot be read.
    bool ShowText(const QString& path, const ViewerPlace& place);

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
