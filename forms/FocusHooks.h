#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace forms {

// GotFocus / LostFocus of a control. A window taking or giving up the activation (a
// message box, another window, a popup) is no focus change here: otherwise a LostFocus
// check that shows a message box would fire again on its own box.
void OnGotFocus(QWidget* w, std::function<void()> handler);
void OnLostFocus(QWidget* w, std::function<void()> handler);

// A mouse press that gives a button the focus, while a focus handler moves the focus
// away again, produces no press and no click (Qt would still click). Every focus hook
// switches this on for the whole application, so it holds for buttons created later
// too; the functions below switch it on explicitly.
void CancelPressOnFocusLoss(QAbstractButton* button);
void CancelPressOnFocusLossEverywhere();

}  // namespace forms
