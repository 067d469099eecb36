/*
 * Takes over the message box handler for as long as a queue object lives. Each call is recorded
 * first and then answered from the front of the queue, so the record also holds boxes that had no
 * answer. The handler found at the start is put back at the end, so nested queues must end in
 * reverse order.
 */
#include "tests/support/MsgBoxQueue.h"

#include <QTest>

namespace testsupport {

MsgBoxQueue::MsgBoxQueue()
{
    previous_ = forms::SetMsgBoxHandler([this](const forms::MsgBoxCall& call) { return Handle(call); });
}

MsgBoxQueue::~MsgBoxQueue()
{
    forms::SetMsgBoxHandler(std::move(previous_));
    if (!answers_.empty()) {
        const QByteArray message =
            QByteArray::number(qulonglong(answers_.size())) + " queued message box answer(s) were never used";
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
}

MsgBoxQueue& MsgBoxQueue::Answer(int result)
{
    answers_.push_back(result);
    return *this;
}

QString MsgBoxQueue::LastPrompt() const
{
    return shown_.isEmpty() ? QString() : shown_.last().prompt;
}

QString MsgBoxQueue::LastTitle() const
{
    return shown_.isEmpty() ? QString() : shown_.last().title;
}

int MsgBoxQueue::LastStyle() const
{
    return shown_.isEmpty() ? -1 : shown_.last().style;
}

int MsgBoxQueue::Handle(const forms::MsgBoxCall& call)
{
    shown_ << call;
    if (answers_.empty()) {
        const QByteArray message = "Unanswered message box: \"" + call.prompt.toUtf8() + "\"";
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        // The mask leaves just the button bits, so other flags in the style do not hide a Yes/No
        // box.
        return (call.style & forms::MsgBoxButtonsMask) == forms::YesNo ? forms::No : forms::Ok;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace testsupport
