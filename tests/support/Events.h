#pragma once

namespace testsupport {

// Returns once every event queued before the call has been handled (posted events and
// the window system's, such as a window's new place), and what they queued in turn: a
// sentinel posted last, at the lowest priority, has come through twice. For checks that
// something does not happen; false when the sentinel never comes.
bool HandleQueuedEvents();

}  // namespace testsupport
