/*
 * Paints a ready-made picture across a fixed-size frameless dialog and handles its close cross.
 * The cross is two lines under a transparent label, which takes the mouse: moves over the label
 * thicken the lines, moves over the window thin them again. A click on the label accepts the
 * dialog.
 */
#include "editor/frmAbout.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "editor/AboutPicture.h"
#include "forms/Colors.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/ScreenPlace.h"
#include "forms/Twips.h"

namespace editor {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    forms::CentreWhenShown(this);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(forms::Px(6600), forms::Px(4950));
    // Without tracking, moves would arrive only while a button is held, and the cross would stay
    // thick after the mouse left it.
    setMouseTracking(true);
    // The picture is made for size(), so the fixed size has to be set first.
    picture_ = AboutPicture(size());

    Label1 = new forms::Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetBackStyle(forms::Label::Transparent);
    forms::Place(Label1, 6240, 60, 255, 255);
    Label1->setCursor(Qt::PointingHandCursor);

    Line1 = new forms::Line(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->SetLine(6480, 300, 6240, 60);
    Line2 = new forms::Line(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->SetLine(6240, 300, 6480, 60);
    for (forms::Line* line : {Line1, Line2})
        line->SetBorderColor(forms::Black);
    SetCrossWidth(2);

    connect(Label1, &forms::Label::mouseMove, this, [this] { SetCrossWidth(3); });
    connect(Label1, &forms::Label::clicked, this, [this] { accept(); });
}

void frmAbout::SetCrossWidth(int width)
{
    Line1->SetBorderWidth(width);
    Line2->SetBorderWidth(width);
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
}

void frmAbout::mouseMoveEvent(QMouseEvent* e)
{
    // Over the window itself, not over the cross (the label takes its own moves).
    SetCrossWidth(2);
    QDialog::mouseMoveEvent(e);
}

}  // namespace editor
