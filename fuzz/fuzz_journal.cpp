// The journal's entry reader never crashes and never leaves a comma or a line end
// inside an entry; the window's views keep whole blocks, and the export makes one row
// per separator of the result view.

#include "fuzz/FuzzCorpus.h"

#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include "journal/core/ExportJournal.h"
#include "journal/core/JournalViews.h"

QList<QByteArray> fuzz::StartingCorpus()
{
    // A fixed time keeps the samples the same on every run.
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
    QByteArray journal;
    const QList<QStringList> records = {
        teststore::RunStartRecord(QStringLiteral("  Иванов"), when),
        teststore::ResultRecord(QStringLiteral("Физика, 9 класс"), QStringLiteral("Иванов"),
                                QStringLiteral("Набрано баллов 15 из 20, успешность 75%."), QString(), 754, when),
        teststore::ExitRecord(QStringLiteral("Петров"), when)};
    for (const QStringList& r : records)
        for (const QString& line : r)
            journal += teststore::ToCp1251(line) + "\r\n";
    // The second sample drops the first third of the bytes, so it can begin in the middle of an
    // entry or record. The last two hold only separators and only blanks.
    return {journal, journal.mid(journal.size() / 3), QByteArray(",,\r\n,\n\r"), QByteArray("   \t,\t  ")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList entries = teststore::JournalEntries(bytes);
    for (const QString& e : entries) {
        fuzz::Check(!e.contains(u',') && !e.contains(u'\r') && !e.contains(u'\n'), "no separator inside");
        // Only spaces are tested here; a tab at either end would pass.
        fuzz::Check(!e.startsWith(u' ') && !e.endsWith(u' '), "blanks dropped");
    }
    // Splitting n bytes at separators gives at most n + 1 pieces: two commas can bound three
    // entries, never four.
    fuzz::Check(entries.size() <= bytes.size() + 1, "at most one entry per byte");

    // Both rules run on the same entries, since the checks below must hold whichever one picks the
    // results.
    for (auto rule : {journal::ResultRule::ByTimeLine, journal::ResultRule::ByScoreLine}) {
        const journal::JournalViewLists views = journal::BuildJournalViews(entries, rule);
        fuzz::Check(views.all == entries, "view 0 is the whole journal");
        // A size such as 17 would mean a block was cut short or had an extra line, shifting the
        // fields of those after it.
        fuzz::Check(views.results.size() % 8 == 0, "result blocks of eight");
        fuzz::Check(views.actions.size() % 3 == 0, "action blocks of three");
        const auto rows = journal::ExportRows(views.results);
        fuzz::Check(rows.size() == views.results.count(teststore::SeparatorLine), "one row per separator");
    }
    return 0;
}
