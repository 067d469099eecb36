#pragma once

#include <QMouseEvent>

#include "forms/Twips.h"

namespace forms {

// Mouse positions as the windows' mouse handlers take them: twips, single precision,
// relative to the control.
inline float MouseXTw(const QMouseEvent* e)
{
    return float(e->position().x() * TwipsPerPixel);
}

inline float MouseYTw(const QMouseEvent* e)
{
    return float(e->position().y() * TwipsPerPixel);
}

}  // namespace forms
