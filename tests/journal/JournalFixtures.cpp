/*
 * Builds journal records, their file bytes and the entries read back, and a spreadsheet that only
 * logs its calls. Expected entries come from the program's own encoder and reader, so they are
 * split as in the window. Test and spreadsheets share one log, to set failures before and read
 * calls after.
 */
#include "tests/journal/JournalFixtures.h"

#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

namespace journal_tests {

QStringList Result(const QString& test, const QString& testee, int points, int max, int percent, int seconds,
                   bool timedOut)
{
    // The comma makes two entries of this one line: 15, 20 and 75 give "Набрано баллов 15 из 20"
    // and "успешность 75%.".
    const QString text = (timedOut ? QStringLiteral("Вы набрали балов %1 из %2, успешность %3%.")
                                   : QStringLiteral("Набрано баллов %1 из %2, успешность %3%."))
                             .arg(points)
                             .arg(max)
                             .arg(percent);
    return teststore::ResultRecord(test, testee, text, QString(), seconds, When);
}

QStringList Start(const QString& testee)
{
    return teststore::RunStartRecord(testee, When);
}

QByteArray JournalBytes(const QList<QStringList>& records)
{
    QByteArray bytes;
    for (const QStringList& record : records)
        for (const QString& line : record)
            bytes += teststore::ToCp1251(line) + "\r\n";
    return bytes;
}

QStringList EntriesOf(const QList<QStringList>& records)
{
    return teststore::JournalEntries(JournalBytes(records));
}

QStringList ResultBlock(const QStringList& record)
{
    const QStringList entries = EntriesOf({record});
    // Counted from the end, since a comma in the test's name adds entries in front: "Физика, 9
    // класс" gives nine, and the block starts at "9 класс".
    return entries.mid(entries.size() - 8);
}

bool RecordingSpreadsheet::Call(const QString& name, const QString& record)
{
    // Logged before the check, so a call made to fail is in the log too.
    log_->calls << record;
    return name != log_->failAt;
}

bool RecordingSpreadsheet::AddWorkbook()
{
    return Call(QStringLiteral("AddWorkbook"), QStringLiteral("AddWorkbook"));
}

bool RecordingSpreadsheet::SetCell(const QString& cellName, const QString& text)
{
    log_->cells[cellName] = text;
    return Call(cellName, cellName + u'=' + text);
}

bool RecordingSpreadsheet::MakeVisible()
{
    return Call(QStringLiteral("MakeVisible"), QStringLiteral("MakeVisible"));
}

journal::SpreadsheetFactory RecordingFactory(std::shared_ptr<SpreadsheetLog> log)
{
    return [log]() -> std::unique_ptr<journal::Spreadsheet> {
        ++log->created;
        return std::make_unique<RecordingSpreadsheet>(log);
    };
}

}  // namespace journal_tests
