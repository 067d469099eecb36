// The journal's entry reader never crashes and never leaves a comma or a line end
// inside an entry.

#include "fuzz/FuzzCorpus.h"

#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

QList<QByteArray> fuzz::StartingCorpus()
{
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
    QByteArray journal;
    const QList<QStringList> records = {
        teststore::RunStartRecord(QStringLiteral("  Иванов"), when),
        teststore::ResultRecord(QStringLiteral("Физика, 9 класс"), QStringLiteral("Иванов"),
                                QStringLiteral("Набрано баллов 15 из 20, успешность 75%."), QString(), 754, when),
        teststore::ExitRecord(QStringLiteral("Петров"), when)};
    for (const QStringList &r : records)
        for (const QString &line : r)
            journal += teststore::ToCp1251(line) + "\r\n";
    return {journal, journal.mid(journal.size() / 3), QByteArray(",,\r\n,\n\r"), QByteArray("   \t,\t  ")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList entries = teststore::JournalEntries(bytes);
    for (const QString &e : entries) {
        fuzz::Check(!e.contains(u',') && !e.contains(u'\r') && !e.contains(u'\n'), "no separator inside");
        fuzz::Check(!e.startsWith(u' ') && !e.endsWith(u' '), "blanks dropped");
    }
    fuzz::Check(entries.size() <= bytes.size() + 1, "at most one entry per byte");
    return 0;
}
