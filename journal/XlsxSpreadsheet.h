#pragma once

#include "journal/Spreadsheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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

// Writes one sheet whose cells are all strings (never formulas). False, with the
// reason, when the file could not be written. The writer itself is a module of its own
// (zorvin_xlsx), loaded on the first export, so that the editor does not load it at its
// start; without that module nothing is written.
bool WriteXlsx(const QString& path, const QList<SheetCell>& cells, QString* error);

// The module's one entry point: writes the file, or gives the writer's reason.
using WriteXlsxFunction = bool (*)(const QString& path, const QList<SheetCell>& cells, QString* why);
inline constexpr char WriteXlsxName[] = "zorvin_WriteXlsx";

// Starts a program on a file (an argument list, no shell); false when it could not be
// started. failedAtOnce is called later, from the event loop, when the program ends
// with a failure right after its start.
using ProgramLauncher =
    std::function<bool(const QString& program, const QStringList& arguments, std::function<void()> failedAtOnce)>;
bool StartWatched(const QString& program, const QStringList& arguments, std::function<void()> failedAtOnce);

// The folder of the author's own that holds the exported workbooks: "exports" in the
// user's cache folder of the program.
QString DefaultExportFolder();

// Collects the cells; MakeVisible writes them into a new file in the export folder,
// removes the earlier exports there and starts the program on the file.
class XlsxSpreadsheet : public Spreadsheet {
public:
    explicit XlsxSpreadsheet(QString program, ProgramLauncher launcher = StartWatched, QString exportFolder = {});

    bool AddWorkbook() override;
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
    QString program_;
    ProgramLauncher launcher_;
    QString folder_;
    bool hasWorkbook_ = false;
    QList<SheetCell> cells_;
    QString filePath_;
    QString error_;
    std::function<void(const QString&)> lateFailure_;
};

}  // namespace journal
