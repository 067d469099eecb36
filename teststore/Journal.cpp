#include "teststore/Journal.h"

#include "teststore/Cp1251.h"
#include "teststore/RegularFileWriting.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teststore {

QString JournalPath(const QString &programFolder)
{
    return programFolder + u'/' + JournalFileName;
}

QString DateLine(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    return QStringLiteral("Дата ") + two(d.month()) + u'-' + two(d.day()) + u'-'
        + QString::number(d.year()).rightJustified(4, u'0') + QStringLiteral(". Время ") + two(t.hour()) + u':'
        + two(t.minute()) + u':' + two(t.second()) + u'.';
}

QString MinutesSeconds(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    return QString::number(seconds / 60) + u':' + QString::number(seconds % 60).rightJustified(2, u'0');
}

namespace {

QStringList actionRecord(const QString &line, const QDateTime &when)
{
    return {line, DateLine(when), SeparatorLine};
}

} // namespace

QStringList RunStartRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь ") + testee + QStringLiteral(" начал тестирование"), when);
}

QStringList RestoreRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь восстановил тестирование ") + testee, when);
}

QStringList RestoreRefusedRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь отказался от восстановления тестирования ") + testee, when);
}

QStringList ExitRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь ") + testee + QStringLiteral(" вышел из тестирования"), when);
}

QStringList ResultRecord(const QString &testName, const QString &testee, const QString &resultText,
                         const QString &bonusText, int elapsedSeconds, const QDateTime &when)
{
    return {testName,
            testee,
            resultText,
            bonusText.isEmpty() ? QStringLiteral("Бонус за быстрое прохождение отключен") : bonusText,
            QStringLiteral("Время прохождения теста: ") + MinutesSeconds(elapsedSeconds),
            DateLine(when),
            SeparatorLine};
}

bool AppendRecord(const QString &programFolder, const QStringList &lines)
{
    QByteArray bytes;
    for (QString line : lines) {
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes += ToCp1251(line);
        bytes += "\r\n";
    }
    // Only a regular file: a link, FIFO or device in its place is a journal that cannot
    // be written. Read and write, to see how the last line ends.
    const QString path = JournalPath(programFolder);
    int fd = OpenRegularFile(path, O_RDWR | O_APPEND | O_CREAT);
    // A journal that may be written but not read still takes the record.
    const bool readable = fd >= 0;
    if (!readable && errno == EACCES)
        fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0)
        return false;
    // A journal cut in the middle of a line would glue this record onto that line.
    struct stat st {};
    char last = '\n';
    if (readable && ::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
        last = '\n';
    if (last == '\r')
        bytes.prepend('\n');
    else if (last != '\n')
        bytes.prepend("\r\n");
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool closed = ::close(fd) == 0;
    return done == bytes.size() && closed;
}

QStringList JournalEntries(QByteArrayView bytes)
{
    QStringList entries;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    const auto add = [&](const char *b, const char *e) {
        while (b < e && (*b == ' ' || *b == '\t'))
            ++b;
        while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
            --e;
        entries.append(FromCp1251(QByteArrayView(b, e - b)));
    };
    while (p < end) {
        const char *start = p;
        while (p < end && *p != ',' && *p != '\r' && *p != '\n')
            ++p;
        add(start, p);
        if (p == end)
            break;
        if (*p == ',') {
            ++p;
            // A comma right before the line end leaves one more, empty, entry.
            if (p == end || *p == '\r' || *p == '\n') {
                add(p, p);
            }
            if (p < end && (*p == '\r' || *p == '\n')) {
                if (*p == '\r' && p + 1 < end && p[1] == '\n')
                    ++p;
                ++p;
            }
            continue;
        }
        if (*p == '\r' && p + 1 < end && p[1] == '\n')
            ++p;
        ++p;
    }
    return entries;
}

JournalRead ReadJournal(const QString &programFolder, QStringList &entries)
{
    entries.clear();
    const QString path = JournalPath(programFolder);
    if (!QFileInfo::exists(path))
        return JournalRead::Missing;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return JournalRead::Unreadable;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFile::NoError)
        return JournalRead::Unreadable;
    entries = JournalEntries(bytes);
    return JournalRead::Ok;
}

bool ClearJournalFile(const QString &programFolder)
{
    // Emptied in place, and only when it is a regular file: never a link's target.
    const int fd = OpenRegularFile(JournalPath(programFolder), O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

} // namespace teststore
