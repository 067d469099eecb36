#include "teststore/TestFolder.h"

#include "teststore/CodedText.h"
#include "teststore/RegularFileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace teststore {

bool CodeDataFile(const QStringList& settings, const QuestionTable& table, const CodedBlocks::Sink& sink)
{
    CodedBlocks out(sink);
    for (int k = 0; k < SettingsFieldCount; ++k) {
        out.Text(Item(settings, k));
        out.Plain("#");
    }
    out.Plain("\r\n");
    const int rows = table.RowCount();
    for (int row = 0; row < rows; ++row) {
        for (int f = 0; f < QuestionFieldCount; ++f) {
            out.Text(table.List(f).at(row));
            out.Plain("#");
        }
        out.Plain("\r\n");
    }
    return out.Finish();
}

QByteArray DataFileBytes(const QStringList& settings, const QuestionTable& table)
{
    QByteArray out;
    CodeDataFile(settings, table, [&out](QByteArrayView block) {
        out.append(block);
        return true;
    });
    return out;
}

QByteArray GradingFileBytes(const QStringList& lstTst)
{
    QByteArray out;
    for (const QString& line : lstTst) {
        EncodeAppend(out, line);
        out += "\r\n";
    }
    return out;
}

QString MediaExtension(const QString& reference)
{
    return reference.right(3).toLower();
}

MediaKind MediaKindOf(const QString& reference)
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

QString MediaCopyName(int row, const QString& reference)
{
    const QString number = QString::number(row + 1);
    if (MediaKindOf(reference) == MediaKind::Picture)
        return number + QStringLiteral(".pzv");
    return number + u'.' + MediaExtension(reference);
}

bool CopyFileReplacing(const QString& source, const QString& target)
{
    FileReplacement out(target);
    return out.CopyFrom(source) && out.Finish() && out.Commit();
}

bool SaveReport::DataFilesWritten() const
{
    return std::none_of(problems.begin(), problems.end(), [](const SaveProblem& p) {
        return p.kind == SaveProblem::CreateFolder || p.kind == SaveProblem::WriteData ||
               p.kind == SaveProblem::WriteGrading;
    });
}

SaveReport WriteTestFolder(const QString& folderPath, const TestData& test, const QString& backgroundSource)
{
    SaveReport report;
    if (!QDir().mkpath(folderPath) || !QFileInfo(folderPath).isDir()) {
        report.problems.append({SaveProblem::CreateFolder, QString(), folderPath});
        return report;
    }

    // Every file is written beside its old one first; nothing is replaced until both
    // data files are whole, so a failed save leaves the folder as it was.
    std::vector<std::pair<FileReplacement, SaveProblem>> copies;
    const QStringList& media = test.table.lstPict();
    for (int row = 0; row < media.size(); ++row) {
        const QString& reference = media.at(row);
        // An empty reference (only a damaged file holds one) names no file either.
        if (reference == u"0" || reference.isEmpty())
            continue;
        FileReplacement copy(folderPath + u'/' + MediaCopyName(row, reference));
        SaveProblem problem{SaveProblem::CopyAttachment, reference, copy.Path(), row};
        if (copy.CopyFrom(reference) && copy.Finish())
            copies.emplace_back(std::move(copy), std::move(problem));
        else
            report.problems.append(std::move(problem));
    }

    if (!backgroundSource.isEmpty()) {
        FileReplacement copy(folderPath + u'/' + BackgroundFileName);
        SaveProblem problem{SaveProblem::CopyBackground, backgroundSource, copy.Path()};
        if (copy.CopyFrom(backgroundSource) && copy.Finish())
            copies.emplace_back(std::move(copy), std::move(problem));
        else
            report.problems.append(std::move(problem));
    }

    FileReplacement data(folderPath + u'/' + DataFileName);
    if (!(CodeDataFile(test.List8, test.table, [&data](QByteArrayView block) { return data.Write(block); }) &&
          data.Finish()))
        report.problems.append({SaveProblem::WriteData, QString(), data.Path()});
    FileReplacement grading(folderPath + u'/' + GradingFileName);
    if (!(grading.Write(GradingFileBytes(test.lstTst)) && grading.Finish()))
        report.problems.append({SaveProblem::WriteGrading, QString(), grading.Path()});
    if (!report.DataFilesWritten())
        return report;  // every new file is dropped with its FileReplacement

    for (auto& [copy, problem] : copies) {
        report.folderUnchanged = false;
        if (!copy.Commit())
            report.problems.append(std::move(problem));
    }
    // tst.tzv first: until data.tzv follows, a reader finds the old questions with the
    // new grading lines, never new questions graded by old lines; and a new test has no
    // data.tzv, so it cannot be loaded at all, until both are in place.
    report.folderUnchanged = false;
    if (!grading.Commit())
        report.problems.append({SaveProblem::WriteGrading, QString(), grading.Path()});
    if (!data.Commit())
        report.problems.append({SaveProblem::WriteData, QString(), data.Path()});
    return report;
}

}  // namespace teststore
