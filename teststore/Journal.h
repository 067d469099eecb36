#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

#include "base/RegularFileReader.h"

namespace teststore {

inline const QString JournalFileName = QStringLiteral("log.log");
QString JournalPath(const QString& programFolder);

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
QString DateLine(const QDateTime& when);

// Whole minutes (no leading zero, no upper limit), ":", two-digit seconds: 65 gives "1:05".
QString MinutesSeconds(int seconds);

// The records, each ending with its DateLine and the SeparatorLine.
QStringList RunStartRecord(const QString& testee, const QDateTime& when);
QStringList RestoreRecord(const QString& testee, const QDateTime& when);
QStringList RestoreRefusedRecord(const QString& testee, const QDateTime& when);
QStringList ExitRecord(const QString& testee, const QDateTime& when);
// `bonusText` empty means the bonus was off.
QStringList ResultRecord(const QString& testName, const QString& testee, const QString& resultText,
                         const QString& bonusText, int elapsedSeconds, const QDateTime& when);

// Whether an append waits until its record is on the disk (fdatasync): a record after
// which the recovery file is removed must outlive a power cut, or neither would be left.
enum class AppendSync { Cached, OnDisk };

// Appends one record to the journal of the program folder: the file is created when
// missing (with ProgramFolderFileMode), all lines go out in one write, each ended by
// CR LF. A CR or LF inside a line becomes a blank, so a record keeps its shape; a journal
// whose last line has no end gets one first. The check of the last line and the write
// hold the journal's lock (LockBriefly), so records written at once by several runners
// neither mix nor leave empty lines. A record is whole or absent: when the disk takes
// only part of it, the journal is cut back to its length before the append. Only a
// regular file "log.log" is written: a link, FIFO or device in its place is never
// followed or opened blocking. False when the record could not be written completely
// (or, with OnDisk, not synced).
bool AppendRecord(const QString& programFolder, const QStringList& lines, AppendSync sync = AppendSync::Cached);

// The journal read as entries: an entry is the text up to the next comma or line end,
// blanks around it dropped; a line without a comma is one entry. Entries are kept as
// the text they are (no quote or number handling).
QStringList JournalEntries(QByteArrayView bytes);

// A journal beyond this is no journal the runner wrote in any real use (some eight
// million entries); reading it would take the window's memory, so it counts as
// unreadable, and its readers say that its size is why.
inline constexpr qint64 MaxJournalBytes = qint64(256) << 20;
static_assert(MaxJournalBytes < (qint64(1) << 32));

// Journal entries kept as their bytes in the journal's code page, one after another in
// one buffer: a million entries cost a few allocations, not a million strings. The
// code page maps each byte to one character of its own, so comparing bytes compares texts.
class JournalEntryList {
public:
    qsizetype Size() const { return qsizetype(ends_.size()); }
    bool IsEmpty() const { return ends_.empty(); }
    // Entry i, which must be in the list.
    QByteArrayView Bytes(qsizetype i) const
    {
        const qsizetype from = i == 0 ? 0 : qsizetype(ends_[std::size_t(i - 1)]);
        return QByteArrayView(bytes_.data() + from, qsizetype(ends_[std::size_t(i)]) - from);
    }
    // The entry's text; outside the list the empty text.
    QString Text(qsizetype i) const;
    void Append(QByteArrayView entry)
    {
        bytes_.insert(bytes_.end(), entry.begin(), entry.end());
        ends_.push_back(quint32(bytes_.size()));
    }
    // Appends the entries of `more` from its entry `from` on.
    void Append(const JournalEntryList& more, qsizetype from = 0);
    // Keeps the first n entries.
    void Truncate(qsizetype n);
    void Reserve(qsizetype bytes, qsizetype entries = 0);
    QStringList ToStringList() const;
    bool operator==(const JournalEntryList& other) const { return ends_ == other.ends_ && bytes_ == other.bytes_; }

private:
    std::vector<char> bytes_;
    std::vector<quint32> ends_;  // where entry i ends in bytes_; it starts where entry i-1 ends
};

// Splits journal bytes into entries as they come, block by block: a block may end inside
// an entry, at a comma, or between the CR and the LF of a line end.
class JournalSplitter {
public:
    // crPending: the bytes before the first block ended with a CR, so an LF that comes
    // first belongs to that line end.
    explicit JournalSplitter(bool crPending = false) : crPending_(crPending) {}
    void Feed(QByteArrayView block, JournalEntryList& entries);
    // The end of what there is: a line without its line end gives its entries too.
    void Finish(JournalEntryList& entries);

    // Bytes of the complete lines fed so far, and the entries they gave; what follows
    // belongs to a line that may still grow.
    qint64 CompleteBytes() const { return lineStart_; }
    qsizetype CompleteEntries() const { return lineStartEntries_; }
    // The last byte fed was a CR ending a line.
    bool EndsInCr() const { return crPending_; }

private:
    void AddEntry(QByteArrayView part, JournalEntryList& entries);

    QByteArray partial_;     // an entry that the previous block cut
    bool lineOpen_ = false;  // bytes of a line whose end has not come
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
        qsizetype keep = 0;     // entries of the previous read that stay as they are
        JournalEntryList tail;  // the entries after them, to the end of the journal
        bool whole = true;      // read from the start: the first read, or not the file read before
        // Unreadable only for being larger than MaxJournalBytes: a regular file, kept
        // apart from one that could not be read at all so that the window can say so.
        bool tooLarge = false;
    };
    Update Read(const QString& programFolder);
    // The next read starts from the beginning, with a new opening of the journal.
    void Forget();
    // Small blocks let tests cut the journal at every kind of place.
    void SetBlockSize(qsizetype bytes) { blockSize_ = bytes; }

private:
    // Reads from where the last read stopped to the size at the opening; false when the
    // bytes read last time are no longer there or the file could not be read.
    bool ReadOn(base::RegularFileReader& file, Update& update);
    void Restart();

    QString folder_;
    QString path_;
    QByteArray name_;               // path_ as the system takes it
    base::RegularFileReader file_;  // the journal read last, kept open

    bool known_ = false;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 complete_ = 0;            // bytes of complete lines read
    qsizetype completeEntries_ = 0;  // their entries
    qsizetype lastEntries_ = 0;      // and those of the unfinished line after them
    bool crPending_ = false;
    qint64 end_ = 0;    // bytes read in all
    QByteArray check_;  // the last bytes before end_, as read
    // Kept from one read to the next, so that a refresh allocates nothing for them.
    QByteArray nextCheck_;
    QByteArray buffer_;
    qsizetype blockSize_ = base::DefaultBlockSize;
};

// Reads the program folder's journal whole; a journal that cannot be read gives no entries.
JournalRead ReadJournal(const QString& programFolder, QStringList& entries);

// Empties the journal in place (creating it when missing), holding its lock as an
// append does. False when it could not be written, a link, FIFO or device in its place
// included.
bool ClearJournalFile(const QString& programFolder);

}  // namespace teststore
