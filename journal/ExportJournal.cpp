/*
 * Turns a result view into a seven-column sheet. ExportRows finds the separator lines and cuts the
 * cells out of the entries before each; ExportJournal writes them under the headers, one cell at a
 * time. The workbook has to be added before the first cell is set, and it is shown last, so a
 * failed cell leaves nothing shown.
 */
#include "journal/ExportJournal.h"

#include "journal/JournalViews.h"
#include "teststore/Journal.h"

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
        // Only blanks raise the count, and the part keeps its blank: "a b c" with n 2 gives " c".
        if (entry[i] == u' ' && ++seen == n)
            return entry.mid(i, 10);
    }
    return {};
}

QString ScoreCell(const QString& entry)
{
    return PartAtBlank(entry, BeginsWith(entry, TimeOutScoreBeginning) ? 3 : 2);
}

QList<ExportRow> ExportRows(const QStringList& results)
{
    QList<ExportRow> rows;
    for (qsizetype k = 0; k < results.size(); ++k) {
        if (results[k] != teststore::SeparatorLine)
            continue;
        // A separator among the first seven entries reaches below 0, where EntryAt gives the empty
        // text: at k 2, at(7) asks for entry -5.
        const auto at = [&](qsizetype back) { return EntryAt(results, k - back); };
        rows.append({at(7), at(6), ScoreCell(at(5)), PartAtBlank(at(4), 1), at(3), PartAtBlank(at(2), 3), at(1)});
    }
    return rows;
}

bool ExportJournal(const QStringList& results, Spreadsheet& sheet)
{
    if (!sheet.AddWorkbook())
        return false;
    const auto setRow = [&](int row, const std::array<QString, 7>& cells) {
        for (int c = 0; c < 7; ++c) {
            // Column 2 of row 5 becomes "C5"; a single letter is enough for the seven columns, A
            // to G.
            if (!sheet.SetCell(QChar(u'A' + c) + QString::number(row), cells[c]))
                return false;
        }
        return true;
    };
    if (!setRow(1, ExportHeaders()))
        return false;
    int row = 2;
    for (const ExportRow& cells : ExportRows(results)) {
        if (!setRow(row++, cells))
            return false;
    }
    return sheet.MakeVisible();
}

}  // namespace journal
