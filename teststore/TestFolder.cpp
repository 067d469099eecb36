#include "teststore/TestFolder.h"

#include "teststore/CodedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace teststore {

namespace {

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

QByteArray DataFileBytes(const QStringList &settings, const QuestionTable &table)
{
    // One buffer for the whole file: a coded character takes at most five bytes.
    qsizetype chars = 0;
    for (int f = 0; f < QuestionFieldCount; ++f)
        for (const QString &value : table.List(f))
            chars += value.size() + 1;
    QByteArray out;
    out.reserve(chars * 5 + 64 * (table.RowCount() + 1));
    for (int k = 0; k < SettingsFieldCount; ++k) {
        EncodeAppend(out, Item(settings, k));
        out += '#';
    }
    out += "\r\n";
    const int rows = table.RowCount();
    for (int row = 0; row < rows; ++row) {
        for (int f = 0; f < QuestionFieldCount; ++f) {
            EncodeAppend(out, table.List(f).at(row));
            out += '#';
        }
        out += "\r\n";
    }
    return out;
}

QByteArray GradingFileBytes(const QStringList &lstTst)
{
    QByteArray out;
    for (const QString &line : lstTst) {
        EncodeAppend(out, line);
        out += "\r\n";
    }
    return out;
}

QString MediaExtension(const QString &reference)
{
    return reference.right(3).toLower();
}

MediaKind MediaKindOf(const QString &reference)
{
    const QString ext = MediaExtension(reference);
    if (ext == u"jpg" || ext == u"gif" || ext == u"bmp")
        return MediaKind::Picture;
    if (ext == u"txt")
        return MediaKind::Text;
    if (ext == u"wav" || ext == u"mp3")
        return MediaKind::Sound;
    if (ext == u"avi" || ext == u"mpg")
        return MediaKind::Video;
    return MediaKind::Other;
}

QString MediaCopyName(int row, const QString &reference)
{
    const QString number = QString::number(row + 1);
    if (MediaKindOf(reference) == MediaKind::Picture)
        return number + QStringLiteral(".pzv");
    return number + u'.' + MediaExtension(reference);
}

bool CopyFileReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFile::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFile::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool SaveReport::DataFilesWritten() const
{
    return std::none_of(problems.begin(), problems.end(), [](const SaveProblem &p) {
        return p.kind == SaveProblem::CreateFolder || p.kind == SaveProblem::WriteData
            || p.kind == SaveProblem::WriteGrading;
    });
}

SaveReport WriteTestFolder(const QString &folderPath, const TestData &test, const QString &backgroundSource)
{
    SaveReport report;
    if (!QDir().mkpath(folderPath) || !QFileInfo(folderPath).isDir()) {
        report.problems.append({SaveProblem::CreateFolder, QString(), folderPath});
        return report;
    }

    const QStringList &media = test.table.lstPict();
    for (int row = 0; row < media.size(); ++row) {
        const QString &reference = media.at(row);
        // An empty reference (only a damaged file holds one) names no file either.
        if (reference == u"0" || reference.isEmpty())
            continue;
        const QString target = folderPath + u'/' + MediaCopyName(row, reference);
        if (!CopyFileReplacing(reference, target))
            report.problems.append({SaveProblem::CopyAttachment, reference, target, row});
    }

    if (!backgroundSource.isEmpty()) {
        const QString target = folderPath + u'/' + BackgroundFileName;
        if (!CopyFileReplacing(backgroundSource, target))
            report.problems.append({SaveProblem::CopyBackground, backgroundSource, target});
    }

    const QString dataPath = folderPath + u'/' + DataFileName;
    if (!writeWhole(dataPath, DataFileBytes(test.List8, test.table)))
        report.problems.append({SaveProblem::WriteData, QString(), dataPath});
    const QString gradingPath = folderPath + u'/' + GradingFileName;
    if (!writeWhole(gradingPath, GradingFileBytes(test.lstTst)))
        report.problems.append({SaveProblem::WriteGrading, QString(), gradingPath});
    return report;
}

} // namespace teststore
