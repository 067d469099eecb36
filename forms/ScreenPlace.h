#pragma once

class QWidget;

namespace forms {

// Centres a window, frame included, on the work area of its screen (the primary screen
// before it is shown).
void CentreOnScreen(QWidget* window);

// Centres the window each time it is shown, or only the first time (after that it stays
// where the user moved it).
enum class Centring { EveryShow, FirstShow };
void CentreWhenShown(QWidget* window, Centring when = Centring::FirstShow);

}  // namespace forms
