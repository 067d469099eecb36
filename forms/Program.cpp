#include "forms/Program.h"

#include <unistd.h>
#include <cstdio>

namespace forms::Program {

namespace {

std::function<void()>& Handler()
{
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void End()
{
    if (const std::function<void()> handler = Handler()) {
        handler();
        return;
    }
    // Files are closed by the system; only buffered console output would be lost.
    std::fflush(nullptr);
    _exit(0);
}

std::function<void()> SetEndHandler(std::function<void()> handler)
{
    std::function<void()> previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace forms::Program
