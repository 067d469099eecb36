#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace teststore {

inline const QString JournalFileName = QStringLiteral("log.log");
QString JournalPath(const QString &programFolder);

// The two lines that close every record.
inline const QString SeparatorLine = QString(42, u'-');
// The fixed beginnings by which the journal's readers tell its lines apart, letter case
// included: every action line, the date line, the time line of a result, the two parts
// of its score line (after a normal end and after a time-out).
inline constexpr QStringView UserBeginning = u"Пользователь";
inline constexpr QStringView DateBeginning = u"Дата";
inline constexpr QStringView TimeBeginning = u"Время";
inline constexpr QStringView ScoreBeginning = u"Набрано баллов";
inline constexpr QStringView TimeOutScoreBeginning = u"Вы набрали балов";
inline constexpr QStringView PercentBeginning = u"успешность";

// "Дата mm-dd-yyyy. Время hh:mm:ss." whatever the locale.
QString DateLine(const QDateTime &when);

// Whole minutes (no leading zero, no upper limit), ":", two-digit seconds: 65 gives "1:05".
QString MinutesSeconds(int seconds);

// The records, each ending with its DateLine and the SeparatorLine.
QStringList RunStartRecord(const QString &testee, const QDateTime &when);
QStringList RestoreRecord(const QString &testee, const QDateTime &when);
QStringList RestoreRefusedRecord(const QString &testee, const QDateTime &when);
QStringList ExitRecord(const QString &testee, const QDateTime &when);
// `bonusText` empty means the bonus was off.
QStringList ResultRecord(const QString &testName, const QString &testee, const QString &resultText,
                         const QString &bonusText, int elapsedSeconds, const QDateTime &when);

// Appends one record to the journal of the program folder: the file is created when
// missing, all lines go out in one write, each ended by CR LF. A CR or LF inside a line
// becomes a blank, so a record keeps its shape; a journal whose last line has no end
// gets one first. Only a regular file "log.log" is written: a link, FIFO or device in
// its place is never followed or opened blocking. False when the record could not be
// written completely.
bool AppendRecord(const QString &programFolder, const QStringList &lines);

// The journal read as entries: an entry is the text up to the next comma or line end,
// blanks around it dropped; a line without a comma is one entry. Entries are kept as
// the text they are (no quote or number handling).
QStringList JournalEntries(QByteArrayView bytes);

enum class JournalRead { Ok, Missing, Unreadable };
// Reads the program folder's journal; a journal that cannot be read gives no entries.
JournalRead ReadJournal(const QString &programFolder, QStringList &entries);

// Empties the journal (creating it when missing). False when it could not be written,
// a link, FIFO or device in its place included.
bool ClearJournalFile(const QString &programFolder);

} // namespace teststore
