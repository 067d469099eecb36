#include "run/core/RecoveryFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>

#include "base/Numbers.h"
#include "base/RegularFileReader.h"
#include "base/RegularFileWriting.h"
#include "teststore/Cp1251.h"

namespace run {

QString RecoveryFilePath(const QString& programFolder)
{
    return programFolder + u'/' + RecoveryFileName;
}

bool RecoveryFileExists(const QString& programFolder)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(RecoveryFilePath(programFolder)).constData(), &st) != 0)
        return false;
    return !S_ISREG(st.st_mode) || st.st_size > 0;
}

RemoveResult RemoveRecoveryFile(const QString& programFolder)
{
    const QString path = RecoveryFilePath(programFolder);
    if (!RecoveryFileExists(programFolder))
        return RemoveResult::Missing;
    // unlink takes a link away, never what it points to.
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return RemoveResult::Removed;
    // In a sticky folder another account's file stays; emptied, it offers nothing.
    if ((errno == EPERM || errno == EACCES) && base::IsOtherAccountsFile(path) && base::RewriteFileInPlace(path, {}))
        return RemoveResult::Removed;
    return RemoveResult::Failed;
}

QString RecoveryDateLine(const QDate& date)
{
    const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    return QStringLiteral("Дата ") + two(date.month()) + u'-' + two(date.day()) + u'-' +
           QString::number(date.year()).rightJustified(4, u'0') + u'.';
}

QByteArray RecoveryFileBytes(const RecoveryState& state)
{
    QByteArray bytes;
    const auto line = [&bytes](QString text) {
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes += teststore::ToCp1251(text);
        bytes += "\r\n";
    };
    line(state.testName);
    line(state.testee);
    line(state.dateLine);
    line(state.score);
    line(state.answered);
    line(state.remaining);
    for (const QString& item : state.shuffle)
        line(item);
    return bytes;
}

bool SaveRecoveryFile(const QString& programFolder, const RecoveryState& state)
{
    // Replaced as a whole beside the old file: a failure or a crash in the middle leaves
    // the previous one, and a link in the file's place is replaced, never written through.
    const QString path = RecoveryFilePath(programFolder);
    const QByteArray bytes = RecoveryFileBytes(state);
    base::FileReplacement file(path);
    file.SetMode(base::ProgramFolderFileMode(programFolder));
    if (file.Write(bytes) && file.Finish() && file.Commit())
        return true;
    // A sticky folder keeps another account's file from being renamed over.
    const int refused = file.CommitError();
    return (refused == EPERM || refused == EACCES) && base::IsOtherAccountsFile(path) &&
           base::RewriteFileInPlace(path, bytes);
}

QStringList RecoveryFileLines(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end + 1 < bytes.size() && !(bytes[end] == '\r' && bytes[end + 1] == '\n'))
            ++end;
        if (end + 1 >= bytes.size()) {
            // The last piece has no CR LF.
            lines.append(teststore::FromCp1251(bytes.sliced(start)));
            break;
        }
        lines.append(teststore::FromCp1251(bytes.sliced(start, end - start)));
        start = end + 2;
    }
    return lines;
}

RecoveryRead ReadRecoveryFile(const QString& programFolder, QStringList& lines)
{
    // A link, FIFO or device in the file's place, or a file far larger than any run
    // writes, is no recovery file: it is never followed, waited on or read whole.
    QByteArray bytes;
    switch (base::ReadRegularFile(RecoveryFilePath(programFolder), MaxRecoveryFileBytes, bytes)) {
        case base::OpenResult::Ok:
            lines = RecoveryFileLines(bytes);
            return RecoveryRead::Ok;
        case base::OpenResult::Missing:
            return RecoveryRead::Missing;
        default:
            return RecoveryRead::Unreadable;
    }
}

namespace {

std::optional<double> WholeNumber(const QString& text)
{
    const std::optional<double> v = base::ToNumber(text);
    if (!v || !std::isfinite(*v) || *v != std::trunc(*v))
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<int> ResumeRow(const QString& text, int rowCount)
{
    const std::optional<double> v = WholeNumber(text);
    if (!v || *v < 0 || *v > rowCount)
        return std::nullopt;
    return int(*v);
}

std::optional<std::int16_t> RestoredScore(const QString& text)
{
    const std::optional<double> v = WholeNumber(text);
    if (!v || *v < -32768 || *v > 32767)
        return std::nullopt;
    return std::int16_t(*v);
}

bool ShuffleRecordFits(const QStringList& record, int rowCount)
{
    if (record.size() != rowCount)
        return false;
    for (int s = 0; s < rowCount; ++s) {
        const QString& item = record.at(s);
        if (item.isEmpty() || item.size() > 5)
            return false;
        int k = 0;
        for (QChar c : item) {
            if (c < u'0' || c > u'9')
                return false;
            k = k * 10 + (c.unicode() - u'0');
        }
        if (k > rowCount - 1 - s)
            return false;
    }
    return true;
}

}  // namespace run
