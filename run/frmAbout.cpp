/*
 * Runs a small lights puzzle in a borderless window. The nine buttons' background colours are the
 * only record of the board: clicks toggle them, the reset button repaints them, and a timer reads
 * them back to test for the solution. Solving it emits solved() and then takes the same way out as
 * the "X" button, through Unload, the one place that lets the window close.
 */
#include "run/frmAbout.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include "forms/Colors.h"
#include "forms/DragBar.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/WindowPlace.h"
#include "run/core/LightsOut.h"

namespace run {

namespace {

constexpr int Columns[3] = {90, 450, 810};
constexpr int Rows[3] = {420, 780, 1140};

QPushButton* MakeButton(QWidget* parent, const QString& caption, quint32 colour, int l, int t, int w, int h)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(forms::Font(forms::SansSerif, 8.25, true));
    forms::SetBackColor(button, colour);
    button->setFocusPolicy(Qt::NoFocus);
    forms::Place(button, l, t, w, h);
    return button;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QWidget(owner, Qt::Window)
{
    MakeBorderlessDialog(this, 1275, 1695, QStringLiteral("Секрет."));

    // Created first, so the widgets made after it are stacked above it; it takes its size from the
    // window, which must be set before.
    background = new forms::Image(this);
    background->SetStretch(true);
    background->setGeometry(rect());
    // The rectangle spans the whole light grid: 810 + 375 - 90 = 1095 twips wide, and likewise
    // 1095 high.
    background->SetPicture(pictures::PuzzleBackground(
        size(), forms::TwipsRect(Columns[0], Rows[0], Columns[2] + 375 - Columns[0], Rows[2] + 375 - Rows[0])));

    Label4 = new forms::Label(QStringLiteral("Секрет."), this);
    Label4->setFont(forms::Font(forms::SansSerif, 8.25, true));
    Label4->SetBackColor(forms::Grey);
    forms::Place(Label4, 60, 60, 870, 255);
    forms::AttachDragBar(Label4, this);

    for (int n = 1; n <= 9; ++n) {
        // Lights run row by row from 1: n = 6 lands in column 2, row 1 (both 0-based).
        QPushButton* light =
            MakeButton(this, QString(), lightsout::Light, Columns[(n - 1) % 3], Rows[(n - 1) / 3], 375, 375);
        light->setObjectName(QStringLiteral("cmd%1").arg(n));
        cmdLight[n - 1] = light;
        // n is captured by value, since the loop variable is gone when the click arrives.
        connect(light, &QPushButton::clicked, this, [this, n] { ClickLight(n); });
    }
    cmd = MakeButton(this, QString(), forms::LightGrey, 180, 1500, 915, 135);
    Command11 = MakeButton(this, QStringLiteral("X"), 0xC0C0C0, 960, 60, 255, 255);
    connect(cmd, &QPushButton::clicked, this, &frmAbout::ResetLights);
    connect(Command11, &QPushButton::clicked, this, &frmAbout::Unload);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmAbout::CheckSolved);
    Timer1->start();
}

void frmAbout::ClickLight(int n)
{
    for (int light : lightsout::ToggledBy(n)) {
        QPushButton* button = cmdLight[light - 1];
        // The new colour is derived from the current one, so any other repainting of a light would
        // change the puzzle's state.
        forms::SetBackColor(button, lightsout::Toggled(forms::BackColor(button)));
    }
}

void frmAbout::ResetLights()
{
    for (QPushButton* light : cmdLight)
        forms::SetBackColor(light, lightsout::Light);
}

// Polled every 500 ms, so a solved board counts only if it still stands at the next tick.
void frmAbout::CheckSolved()
{
    lightsout::Board board;
    for (int i = 0; i < 9; ++i)
        board[std::size_t(i)] = forms::BackColor(cmdLight[i]);
    if (!lightsout::Solved(board))
        return;
    emit solved();
    Unload();
}

void frmAbout::Unload()
{
    // Stopped first so that no further tick can report the solution again while deletion is
    // pending.
    Timer1->stop();
    // Must be set before close(), because closeEvent refuses the close otherwise.
    unloading_ = true;
    close();
    // Deferred because this runs inside a signal of a child button or the timer, which must
    // outlive its own handler.
    deleteLater();
}

void frmAbout::closeEvent(QCloseEvent* e)
{
    // Only "X" and the solution unload the puzzle.
    if (unloading_)
        e->accept();
    else
        e->ignore();
}

}  // namespace run
