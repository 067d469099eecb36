#pragma once

#include "journal/core/EntryRows.h"
#include "journal/core/Spreadsheet.h"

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

// The record rows of an export: those of the view, and those the sheet took.
struct ExportedRows {
    qsizetype records = 0;
    qsizetype written = 0;
};

// Fills a new workbook: the headers in row 1 (also without records), then the rows
// from row 2, each handed over as it is made, then shows it. Rows that do not fit on
// the sheet are left out: their texts are never made, they are only counted. False at
// the first call that fails; the application's ErrorText() says why. `rows`, when
// given, tells what a successful export wrote.
bool ExportJournal(const QStringList& results, Spreadsheet& sheet, ExportedRows* rows = nullptr);
// The same from the window's result view, whose rows are read as they are written.
bool ExportView(const EntryRows& results, Spreadsheet& sheet, ExportedRows* rows = nullptr);

}  // namespace journal
