/*
 * Runs the event loop until a Sentinel object has received its own posted event, two times over.
 */
#include "tests/support/Events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

namespace testsupport {

namespace {

class Sentinel : public QObject {
public:
    bool arrived = false;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        arrived = true;
        return true;
    }
};

}  // namespace

bool HandleQueuedEvents()
{
    for (int round = 0; round < 2; ++round) {
        Sentinel sentinel;
        QCoreApplication::postEvent(&sentinel, new QEvent(QEvent::User), Qt::LowEventPriority);
        // Waits up to 30 seconds per round. After a timeout the sentinel's destructor also removes
        // its pending event from the queue.
        if (!QTest::qWaitFor([&] { return sentinel.arrived; }, 30000))
            return false;
    }
    return true;
}

}  // namespace testsupport
