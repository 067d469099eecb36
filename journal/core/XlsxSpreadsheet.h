#pragma once

#include "journal/core/Spreadsheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace journal {

// The programs that can show an .xlsx, in the order they are looked for.
QStringList SpreadsheetProgramNames();
// The full path of the first of them found in the folders (PATH when empty); empty
// when none is there.
QString FindSpreadsheetProgram(const QStringList& folders = {});

// "B12" gives row 11, column 1 (both from 0). False for anything else.
bool ParseCellName(const QString& name, int& row, int& column);

struct SheetCell {
    int row = 0;
    int column = 0;
    QString text;
};

// A sheet written into a new .xlsx file row by row, every cell a string (never a
// formula). Each row is handed over once, in ascending order, and the writer keeps only
// the row it is given: a sheet of a million rows costs no more memory than one of ten.
// The writer itself is a module of its own (zorvin_xlsx), loaded on the first export,
// so that the editor does not load it at its start.
class XlsxSheetWriter {
public:
    virtual ~XlsxSheetWriter() = default;
    // The cells of row `row` (from 0, after every row handed over before), in any order
    // of their columns. False, with the writer's reason, when they could not be taken.
    virtual bool WriteRow(int row, const QList<SheetCell>& cells, QString* why) = 0;
    // Completes the file. False, with the reason, when it could not be written; no file
    // is then left. A writer dropped before its end leaves no file either.
    virtual bool Finish(QString* why) = 0;
};

// A writer of a new file at `path`, or null with the reason (without the module, that
// it could not be loaded).
std::unique_ptr<XlsxSheetWriter> OpenXlsxWriter(const QString& path, QString* why);

// The module's one entry point: the writer, or null with the writer's reason.
using OpenXlsxFunction = XlsxSheetWriter* (*)(const QString& path, QString* why);
inline constexpr char OpenXlsxName[] = "zorvin_OpenXlsx";

// Writes one sheet of the cells, given in any order. False, with the reason, when the
// file could not be written.
bool WriteXlsx(const QString& path, QList<SheetCell> cells, QString* error);

// Starts a program on a file (an argument list, no shell); false when it could not be
// started. failedAtOnce is called later, from the event loop, when the program ends
// with a failure right after its start.
using ProgramLauncher =
    std::function<bool(const QString& program, const QStringList& arguments, std::function<void()> failedAtOnce)>;
bool StartWatched(const QString& program, const QStringList& arguments, std::function<void()> failedAtOnce);

// The folder of the author's own that holds the exported workbooks: "exports" in the
// user's cache folder of the program.
QString DefaultExportFolder();

// Writes the cells into a new file in the export folder as they come, a row at a time
// in the order of the rows; MakeVisible completes the file, removes the earlier exports
// there and starts the program on the file. The export folder is never a link: one in
// its place (to the author's documents, say) is no folder to write into, and nothing in
// the folder it points to is removed.
class XlsxSpreadsheet : public Spreadsheet {
public:
    explicit XlsxSpreadsheet(QString program, ProgramLauncher launcher = StartWatched, QString exportFolder = {});
    ~XlsxSpreadsheet() override;
    XlsxSpreadsheet(const XlsxSpreadsheet&) = delete;
    XlsxSpreadsheet& operator=(const XlsxSpreadsheet&) = delete;

    bool AddWorkbook() override;
    // Cells come row by row: one of a row before the row being filled is refused.
    bool SetCell(const QString& cellName, const QString& text) override;
    bool MakeVisible() override;
    QString ErrorText() const override { return error_; }
    void SetLateFailureReport(std::function<void(const QString& why)> report) override
    {
        lateFailure_ = std::move(report);
    }

    // The file written by MakeVisible (empty before).
    QString FilePath() const { return filePath_; }

private:
    // Hands the cells of the row being filled to the writer.
    bool WritePending();
    void CloseFolder();
    QString WriteFailure(const QString& why) const;

    QString program_;
    ProgramLauncher launcher_;
    QString folder_;
    int folderFd_ = -1;  // the export folder, opened without following a link
    std::unique_ptr<XlsxSheetWriter> writer_;
    QString path_;  // the file being written
    int row_ = -1;  // the row whose cells are being collected
    QList<SheetCell> pending_;
    QString filePath_;
    QString error_;
    std::function<void(const QString&)> lateFailure_;
};

}  // namespace journal
