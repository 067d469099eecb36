#pragma once

#include <functional>

class QWidget;

namespace forms {

// Runs `then` once, from the event loop, after the widget has first been painted: its
// first frame is then on the screen, so work that can wait never keeps a window blank.
// Nothing runs when the widget goes away before its first paint.
void AfterFirstPaint(QWidget* widget, std::function<void()> then);

}  // namespace forms
