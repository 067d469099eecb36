#pragma once

#include <QList>
#include <QString>
#include <deque>

#include "forms/MsgBox.h"

namespace testsupport {

// Answers every message box from a queue while it lives, and records every box shown.
// A box with no answer left fails the running test and gets Ok (or No for a Yes/No
// box, so nothing destructive follows) instead of waiting for a click that never
// comes. Answers left over when the queue goes away fail the test too.
class MsgBoxQueue {
public:
    MsgBoxQueue();
    ~MsgBoxQueue();
    MsgBoxQueue(const MsgBoxQueue&) = delete;
    MsgBoxQueue& operator=(const MsgBoxQueue&) = delete;

    // Queues the answer for the next box (forms::Ok, forms::Yes, forms::No).
    MsgBoxQueue& Answer(int result);

    const QList<forms::MsgBoxCall>& Shown() const { return shown_; }
    int Count() const { return int(shown_.size()); }
    QString LastPrompt() const;
    QString LastTitle() const;
    int LastStyle() const;
    int Pending() const { return int(answers_.size()); }
    // Forgets what was shown (the answers stay queued).
    void ClearShown() { shown_.clear(); }

private:
    int Handle(const forms::MsgBoxCall& call);

    std::deque<int> answers_;
    QList<forms::MsgBoxCall> shown_;
    forms::MsgBoxHandler previous_;
};

}  // namespace testsupport
