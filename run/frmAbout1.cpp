/*
 * Animates a ball with two 100 ms timers, one for each axis. A tick lets a step function change
 * the shared `ball`, copies the direction into the timer's tag and moves the Shape to the new
 * place. A click on a zone changes `ball` at once, but the Shape follows with the next tick.
 * Closing is refused until Unload has set `unloading_`.
 */
#include "run/frmAbout1.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include "forms/Colors.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/ScreenPlace.h"
#include "forms/Shape.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/WindowPlace.h"

namespace run {

namespace {

forms::Label* MakeZone(QWidget* parent, int l, int t, int w, int h)
{
    auto* zone = new forms::Label(parent);
    zone->SetBackStyle(forms::Label::Transparent);
    forms::Place(zone, l, t, w, h);
    return zone;
}

forms::Line* MakeLine(QWidget* parent, int x1, int y1, int x2, int y2)
{
    auto* line = new forms::Line(parent);
    line->SetBorderColor(0x404040);
    line->SetBorderWidth(3);
    line->SetLine(x1, y1, x2, y2);
    return line;
}

}  // namespace

frmAbout1::frmAbout1(QWidget* owner) : QWidget(owner, Qt::Window)
{
    MakeBorderlessDialog(this, 3405, 3405, QStringLiteral("Секрет. Уровень 2"));
    // Not in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    forms::CentreOnScreen(this);

    background = new forms::Image(this);
    background->SetStretch(true);
    background->setGeometry(rect());
    background->SetPicture(pictures::BallCourt(size()));

    // From the bottom up: the zones, then the ball over them (it lets clicks through).
    Label1 = MakeZone(this, 60, 1320, 315, 735);
    Label2 = MakeZone(this, 1440, 60, 615, 315);
    Label3 = MakeZone(this, 3000, 1380, 435, 615);
    // The lines meet at 3000, 420 and frame the top right corner; the exit button, 3060 to 3315
    // across and 120 to 375 down, fits inside.
    Line1 = MakeLine(this, 3000, 60, 3000, 420);
    Line2 = MakeLine(this, 3000, 420, 3420, 420);

    cmdExit = new QPushButton(QStringLiteral("X"), this);
    cmdExit->setFont(forms::Font(forms::SansSerif, 8.25, true));
    forms::SetBackColor(cmdExit, forms::LightGrey);
    cmdExit->setFocusPolicy(Qt::NoFocus);
    forms::Place(cmdExit, 3060, 120, 255, 255);

    Shape = new forms::Shape(this);
    Shape->SetKind(forms::Shape::Circle);
    Shape->SetFillStyle(forms::Shape::Solid);
    Shape->SetFillColor(forms::Grey);
    Shape->SetBorderColor(0xC0C0C0);
    // Puts the Shape at the ball's starting place now, as the first tick comes 100 ms later.
    PlaceBall();

    connect(Label1, &forms::Label::clicked, this, [this] {
        KickLeft(ball);
        forms::SetTag(LeftRight, QString::number(ball.horizontal));
    });
    connect(Label2, &forms::Label::clicked, this, [this] {
        KickUp(ball);
        forms::SetTag(UpDown, QString::number(ball.vertical));
    });
    connect(Label3, &forms::Label::clicked, this, [this] {
        KickRight(ball);
        forms::SetTag(LeftRight, QString::number(ball.horizontal));
    });
    connect(cmdExit, &QPushButton::clicked, this, &frmAbout1::Unload);

    UpDown = new QTimer(this);
    UpDown->setInterval(100);
    forms::SetTag(UpDown, QStringLiteral("0"));
    connect(UpDown, &QTimer::timeout, this, &frmAbout1::UpDownTick);
    LeftRight = new QTimer(this);
    LeftRight->setInterval(100);
    // A fixed start value: the first tick overwrites it with `ball.horizontal`.
    forms::SetTag(LeftRight, QStringLiteral("2"));
    connect(LeftRight, &QTimer::timeout, this, &frmAbout1::LeftRightTick);
    UpDown->start();
    LeftRight->start();
}

int frmAbout1::ScaleWidth() const
{
    return forms::Tw(width());
}

int frmAbout1::ScaleHeight() const
{
    return forms::Tw(height());
}

void frmAbout1::UpDownTick()
{
    VerticalStep(ball, ScaleHeight());
    forms::SetTag(UpDown, QString::number(ball.vertical));
    PlaceBall();
}

void frmAbout1::LeftRightTick()
{
    HorizontalStep(ball, ScaleWidth());
    forms::SetTag(LeftRight, QString::number(ball.horizontal));
    PlaceBall();
}

void frmAbout1::PlaceBall()
{
    forms::Place(Shape, ball.left, ball.top, ball.width, ball.height);
}

void frmAbout1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A resize that arrives before the constructor has made the Shape finds the null of its
    // initializer; there is nothing to place yet.
    if (!Shape)
        return;
    // Only the height needs a correction here; the new width is read by the next horizontal step.
    FitToFloor(ball, ScaleHeight());
    PlaceBall();
}

void frmAbout1::Unload()
{
    UpDown->stop();
    LeftRight->stop();
    // Must be set before close(), which calls closeEvent at once and would otherwise be refused.
    unloading_ = true;
    close();
    // Unload runs inside the click of `cmdExit`, a child of this window, so deletion waits for the
    // event loop.
    deleteLater();
}

void frmAbout1::closeEvent(QCloseEvent* e)
{
    // Only "X" unloads the ball.
    if (unloading_)
        e->accept();
    else
        e->ignore();
}

}  // namespace run
