#pragma once

#include <functional>

namespace testsupport {

// Records Program::End() instead of ending the test process, while it lives.
class EndRecorder {
public:
    EndRecorder();
    ~EndRecorder();
    EndRecorder(const EndRecorder&) = delete;
    EndRecorder& operator=(const EndRecorder&) = delete;

    int Count() const { return count_; }
    bool Ended() const { return count_ > 0; }

private:
    int count_ = 0;
    std::function<void()> previous_;
};

}  // namespace testsupport
