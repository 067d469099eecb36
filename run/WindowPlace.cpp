/*
 * Places and builds the run windows' widgets from measures in twips, which forms::Px and
 * forms::Place turn into pixels. The setters change one measure each and keep the others as they
 * stand in pixels, so repeated calls add no rounding drift. The two makers return widgets owned by
 * the parent they are given.
 */
#include "run/WindowPlace.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

#include "forms/Colors.h"
#include "forms/FontFaces.h"
#include "forms/Label.h"
#include "forms/ScreenPlace.h"
#include "forms/Twips.h"
#include "run/Pictures.h"

namespace run {

void SetLeftTw(QWidget* w, int left)
{
    w->move(forms::Px(left), w->y());
}

void SetTopTw(QWidget* w, int top)
{
    w->move(w->x(), forms::Px(top));
}

void SetWidthTw(QWidget* w, int width)
{
    w->resize(forms::Px(width), w->height());
}

void SetHeightTw(QWidget* w, int height)
{
    w->resize(w->width(), forms::Px(height));
}

forms::Label* MakeCaption(QWidget* parent, const QString& caption, int l, int t, int w, int h, const QFont& font)
{
    auto* label = new forms::Label(caption, parent);
    label->SetBackStyle(forms::Label::Transparent);
    label->setFont(font);
    forms::Place(label, l, t, w, h);
    return label;
}

QPushButton* MakeGreyButton(QWidget* parent, const QString& caption, int l, int t, int w, int h)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(forms::Font(forms::SansSerif, 8.25, true));
    forms::SetBackColor(button, forms::LightGrey);
    forms::Place(button, l, t, w, h);
    return button;
}

// Call it before the window is shown, because setWindowFlags hides a visible widget.
void MakeBorderlessDialog(QWidget* window, int widthTw, int heightTw, const QString& title)
{
    // Keeps the kind of window (a dialog stays a dialog); only the border goes.
    Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
    // A plain child widget has no window type of its own, so it is made a window here.
    if (type != Qt::Dialog)
        type = Qt::Window;
    window->setWindowFlags(type | Qt::FramelessWindowHint);
    window->setWindowTitle(title);
    window->setWindowIcon(pictures::ProgramIcon());
    window->setFixedSize(forms::Px(widthTw), forms::Px(heightTw));
    // Comes after the size is fixed, since the centred position depends on it.
    forms::CentreOnScreen(window);
}

}  // namespace run
