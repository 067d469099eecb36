#include "tests/support/WaitUntilIdle.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTest>

namespace testsupport {

namespace {

// What the kernel says of a process: its state letter, the processor time it has used
// (clock ticks) and where its main thread sleeps.
struct ProcessLook {
    char state = 0;
    qint64 ticks = -1;
    QByteArray wchan;
};

ProcessLook Look(qint64 pid)
{
    ProcessLook look;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return look;
    const QByteArray line = stat.readAll();
    // After the command name in parentheses: state, then utime and stime as fields 12, 13.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return look;
    look.state = fields[0].isEmpty() ? 0 : fields[0][0];
    look.ticks = fields[11].toLongLong() + fields[12].toLongLong();
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    if (wchan.open(QIODevice::ReadOnly))
        look.wchan = wchan.readAll();
    return look;
}

}  // namespace

bool WaitUntilIdle(QProcess& p, int timeoutMs)
{
    ProcessLook last;
    const bool idle = QTest::qWaitFor(
        [&] {
            const ProcessLook now = Look(p.processId());
            // Asleep where an event loop waits ("0" where the kernel does not tell where).
            const bool waiting =
                now.state == 'S' && (now.wchan.contains("poll") || now.wchan.contains("select") || now.wchan == "0");
            const bool still = waiting && last.state == 'S' && now.ticks == last.ticks && now.wchan == last.wchan;
            last = now;
            return still || p.state() != QProcess::Running;
        },
        timeoutMs);
    return idle && p.state() == QProcess::Running;
}

}  // namespace testsupport
