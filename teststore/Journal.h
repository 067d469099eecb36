#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "teststore/RegularFileReader.h"

namespace teststore {

inline const QString JournalFileName = QStringLiteral("log.log");
QString JournalPath(const QString &programFolder);

// The two lines that close every record.
inline const QString SeparatorLine = QString(42, u'-');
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
// becomes a blank, so a record keeps its shape. False when the record could not be
// written completely.
bool AppendRecord(const QString &programFolder, const QStringList &lines);

// The journal read as entries: an entry is the text up to the next comma or line end,
// blanks around it dropped; a line without a comma is one entry. Entries are kept as
// the text they are (no quote or number handling).
QStringList JournalEntries(QByteArrayView bytes);

// A journal beyond this is no journal the runner wrote in any real use (some eight
// million entries); reading it would take the window's memory, so it counts as unreadable.
inline constexpr qint64 MaxJournalBytes = qint64(256) << 20;

// Splits journal bytes into entries as they come, block by block: a block may end inside
// an entry, at a comma, or between the CR and the LF of a line end.
class JournalSplitter {
public:
    // crPending: the bytes before the first block ended with a CR, so an LF that comes
    // first belongs to that line end.
    explicit JournalSplitter(bool crPending = false) : crPending_(crPending) {}
    void Feed(QByteArrayView block, QStringList &entries);
    // The end of what there is: a line without its line end gives its entries too.
    void Finish(QStringList &entries);

    // Bytes of the complete lines fed so far, and the entries they gave; what follows
    // belongs to a line that may still grow.
    qint64 CompleteBytes() const { return lineStart_; }
    qsizetype CompleteEntries() const { return lineStartEntries_; }
    // The last byte fed was a CR ending a line.
    bool EndsInCr() const { return crPending_; }

private:
    void addEntry(QByteArrayView piece, QStringList &entries);

    QByteArray partial_;            // an entry that the previous block cut
    bool lineOpen_ = false;         // bytes of a line whose end has not come
    bool crPending_ = false;
    qint64 fed_ = 0;
    qint64 lineStart_ = 0;
    qsizetype emitted_ = 0;
    qsizetype lineStartEntries_ = 0;
};

enum class JournalRead { Ok, Missing, Unreadable };

// Reads the program folder's journal again and again, taking only what was appended
// since the last read: the runner only appends, so the entries of the complete lines
// read before stay what they were. A journal that shrank, was replaced by another
// file, or whose last bytes read before changed, is read again whole.
class JournalReader {
public:
    struct Update {
        JournalRead status = JournalRead::Missing;
        qsizetype keep = 0;    // entries of the previous read that stay as they are
        QStringList tail;      // the entries after them, to the end of the journal
        bool whole = true;     // read again from the start: the file was not the one read before
    };
    Update Read(const QString &programFolder);
    // The next read starts from the beginning.
    void Forget();
    // Small blocks let tests cut the journal at every kind of place.
    void SetBlockSize(qsizetype bytes) { blockSize_ = bytes; }

private:
    bool known_ = false;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 complete_ = 0;           // bytes of complete lines read
    qsizetype completeEntries_ = 0; // their entries
    bool crPending_ = false;
    QByteArray check_;              // the last bytes before complete_, as read
    qsizetype blockSize_ = DefaultBlockSize;
};

// Reads the program folder's journal whole; a journal that cannot be read gives no entries.
JournalRead ReadJournal(const QString &programFolder, QStringList &entries);

// Empties the journal (creating it when missing). False when it could not be written.
bool ClearJournalFile(const QString &programFolder);

} // namespace teststore
