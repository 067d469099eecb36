#pragma once

#include "journal/Spreadsheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace journal {

// Row 1 of the sheet, columns A to G.
const std::array<QString, 7>& ExportHeaders();

// From the n-th blank of the entry (counted from its first character) the ten
// characters starting with that blank, fewer where the entry ends; empty when the
// entry has fewer than n blanks.
QString PartAtBlank(const QString& entry, int n);

// Column C of a record: its score line from the blank before the number of points, so
// a run ended by its time limit ("Вы набрали балов ...") reads " N из M" like any other.
QString ScoreCell(const QString& entry);

using ExportRow = std::array<QString, 7>;
// One row per entry of the result view that is exactly the separator line, in the
// order of the view; the row takes the seven entries before it.
QList<ExportRow> ExportRows(const QStringList& results);

// Fills a new workbook: the headers in row 1 (also without records), then the rows
// from row 2, then shows it. False at the first call that fails; the application's
// ErrorText() says why.
bool ExportJournal(const QStringList& results, Spreadsheet& sheet);

}  // namespace journal
