#pragma once

// Run-time moves of controls in twips, and the runner's borderless dialog frame.

class QWidget;
class QString;

namespace run {

void SetLeftTw(QWidget* w, int left);
void SetTopTw(QWidget* w, int top);
void SetWidthTw(QWidget* w, int width);
void SetHeightTw(QWidget* w, int height);

// A borderless runner dialog of a fixed size in twips, with its title and the icon.
void MakeBorderlessDialog(QWidget* window, int widthTw, int heightTw, const QString& title);

}  // namespace run
