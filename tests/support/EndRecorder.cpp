/*
 * Installs a counting end handler on construction and puts the previous handler back on
 * destruction.
 */
#include "tests/support/EndRecorder.h"

#include "forms/Program.h"

namespace testsupport {

EndRecorder::EndRecorder()
{
    previous_ = forms::Program::SetEndHandler([this] { ++count_; });
}

EndRecorder::~EndRecorder()
{
    forms::Program::SetEndHandler(std::move(previous_));
}

}  // namespace testsupport
