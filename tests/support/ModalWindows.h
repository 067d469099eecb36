#pragma once

#include <functional>

class QWidget;

namespace testsupport {

// Runs action on the next modal window once it is open (the code under test is then
// inside its exec()). Gives up with a test failure when none opens within timeoutMs.
void OnNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Activates a shown window and waits for it. The offscreen platform does not hand the
// activation back after a modal window closes: re-activate before focus-dependent steps.
bool ActivateWindow(QWidget* w);

}  // namespace testsupport
