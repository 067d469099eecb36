#include "base/Clock.h"

#include <QEvent>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace base {

namespace {

ManualClock* held = nullptr;

QList<QPointer<QTimer>>& SecondTimers()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}

// Takes the real timer's events away while a test holds the clock.
class HeldTicks : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return held && event->type() == QEvent::Timer ? true : QObject::eventFilter(watched, event);
    }
};

}  // namespace

QDateTime Now()
{
    return held ? held->now_ : QDateTime::currentDateTime();
}

QTimer* NewSecondTimer(QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setInterval(1000);
    timer->installEventFilter(new HeldTicks(timer));
    QList<QPointer<QTimer>>& timers = SecondTimers();
    timers.removeAll(nullptr);
    timers.append(timer);
    return timer;
}

ManualClock::ManualClock(const QDateTime& start) : now_(start), outer_(held)
{
    held = this;
}

ManualClock::~ManualClock()
{
    held = outer_;
}

void ManualClock::Tick(int seconds)
{
    for (int s = 0; s < seconds; ++s) {
        now_ = now_.addSecs(1);
        // A handler may stop or delete another timer: each is asked when its turn comes.
        const QList<QPointer<QTimer>> timers = SecondTimers();
        for (const QPointer<QTimer>& timer : timers)
            if (timer && timer->isActive())
                QMetaObject::invokeMethod(timer.data(), "timeout", Qt::DirectConnection);
    }
}

}  // namespace base
