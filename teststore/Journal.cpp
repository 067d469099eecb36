#include "teststore/Journal.h"

#include "base/RegularFileWriting.h"
#include "teststore/Cp1251.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <QScopeGuard>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace teststore {

QString JournalPath(const QString& programFolder)
{
    return programFolder + u'/' + JournalFileName;
}

QString DateLine(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    return QStringLiteral("Дата ") + two(d.month()) + u'-' + two(d.day()) + u'-' +
           QString::number(d.year()).rightJustified(4, u'0') + QStringLiteral(". Время ") + two(t.hour()) + u':' +
           two(t.minute()) + u':' + two(t.second()) + u'.';
}

QString MinutesSeconds(int seconds)
{
    // Without this a negative time would keep its sign in the remainder: -5 would give "0:-5".
    if (seconds < 0)
        seconds = 0;
    return QString::number(seconds / 60) + u':' + QString::number(seconds % 60).rightJustified(2, u'0');
}

namespace {

QStringList ActionRecord(const QString& line, const QDateTime& when)
{
    return {line, DateLine(when), SeparatorLine};
}

}  // namespace

QStringList RunStartRecord(const QString& testee, const QDateTime& when)
{
    return ActionRecord(QStringLiteral("Пользователь ") + testee + QStringLiteral(" начал тестирование"), when);
}

QStringList RestoreRecord(const QString& testee, const QDateTime& when)
{
    return ActionRecord(QStringLiteral("Пользователь восстановил тестирование ") + testee, when);
}

QStringList RestoreRefusedRecord(const QString& testee, const QDateTime& when)
{
    return ActionRecord(QStringLiteral("Пользователь отказался от восстановления тестирования ") + testee, when);
}

QStringList ExitRecord(const QString& testee, const QDateTime& when)
{
    return ActionRecord(QStringLiteral("Пользователь ") + testee + QStringLiteral(" вышел из тестирования"), when);
}

QStringList ResultRecord(const QString& testName, const QString& testee, const QString& resultText,
                         const QString& bonusText, int elapsedSeconds, const QDateTime& when)
{
    return {testName,
            testee,
            resultText,
            bonusText.isEmpty() ? QStringLiteral("Бонус за быстрое прохождение отключен") : bonusText,
            QStringLiteral("Время прохождения теста: ") + MinutesSeconds(elapsedSeconds),
            DateLine(when),
            SeparatorLine};
}

bool AppendRecord(const QString& programFolder, const QStringList& lines, AppendSync sync)
{
    QByteArray bytes;
    for (QString line : lines) {
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes += ToCp1251(line);
        bytes += "\r\n";
    }
    // Only a regular file: a link, FIFO or device in its place is a journal that cannot
    // be written. Read and write, to see how the last line ends.
    const QString path = JournalPath(programFolder);
    const mode_t mode = base::ProgramFolderFileMode(programFolder);
    int fd = base::OpenRegularFile(path, O_RDWR | O_APPEND | O_CREAT, mode);
    // A journal that may be written but not read still takes the record.
    const bool readable = fd >= 0;
    if (!readable && errno == EACCES)
        fd = base::OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, mode);
    if (fd < 0)
        return false;
    // The check below and the write hold the lock: a check that saw another runner's
    // record half written would add a line end of its own, an empty line once that
    // record is whole. A lock held for ever by a program of a testee's own only delays
    // the record.
    (void)base::LockBriefly(fd);
    // A journal cut in the middle of a line would glue this record onto that line.
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    char last = '\n';
    if (readable && sized && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
        last = '\n';
    if (last == '\r')
        bytes.prepend('\n');
    else if (last != '\n')
        bytes.prepend("\r\n");
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bool whole = done == bytes.size();
    if (whole && sync == AppendSync::OnDisk && ::fdatasync(fd) != 0 && errno != EINVAL)
        whole = false;
    // Half a record goes again, as long as it is the last thing in the file: the next
    // record then follows the last whole one.
    struct stat now {};
    if (!whole && done > 0 && sized && ::fstat(fd, &now) == 0 && now.st_size == st.st_size + done)
        (void)::ftruncate(fd, st.st_size);
    const bool closed = ::close(fd) == 0;
    return whole && closed;
}

namespace {

// The first comma, CR or LF from p on, or end; eight bytes are looked at at a time.
const char* FindEntryEnd(const char* p, const char* end)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    const auto has = [](quint64 x, unsigned char v) {
        const quint64 t = x ^ (ones * v);
        return (t - ones) & ~t & highs;
    };
    while (end - p >= 8) {
        quint64 x;
        std::memcpy(&x, p, 8);
        const quint64 hit = has(x, ',') | has(x, '\r') | has(x, '\n');
        if (hit) {
            // The lowest marked byte is the first; a false mark can only follow a true one.
            if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
                return p + qCountTrailingZeroBits(hit) / 8;
            break;
        }
        p += 8;
    }
    while (p < end && *p != ',' && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// How many of the journal's last complete bytes a later read compares, to tell an
// appended journal from one that was rewritten to at least the same length: a record or
// two, dates and times to the second among them, which a rewritten journal would have to
// hold byte for byte at the same place.
constexpr qint64 CheckBytes = 512;

// The entries a refresh makes room for at once: a record or two.
constexpr qsizetype RefreshEntries = 32;
// A read's buffer up to this size stays for the next read.
constexpr qsizetype KeptBufferBytes = 64 * 1024;

}  // namespace

QString JournalEntryList::Text(qsizetype i) const
{
    return i >= 0 && i < Size() ? FromCp1251(Bytes(i)) : QString();
}

void JournalEntryList::Append(const JournalEntryList& more, qsizetype from)
{
    from = std::clamp<qsizetype>(from, 0, more.Size());
    const quint32 skipped = from == 0 ? 0 : more.ends_[std::size_t(from - 1)];
    const auto base = quint32(bytes_.size()) - skipped;
    bytes_.insert(bytes_.end(), more.bytes_.begin() + skipped, more.bytes_.end());
    // No reserve of the exact size: that would copy every end again at each refresh
    // that appends a few entries, where growing by doubling copies them rarely.
    for (auto end = more.ends_.begin() + from; end != more.ends_.end(); ++end)
        ends_.push_back(base + *end);
}

void JournalEntryList::Truncate(qsizetype n)
{
    if (n >= Size())
        return;
    n = std::max<qsizetype>(n, 0);
    ends_.resize(std::size_t(n));
    bytes_.resize(n == 0 ? 0 : std::size_t(ends_.back()));
}

void JournalEntryList::Reserve(qsizetype bytes, qsizetype entries)
{
    bytes_.reserve(std::size_t(bytes));
    ends_.reserve(std::size_t(entries));
}

QStringList JournalEntryList::ToStringList() const
{
    QStringList out;
    out.reserve(Size());
    for (qsizetype i = 0; i < Size(); ++i)
        out.append(FromCp1251(Bytes(i)));
    return out;
}

void JournalSplitter::AddEntry(QByteArrayView part, JournalEntryList& entries)
{
    const char* b = part.data();
    const char* e = b + part.size();
    while (b < e && (*b == ' ' || *b == '\t'))
        ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
    entries.Append(QByteArrayView(b, e - b));
    ++emitted_;
}

void JournalSplitter::Feed(QByteArrayView block, JournalEntryList& entries)
{
    const char* const base = block.data();
    const char* p = base;
    const char* const end = p + block.size();
    while (p < end) {
        if (crPending_) {
            crPending_ = false;
            if (*p == '\n') {
                ++p;
                lineStart_ = fed_ + (p - base);
                continue;
            }
        }
        const char* q = FindEntryEnd(p, end);
        if (q == end) {
            partial_.append(p, end - p);
            lineOpen_ = true;
            break;
        }
        if (partial_.isEmpty()) {
            AddEntry(QByteArrayView(p, q - p), entries);
        } else {
            partial_.append(p, q - p);
            AddEntry(partial_, entries);
            partial_.clear();
        }
        if (*q == ',') {
            // A comma right before the line end leaves one more, empty, entry.
            lineOpen_ = true;
        } else {
            lineOpen_ = false;
            crPending_ = *q == '\r';
            lineStart_ = fed_ + (q + 1 - base);
            lineStartEntries_ = emitted_;
        }
        p = q + 1;
    }
    fed_ += block.size();
}

void JournalSplitter::Finish(JournalEntryList& entries)
{
    if (lineOpen_) {
        AddEntry(partial_, entries);
        partial_.clear();
        lineOpen_ = false;
    }
}

QStringList JournalEntries(QByteArrayView bytes)
{
    JournalEntryList entries;
    JournalSplitter splitter;
    splitter.Feed(bytes, entries);
    splitter.Finish(entries);
    return entries.ToStringList();
}

void JournalReader::Forget()
{
    Restart();
    file_.Close();
}

void JournalReader::Restart()
{
    known_ = false;
    complete_ = 0;
    completeEntries_ = 0;
    lastEntries_ = 0;
    crPending_ = false;
    end_ = 0;
    check_.clear();
}

JournalReader::Update JournalReader::Read(const QString& programFolder)
{
    Update update;
    if (programFolder != folder_ || path_.isEmpty()) {
        file_.Close();
        folder_ = programFolder;
        path_ = JournalPath(programFolder);
        name_ = QFile::encodeName(path_);
    }
    // The journal stays open from one read to the next while the same regular file
    // stands at its name: a read then costs a look at the name and the read itself.
    // Anything else there is opened anew, under the same rules.
    if (!file_.StillAt(name_)) {
        const base::OpenResult opened = file_.Open(path_, MaxJournalBytes);
        if (opened != base::OpenResult::Ok) {
            Forget();
            update.status = opened == base::OpenResult::Missing ? JournalRead::Missing : JournalRead::Unreadable;
            update.tooLarge = opened == base::OpenResult::TooLarge;
            return update;
        }
    }
    update.status = JournalRead::Ok;
    const qint64 size = file_.Size();
    // Only what was appended is new when this is the file read before, no shorter, and
    // still holding the last bytes read at their place (compared below, in the same read).
    const bool same = known_ && file_.Device() == device_ && file_.Inode() == inode_ && size >= end_;
    if (same && size == end_) {
        if (buffer_.size() < check_.size())
            buffer_.resize(check_.size());
        if (check_.isEmpty() || (file_.ReadAt(end_ - check_.size(), buffer_.data(), check_.size()) == check_.size() &&
                                 QByteArrayView(buffer_.constData(), check_.size()) == check_)) {
            // Nothing new: not even the unfinished last line is read again.
            update.whole = false;
            update.keep = completeEntries_ + lastEntries_;
            return update;
        }
    }
    if (same && ReadOn(file_, update))
        return update;
    Restart();
    update = Update();
    update.status = JournalRead::Ok;
    if (!ReadOn(file_, update)) {
        Forget();
        update = Update();
        update.status = JournalRead::Unreadable;
    }
    return update;
}

bool JournalReader::ReadOn(base::RegularFileReader& file, Update& update)
{
    const qint64 size = file.Size();
    const qint64 checkFrom = end_ - check_.size();
    // One read from the compared bytes, or from the unfinished line when it starts before
    // them, up to the size the file had at the opening; what comes later is the next read's.
    const qint64 from = std::min(complete_, checkFrom);
    const bool whole = from == 0 && end_ == 0;
    // A refresh reads a record or two: room for them, and for their entries, at once.
    update.tail.Reserve(size - complete_, whole ? 0 : RefreshEntries);
    JournalSplitter splitter(crPending_);
    QByteArray& last = nextCheck_;
    last.resize(0);
    // No larger than what is to be read, and kept for the next read when small.
    const qsizetype room = qsizetype(std::clamp<qint64>(size - from, 1, std::max<qsizetype>(blockSize_, 1)));
    if (buffer_.size() < room)
        buffer_.resize(room);
    const auto release = qScopeGuard([this] {
        if (buffer_.size() > KeptBufferBytes)
            buffer_ = QByteArray();
    });
    for (qint64 at = from; at < size;) {
        const qint64 n = file.ReadAt(at, buffer_.data(), std::min<qint64>(room, size - at));
        if (n <= 0)
            return false;
        const QByteArrayView block(buffer_.constData(), n);
        // The bytes read last time must still be there.
        const qint64 c0 = std::max(at, checkFrom);
        const qint64 c1 = std::min(at + n, end_);
        if (c0 < c1 && block.sliced(c0 - at, c1 - c0) != QByteArrayView(check_).sliced(c0 - checkFrom, c1 - c0))
            return false;
        if (at + n > complete_)
            splitter.Feed(block.sliced(std::max<qint64>(complete_ - at, 0)), update.tail);
        // The last bytes read, for the next read to compare.
        if (n >= CheckBytes) {
            last.resize(CheckBytes);
            std::memcpy(last.data(), block.data() + n - CheckBytes, std::size_t(CheckBytes));
        } else {
            last.append(block);
            if (last.size() > CheckBytes)
                last.remove(0, last.size() - CheckBytes);
        }
        at += n;
    }
    splitter.Finish(update.tail);
    update.whole = whole;
    update.keep = completeEntries_;

    known_ = true;
    device_ = file.Device();
    inode_ = file.Inode();
    end_ = size;
    complete_ += splitter.CompleteBytes();
    completeEntries_ += splitter.CompleteEntries();
    lastEntries_ = update.tail.Size() - splitter.CompleteEntries();
    crPending_ = splitter.EndsInCr();
    check_.swap(last);
    return true;
}

JournalRead ReadJournal(const QString& programFolder, QStringList& entries)
{
    JournalReader reader;
    const JournalReader::Update update = reader.Read(programFolder);
    entries = update.tail.ToStringList();
    return update.status;
}

bool ClearJournalFile(const QString& programFolder)
{
    // Emptied in place, and only when it is a regular file: never a link's target.
    const int fd = base::OpenRegularFile(JournalPath(programFolder), O_WRONLY | O_CREAT,
                                         base::ProgramFolderFileMode(programFolder));
    if (fd < 0)
        return false;
    // Not between an append's look at the journal's length and its write.
    (void)base::LockBriefly(fd);
    const bool emptied = ::ftruncate(fd, 0) == 0;
    return ::close(fd) == 0 && emptied;
}

}  // namespace teststore
