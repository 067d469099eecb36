#pragma once

#include <QDateTime>

class QObject;
class QTimer;

namespace base {

// The program's clock: what it takes as the current date and time, and the one-second
// timers of its countdowns. The system clock and real timers, unless a test holds the
// clock (ManualClock): then time stands still until the test moves it on.
QDateTime Now();

// A repeating one-second timer (stopped). While a ManualClock is held it keeps its state
// (start, stop, isActive) but fires only on the clock's Tick.
QTimer* NewSecondTimer(QObject* parent);

// Held by a test: Now() is the given moment, and each Tick moves it on by a second and
// fires every running second timer once. The clock made last counts until it goes.
class ManualClock {
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)));
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Tick(int seconds = 1);

private:
    QDateTime now_;
    ManualClock* outer_;
    friend QDateTime Now();
};

}  // namespace base
