#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace journal {

// The rows of every sheet of an .xlsx workbook, and of the spreadsheet programs that show it.
inline constexpr qsizetype XlsxSheetRows = 1048576;

// The spreadsheet application as the export drives it: a new workbook, cell texts by
// cell name, then the application shown to the author. Each call reports failure by
// its return value; ErrorText() then says why, in words for the author.
class Spreadsheet {
public:
    virtual ~Spreadsheet() = default;

    // A new workbook; its sheet becomes the active one.
    virtual bool AddWorkbook() = 0;
    // The text stands in the named cell ("A1", "G12") of the active sheet, always as
    // text: a text beginning with "=" is no formula.
    virtual bool SetCell(const QString& cellName, const QString& text) = 0;
    // The application comes up with the workbook; it then stays under the author's control.
    virtual bool MakeVisible() = 0;
    virtual QString ErrorText() const = 0;
    // The rows of the active sheet, the header row among them: as many as the
    // application's sheets have.
    virtual qsizetype SheetRows() const { return XlsxSheetRows; }
    // A failure that shows only after MakeVisible has returned (the application went
    // away right after it was started) is reported here later, from the event loop, in
    // words for the author. Applications that cannot fail so report nothing.
    virtual void SetLateFailureReport(std::function<void(const QString& why)> report) { (void)report; }
};

// Creates the application object; an empty pointer means no spreadsheet application
// is installed.
using SpreadsheetFactory = std::function<std::unique_ptr<Spreadsheet>()>;

// The real one: an .xlsx opened in the spreadsheet program found on PATH.
SpreadsheetFactory InstalledSpreadsheet();

}  // namespace journal
