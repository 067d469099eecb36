#pragma once

#include "journal/core/Spreadsheet.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace journal_tests {

inline const QDateTime When(QDate(2026, 3, 7), QTime(9, 5, 41));

// The seven lines of a result record after a normal end, or after a time-out.
QStringList Result(const QString& test, const QString& testee, int points, int max, int percent, int seconds,
                   bool timedOut = false);
QStringList Start(const QString& testee);

// The journal file as the runner writes it (Windows-1251, CR LF).
QByteArray JournalBytes(const QList<QStringList>& records);
// The entries that reading those bytes gives.
QStringList EntriesOf(const QList<QStringList>& records);

// The eight entries of a result record in view 1.
QStringList ResultBlock(const QStringList& record);

// What a recording spreadsheet saw; it outlives the application objects.
struct SpreadsheetLog {
    QStringList calls;             // "AddWorkbook", "A1=Название теста:", "MakeVisible"
    QMap<QString, QString> cells;  // by cell name
    int created = 0;
    QString failAt;  // a call ("MakeVisible", "A2", ...) that fails
    QString failText;
    qsizetype sheetRows = journal::XlsxSheetRows;  // the header row among them
};

class RecordingSpreadsheet : public journal::Spreadsheet {
public:
    explicit RecordingSpreadsheet(std::shared_ptr<SpreadsheetLog> log) : log_(std::move(log)) {}
    bool AddWorkbook() override;
    bool SetCell(const QString& cellName, const QString& text) override;
    bool MakeVisible() override;
    QString ErrorText() const override { return log_->failText; }
    qsizetype SheetRows() const override { return log_->sheetRows; }

private:
    bool Call(const QString& name, const QString& record);
    std::shared_ptr<SpreadsheetLog> log_;
};

journal::SpreadsheetFactory RecordingFactory(std::shared_ptr<SpreadsheetLog> log);

}  // namespace journal_tests
