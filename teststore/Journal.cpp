#include "teststore/Journal.h"

#include "teststore/Cp1251.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace teststore {

QString JournalPath(const QString &programFolder)
{
    return programFolder + u'/' + JournalFileName;
}

QString DateLine(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    return QStringLiteral("Дата ") + two(d.month()) + u'-' + two(d.day()) + u'-'
        + QString::number(d.year()).rightJustified(4, u'0') + QStringLiteral(". Время ") + two(t.hour()) + u':'
        + two(t.minute()) + u':' + two(t.second()) + u'.';
}

QString MinutesSeconds(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    return QString::number(seconds / 60) + u':' + QString::number(seconds % 60).rightJustified(2, u'0');
}

namespace {

QStringList actionRecord(const QString &line, const QDateTime &when)
{
    return {line, DateLine(when), SeparatorLine};
}

} // namespace

QStringList RunStartRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь ") + testee + QStringLiteral(" начал тестирование"), when);
}

QStringList RestoreRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь восстановил тестирование ") + testee, when);
}

QStringList RestoreRefusedRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь отказался от восстановления тестирования ") + testee, when);
}

QStringList ExitRecord(const QString &testee, const QDateTime &when)
{
    return actionRecord(QStringLiteral("Пользователь ") + testee + QStringLiteral(" вышел из тестирования"), when);
}

QStringList ResultRecord(const QString &testName, const QString &testee, const QString &resultText,
                         const QString &bonusText, int elapsedSeconds, const QDateTime &when)
{
    return {testName,
            testee,
            resultText,
            bonusText.isEmpty() ? QStringLiteral("Бонус за быстрое прохождение отключен") : bonusText,
            QStringLiteral("Время прохождения теста: ") + MinutesSeconds(elapsedSeconds),
            DateLine(when),
            SeparatorLine};
}

bool AppendRecord(const QString &programFolder, const QStringList &lines)
{
    QByteArray bytes;
    for (QString line : lines) {
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes += ToCp1251(line);
        bytes += "\r\n";
    }
    QFile f(JournalPath(programFolder));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const bool written = f.write(bytes) == bytes.size();
    f.close();
    return written && f.error() == QFile::NoError;
}

namespace {

// The bytes that end an entry.
struct EntryEnds {
    bool is[256] = {};
    constexpr EntryEnds()
    {
        is[static_cast<unsigned char>(',')] = true;
        is[static_cast<unsigned char>('\r')] = true;
        is[static_cast<unsigned char>('\n')] = true;
    }
};
constexpr EntryEnds entryEnds;

// How many of the journal's last complete bytes a later read compares, to tell an
// appended journal from one that was rewritten to at least the same length.
constexpr qint64 CheckBytes = 4096;

} // namespace

void JournalSplitter::addEntry(QByteArrayView piece, QStringList &entries)
{
    const char *b = piece.data();
    const char *e = b + piece.size();
    while (b < e && (*b == ' ' || *b == '\t'))
        ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
    entries.append(FromCp1251(QByteArrayView(b, e - b)));
    ++emitted_;
}

void JournalSplitter::Feed(QByteArrayView block, QStringList &entries)
{
    const char *const base = block.data();
    const char *p = base;
    const char *const end = p + block.size();
    while (p < end) {
        if (crPending_) {
            crPending_ = false;
            if (*p == '\n') {
                ++p;
                lineStart_ = fed_ + (p - base);
                continue;
            }
        }
        const char *q = p;
        while (q < end && !entryEnds.is[static_cast<unsigned char>(*q)])
            ++q;
        if (q == end) {
            partial_.append(p, end - p);
            lineOpen_ = true;
            break;
        }
        if (partial_.isEmpty()) {
            addEntry(QByteArrayView(p, q - p), entries);
        } else {
            partial_.append(p, q - p);
            addEntry(partial_, entries);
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

void JournalSplitter::Finish(QStringList &entries)
{
    if (lineOpen_) {
        addEntry(partial_, entries);
        partial_.clear();
        lineOpen_ = false;
    }
}

QStringList JournalEntries(QByteArrayView bytes)
{
    QStringList entries;
    JournalSplitter splitter;
    splitter.Feed(bytes, entries);
    splitter.Finish(entries);
    return entries;
}

void JournalReader::Forget()
{
    known_ = false;
    complete_ = 0;
    completeEntries_ = 0;
    crPending_ = false;
    check_.clear();
}

JournalReader::Update JournalReader::Read(const QString &programFolder)
{
    Update update;
    RegularFileReader file;
    const OpenResult opened = file.Open(JournalPath(programFolder), MaxJournalBytes);
    if (opened != OpenResult::Ok) {
        Forget();
        update.status = opened == OpenResult::Missing ? JournalRead::Missing : JournalRead::Unreadable;
        return update;
    }

    // Only what was appended is new when this is the file read before, no shorter,
    // and still holding the bytes read last at their place.
    bool appended = known_ && file.Device() == device_ && file.Inode() == inode_ && file.Size() >= complete_;
    if (appended && !check_.isEmpty()) {
        QByteArray now(check_.size(), Qt::Uninitialized);
        appended = file.Seek(complete_ - check_.size()) && file.Read(now.data(), now.size()) == now.size()
                   && now == check_;
    }
    if (!appended)
        Forget();

    const qint64 start = complete_;
    JournalSplitter splitter(crPending_);
    const bool read = file.Seek(start) && file.ForEachBlock(blockSize_, [&](QByteArrayView block) {
        splitter.Feed(block, update.tail);
        return true;
    });
    if (!read) {
        Forget();
        update.tail.clear();
        update.status = JournalRead::Unreadable;
        return update;
    }
    splitter.Finish(update.tail);
    update.status = JournalRead::Ok;
    update.keep = completeEntries_;
    update.whole = !appended;

    known_ = true;
    device_ = file.Device();
    inode_ = file.Inode();
    complete_ = start + splitter.CompleteBytes();
    completeEntries_ += splitter.CompleteEntries();
    crPending_ = splitter.EndsInCr();
    const qint64 check = std::min(complete_, CheckBytes);
    check_.resize(check);
    if (check > 0 && !(file.Seek(complete_ - check) && file.Read(check_.data(), check) == check))
        Forget(); // the next read takes it whole
    return update;
}

JournalRead ReadJournal(const QString &programFolder, QStringList &entries)
{
    JournalReader reader;
    JournalReader::Update update = reader.Read(programFolder);
    entries = std::move(update.tail);
    return update.status;
}

bool ClearJournalFile(const QString &programFolder)
{
    QFile f(JournalPath(programFolder));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace teststore
