#pragma once

// Run-time moves of controls in twips, the controls every runner window makes alike, and
// the runner's borderless dialog frame.

class QFont;
class QPushButton;
class QString;
class QWidget;

namespace forms {
class Label;
}

namespace run {

void SetLeftTw(QWidget* w, int left);
void SetTopTw(QWidget* w, int top);
void SetWidthTw(QWidget* w, int width);
void SetHeightTw(QWidget* w, int height);

// A caption without a background, at its place in twips.
forms::Label* MakeCaption(QWidget* parent, const QString& caption, int l, int t, int w, int h, const QFont& font);

// A graphical button with the light-grey face, in bold MS Sans Serif 8.25.
QPushButton* MakeGreyButton(QWidget* parent, const QString& caption, int l, int t, int w, int h);

// A borderless runner dialog of a fixed size in twips, with its title and the icon.
void MakeBorderlessDialog(QWidget* window, int widthTw, int heightTw, const QString& title);

}  // namespace run
