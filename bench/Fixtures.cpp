/*
 * Builds the in-memory test and the journal text that the benchmarks work on, and provides the
 * plain file read they are measured against. Names, scores and times come from a fixed date and a
 * running number, not from the clock. Both forms of the read share one loop and one buffer.
 */
#include "bench/Fixtures.h"

#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace bench {

teststore::TestData BigTest()
{
    teststore::TestData t;
    t.List8 = {QStringLiteral("32767"), QStringLiteral("6"), QStringLiteral("1"),
               QStringLiteral("1"),     QStringLiteral("0"), QStringLiteral("0"),
               QStringLiteral("0"),     QStringLiteral("0"), QStringLiteral("tst")};
    QString text;
    const QString phrase = QStringLiteral("Вопрос о физике, question ");
    // The phrase has 26 characters, so eight copies give 208, which are then cut to 200.
    while (text.size() < 200)
        text += phrase;
    text.truncate(200);
    t.table.Reserve(Questions);
    for (int i = 0; i < Questions; ++i) {
        teststore::QuestionRecord q = teststore::NewQuestionDefaults(i + 1);
        q[teststore::FieldText] = text + QString::number(i);  // each row its own string
        t.table.AppendRow(q);
    }
    t.lstTst = {QStringLiteral("1"),       QStringLiteral("91-=-100"), QStringLiteral("61-=-90"),
                QStringLiteral("31-=-60"), QStringLiteral("16-=-30"),  QStringLiteral("0-=-15")};
    return t;
}

QByteArray JournalBytes(int runs, int firstRun)
{
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
    QByteArray bytes;
    for (int i = firstRun; i < firstRun + runs; ++i) {
        const QString testee = QStringLiteral("Тестируемый %1").arg(i);
        QStringList lines = teststore::RunStartRecord(testee, when);
        // Run 50, for example, gets subject number 0, 9 points of 40 and, by integer division,
        // 22%.
        lines += teststore::ResultRecord(
            QStringLiteral("Физика %1").arg(i % 50), testee,
            QStringLiteral("Набрано баллов %1 из 40, успешность %2%.").arg(i % 41).arg((i % 41) * 100 / 40), QString(),
            60 + i % 3000, when);
        for (const QString& line : lines)
            bytes += teststore::ToCp1251(line) + "\r\n";
    }
    return bytes;
}

bool WriteJournal(const QString& programFolder, int runs)
{
    QFile f(teststore::JournalPath(programFolder));
    const QByteArray bytes = JournalBytes(runs);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

qint64 ReadAndTouch(const QString& path, qint64 offset, qint64 length, unsigned& sum)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    constexpr qint64 Block = 1 << 20;
    // Kept between calls, so only the first call pays for the allocation.
    static const std::unique_ptr<unsigned char[]> buffer(new unsigned char[Block]);
    qint64 total = 0;
    if (offset > 0 && ::lseek(fd, offset, SEEK_SET) != offset) {
        ::close(fd);
        return -1;
    }
    // A negative length reads to the end of the file; otherwise the file may still end first, and
    // the smaller total is returned.
    while (length < 0 || total < length) {
        // The last block is shortened: 1.5 MiB is read as 1048576 and then 524288 bytes.
        const qint64 want = length < 0 ? Block : std::min(Block, length - total);
        const ssize_t n = ::read(fd, buffer.get(), size_t(want));
        if (n <= 0)
            break;
        // Summed in a local because unsigned char may alias the caller's sum, which would then
        // have to be stored and the byte reloaded at each step.
        unsigned s = 0;
        for (ssize_t i = 0; i < n; ++i)
            s += buffer[std::size_t(i)];
        sum += s;
        total += n;
    }
    ::close(fd);
    return total;
}

qint64 ReadAndTouch(const QString& path, unsigned& sum)
{
    return ReadAndTouch(path, 0, -1, sum);
}

}  // namespace bench
