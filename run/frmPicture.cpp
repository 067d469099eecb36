#include "run/frmPicture.h"

#include <QCloseEvent>
#include <QEvent>

#include "forms/Image.h"
#include "forms/TextViewer.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/core/ViewerPlace.h"

namespace run {

frmPicture::frmPicture(QWidget* owner)
    // A window of its own with a title and a sizing border, but no minimise or maximise
    // button; owned by the run window, so it stays in front of it.
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Картинка к вопросу"));
    setWindowIcon(pictures::ProgramIcon());
    forms::SetOuterGeometry(this, 2775, 3765, 6540, 4905);

    Image1 = new forms::Image(this);
    Image1->SetStretch(true);
    forms::Place(Image1, 0, 0, 6540, 4905);

    text1 = new forms::TextViewer(this);
    forms::Place(text1, 0, 0, 6555, 4935);
    text1->hide();
}

void frmPicture::ShowPicture(const QPixmap& picture, const ViewerPlace& place)
{
    forms::SetOuterGeometry(this, place.left, place.top, place.width, place.height);
    setWindowTitle(place.caption);
    show();
    text1->hide();
    Image1->SetPicture(picture);
    FitViewer();
    activateWindow();
}

bool frmPicture::ShowText(const QString& path, const ViewerPlace& place)
{
    text1->Clear();
    if (!text1->LoadFile(path))
        return false;
    forms::SetOuterGeometry(this, place.left, place.top, place.width, place.height);
    setWindowTitle(place.caption);
    show();
    text1->show();
    FitViewer();
    activateWindow();
    return true;
}

void frmPicture::FitViewer()
{
    Image1->setGeometry(rect());
    text1->setGeometry(rect());
}

void frmPicture::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FitViewer();
}

void frmPicture::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Image1->setGeometry(rect());
}

void frmPicture::closeEvent(QCloseEvent* e)
{
    // Every request to close the viewer is refused; the run window hides it instead.
    e->ignore();
}

}  // namespace run
