#pragma once

#include <functional>

namespace forms::Program {

// Ends the program at once: no window gets a closing event any more. Callers return
// right after calling it, so that code under a test recorder stops there too.
void End();

// Test seam: while set, End() calls this instead of ending the process. An empty
// function restores the real end. Returns the handler that was set before.
std::function<void()> SetEndHandler(std::function<void()> handler);

}  // namespace forms::Program
