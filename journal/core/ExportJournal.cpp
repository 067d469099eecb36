/*
 * Exports a result view to a sheet, one row per separator line, from either a list of texts or an
 * EntryRows. ListView and RowsView give both sources the same three operations, so a single
 * template does the writing. It stops filling rows when the sheet is full but goes on counting
 * records, so that the caller can compare the written rows with the records found.
 */
#include "journal/core/ExportJournal.h"

#include "journal/core/JournalViews.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include <algorithm>

namespace journal {

const std::array<QString, 7>& ExportHeaders()
{
    static const std::array<QString, 7> headers{QStringLiteral("Название теста:"),
                                                QStringLiteral("Даные о тестируемом:"),
                                                QStringLiteral("Баллы:"),
                                                QStringLiteral("Успешность:"),
                                                QStringLiteral("Бонус:"),
                                                QStringLiteral("Время прохождения:"),
                                                QStringLiteral("Дата и время тестирования:")};
    return headers;
}

QString PartAtBlank(const QString& entry, int n)
{
    int seen = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        if (entry[i] == u' ' && ++seen == n)
            return entry.mid(i, 10);
    }
    return {};
}

QString ScoreCell(const QString& entry)
{
    return PartAtBlank(entry, BeginsWith(entry, TimeOutScoreBeginning) ? 3 : 2);
}

namespace {

// The row of the separator at position k of a view: the seven entries before it.
template <typename Entry>
ExportRow RowBefore(qsizetype k, const Entry& at)
{
    // Positions may fall below 0 near the start of the view, so `at` has to accept them and give
    // the empty text.
    const auto back = [&](qsizetype n) { return at(k - n); };
    return {back(7), back(6), ScoreCell(back(5)), PartAtBlank(back(4), 1), back(3), PartAtBlank(back(2), 3), back(1)};
}

// A view as the export reads it: its size, whether an entry is the separator line,
// and an entry's text (the empty text outside the view).
template <typename View>
bool ExportView(const View& view, Spreadsheet& sheet, ExportedRows* counted)
{
    if (!sheet.AddWorkbook())
        return false;
    const auto setRow = [&](qsizetype row, const std::array<QString, 7>& cells) {
        for (int c = 0; c < 7; ++c) {
            if (!sheet.SetCell(QChar(u'A' + c) + QString::number(row), cells[c]))
                return false;
        }
        return true;
    };
    if (!setRow(1, ExportHeaders()))
        return false;
    ExportedRows rows;
    // The headers take one row: a sheet of 4 rows has room for 3 records, in rows 2 to 4. The
    // lower bound of 0 keeps a sheet size of 0 from giving a negative room.
    const qsizetype room = std::max<qsizetype>(sheet.SheetRows() - 1, 0);
    const qsizetype size = view.Size();
    qsizetype k = 0;
    for (; k < size && rows.written < room; ++k) {
        if (!view.IsSeparator(k))
            continue;
        if (!setRow(2 + rows.written, RowBefore(k, [&](qsizetype i) { return view.Text(i); })))
            return false;
        // Counted only after the whole row is set, so 2 + written is the next free row.
        ++rows.written;
    }
    rows.records = rows.written;
    // k already stands past the last record written, so none is counted twice: with room for 3 and
    // 5 separators, written is 3 and records 5.
    for (; k < size; ++k)
        rows.records += view.IsSeparator(k) ? 1 : 0;
    if (!sheet.MakeVisible())
        return false;
    // The counts are handed over only on success; after a failure the caller's value is unchanged.
    if (counted)
        *counted = rows;
    return true;
}

// Holds a reference, so the list must outlive it. IsSeparator indexes without a check and needs k
// inside the list; Text takes any position.
struct ListView {
    const QStringList& entries;
    qsizetype Size() const { return entries.size(); }
    bool IsSeparator(qsizetype k) const { return entries[k] == teststore::SeparatorLine; }
    QString Text(qsizetype i) const { return EntryAt(entries, i); }
};

// The separator line in the journal's code page, compared without making a text.
const QByteArray& SeparatorBytes()
{
    // Converted once, at the first use, and shared by later exports.
    static const QByteArray bytes = teststore::ToCp1251(teststore::SeparatorLine);
    return bytes;
}

struct RowsView {
    const EntryRows& rows;
    const QByteArray& separator = SeparatorBytes();
    qsizetype Size() const { return rows.Size(); }
    // Comparing bytes spares making a text for every entry scanned; only the entries that go into
    // a record's row become texts.
    bool IsSeparator(qsizetype k) const { return rows.Bytes(k) == QByteArrayView(separator); }
    QString Text(qsizetype i) const { return rows.Text(i); }
};

}  // namespace

QList<ExportRow> ExportRows(const QStringList& results)
{
    QList<ExportRow> rows;
    const ListView view{results};
    for (qsizetype k = 0; k < results.size(); ++k) {
        if (view.IsSeparator(k))
            rows.append(RowBefore(k, [&](qsizetype i) { return view.Text(i); }));
    }
    return rows;
}

bool ExportJournal(const QStringList& results, Spreadsheet& sheet, ExportedRows* rows)
{
    return ExportView(ListView{results}, sheet, rows);
}

bool ExportView(const EntryRows& results, Spreadsheet& sheet, ExportedRows* rows)
{
    // The RowsView wrapper selects the template; passing `results` itself would call this same
    // function again without end.
    return ExportView(RowsView{results}, sheet, rows);
}

}  // namespace journal
