#pragma once

#include <QProcess>

namespace testsupport {

// Waits until a started program is idle: asleep in its event loop and using no processor
// time between two looks at it, so that its start-up is done and nothing is left queued.
// False when it ends first or is not idle within the bound.
bool WaitUntilIdle(QProcess& p, int timeoutMs = 30000);

}  // namespace testsupport
