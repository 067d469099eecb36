#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// A FIFO that nobody writes to, made in a file's place. A reader that opened it as a
// file would wait for ever; so that such a fault fails the test instead of hanging it,
// a writer opens it once the bound has passed, and the reader sees an empty file.
// HadToUnblock() then tells the test that something waited on it.
class IdleFifo {
public:
    explicit IdleFifo(const QString& path, std::chrono::seconds bound = std::chrono::seconds(20))
        : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (made_)
            watcher_ = std::thread([this, bound] { Watch(bound); });
    }
    ~IdleFifo()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (watcher_.joinable())
            watcher_.join();
    }
    IdleFifo(const IdleFifo&) = delete;
    IdleFifo& operator=(const IdleFifo&) = delete;

    bool Made() const { return made_; }
    bool HadToUnblock() const { return unblocked_; }

private:
    void Watch(std::chrono::seconds bound)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, bound, [this] { return done_; }))
            return;
        // Past the bound: every reader that waits in its open is let through, until the
        // test is over.
        while (!done_) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                unblocked_ = true;
                ::close(fd);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; });
        }
    }

    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> unblocked_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watcher_;
};

}  // namespace testsupport
