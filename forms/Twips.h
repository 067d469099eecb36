#pragma once

#include <QRect>
#include <QString>

#include "forms/Fonts.h"

class QWidget;

namespace forms {

// Places and sizes are stated in twips, as the windows were laid out; Qt works in
// logical pixels. 1440 twips per inch at 96 dpi gives 15 twips per pixel.
inline constexpr int TwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
int Px(int twips);
double PxF(double twips);
// Pixels to twips.
constexpr int Tw(int px)
{
    return px * TwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height);

// Places a control inside its parent's client area.
void Place(QWidget* w, int left, int top, int width, int height);

// Names a control (its objectName is its name in the window) and places it; returns it,
// so that a control is made, named and placed in one line.
template <typename W>
W* Named(W* w, const char* name, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    Place(w, left, top, width, height);
    return w;
}

// Window sizes given with title bar and border included: the frame geometry gets this
// size. Frame margins are often unknown before the window is shown (and may arrive
// later from the window manager); the size is corrected whenever they change.
void SetOuterSize(QWidget* window, int widthTw, int heightTw);
void SetOuterGeometry(QWidget* window, int leftTw, int topTw, int widthTw, int heightTw);

}  // namespace forms
