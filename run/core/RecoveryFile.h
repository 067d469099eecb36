#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace run {

// The crash-recovery file of the program folder: one per folder, whatever the test.
inline const QString RecoveryFileName = QStringLiteral("save.szv");
QString RecoveryFilePath(const QString& programFolder);
// Whether a recovery file waits: anything at the name but an empty regular file, which is
// what removing another account's file in a sticky folder leaves (RemoveRecoveryFile).
bool RecoveryFileExists(const QString& programFolder);

enum class RemoveResult { Removed, Missing, Failed };
// Deletes the file; one that is already gone is no failure of the caller's step. In a
// sticky folder another account's file cannot be deleted: it is emptied in place
// instead, which counts as removed.
RemoveResult RemoveRecoveryFile(const QString& programFolder);

// What the file keeps of a run, one line each, as text.
struct RecoveryState {
    QString testName;     // line 1: the name of the test folder
    QString testee;       // line 2: the name as typed
    QString dateLine;     // line 3: "Дата mm-dd-yyyy."
    QString score;        // line 4
    QString answered;     // line 5: the row of the next question; the number of questions once the run is over
    QString remaining;    // line 6: seconds left, "0" without a time limit
    QStringList shuffle;  // lines 7 on: the rows drawn by the shuffle, in drawing order
};

// "Дата " + month-day-year (2, 2 and 4 digits joined by "-") + ".".
QString RecoveryDateLine(const QDate& date);

// The file's bytes: Windows-1251, every line ended by CR LF. A line break inside a value
// becomes a blank, so no value can shift the lines after it.
QByteArray RecoveryFileBytes(const RecoveryState& state);

// Replaces the file as a whole: a failure or a crash in the middle leaves the previous
// file as it was. A link in the file's place is replaced, never written through. A new
// file gets base::ProgramFolderFileMode. Another account's file in a sticky folder
// cannot be replaced: it is rewritten in place (base::RewriteFileInPlace). False
// when the file could not be written.
bool SaveRecoveryFile(const QString& programFolder, const RecoveryState& state);

// The lines of the file: each the text up to its CR LF, without it; a last piece without
// one is a line too. An empty file has no line.
QStringList RecoveryFileLines(QByteArrayView bytes);

// A run writes six short lines and one line of at most five digits per question of
// the shuffle (some 230 KB for 32767 questions); a file beyond this is damaged or
// no recovery file at all.
inline constexpr qint64 MaxRecoveryFileBytes = qint64(1) << 20;

enum class RecoveryRead { Ok, Missing, Unreadable };
RecoveryRead ReadRecoveryFile(const QString& programFolder, QStringList& lines);

// ---- Whether saved values fit the test they are restored on ------------------------------

// The row to resume at (line 5): a whole number from 0 to rowCount, rowCount meaning that
// every question was answered.
std::optional<int> ResumeRow(const QString& text, int rowCount);

// The saved score (line 4): a whole number in the 16-bit range.
std::optional<std::int16_t> RestoredScore(const QString& text);

// Whether a shuffle record can come from shuffling a test of rowCount rows: one item per
// row, item s a plain decimal row number from 0 to rowCount - 1 - s (the rows not yet
// drawn at that step). A record of another test, or of this test before it changed,
// rarely fits.
bool ShuffleRecordFits(const QStringList& record, int rowCount);

}  // namespace run
