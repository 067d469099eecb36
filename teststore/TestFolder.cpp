#include "teststore/TestFolder.h"

#include "base/FolderDescriptor.h"
#include "base/RegularFileWriting.h"
#include "teststore/CodedText.h"
#include "teststore/TestFileReader.h"

#include <fcntl.h>
#include <unistd.h>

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

qint64 MaxCopyBytes(MediaKind kind)
{
    switch (kind) {
        case MediaKind::Picture:
            return MaxPictureCopyBytes;
        case MediaKind::Text:
            return MaxTextCopyBytes;
        case MediaKind::Sound:
        case MediaKind::Video:
        case MediaKind::Other:
            break;
    }
    return MaxPlayedCopyBytes;
}

bool SaveReport::DataFilesWritten() const
{
    return std::none_of(problems.begin(), problems.end(), [](const SaveProblem& p) {
        return p.kind == SaveProblem::CreateFolder || p.kind == SaveProblem::WriteData ||
               p.kind == SaveProblem::WriteGrading || p.kind == SaveProblem::QuestionTooLong ||
               p.kind == SaveProblem::GradingLineTooLong || p.kind == SaveProblem::TestTooLarge;
    });
}

namespace {

// Every question with a field longer than a reader takes, and every such line of tst.tzv.
QList<SaveProblem> UnloadableParts(const TestData& test)
{
    QList<SaveProblem> found;
    const int rows = test.table.RowCount();
    for (int row = 0; row < rows; ++row) {
        for (int f = 0; f < QuestionFieldCount; ++f) {
            if (test.table.List(f).at(row).size() > MaxFieldChars) {
                found.append({SaveProblem::QuestionTooLong, QString(), QString(), row});
                break;
            }
        }
    }
    for (qsizetype line = 0; line < test.lstTst.size(); ++line) {
        if (test.lstTst.at(line).size() > MaxGradingLineChars)
            found.append({SaveProblem::GradingLineTooLong, QString(), QString(), int(line)});
    }
    return found;
}

// A copy made and finished beside its file, or false (nothing left behind).
bool MakeCopy(base::FileReplacement& copy, int source, qint64 maxBytes)
{
    const bool made = source >= 0 && copy.CopyFrom(source, maxBytes) && copy.Finish();
    if (source >= 0)
        ::close(source);
    return made;
}

}  // namespace

SaveReport WriteTestFolder(const QString& folderPath, const TestData& test, const QString& backgroundSource,
                           const AttachmentSources& sources)
{
    SaveReport report;
    // A test that its readers would refuse is not written at all: the author keeps it on
    // screen and can shorten it, instead of saving a test that never opens again.
    report.problems = UnloadableParts(test);
    if (!report.problems.isEmpty())
        return report;
    const qsizetype slash = folderPath.lastIndexOf(u'/');
    const QString programPath = slash > 0    ? folderPath.left(slash)
                                : slash == 0 ? QStringLiteral("/")
                                             : QStringLiteral(".");
    const QString name = folderPath.mid(slash + 1);
    const base::FolderDescriptor program = base::FolderDescriptor::Open(programPath);
    bool created = false;
    const base::FolderDescriptor folder = program.CreateSubfolder(name, &created);
    if (!folder.IsOpen()) {
        report.problems.append({SaveProblem::CreateFolder, QString(), folderPath});
        return report;
    }
    const auto inFolder = [&](const QString& file) { return folderPath + u'/' + file; };

    // The rows not picked keep their copies, unless the test came from another folder.
    base::FolderDescriptor loaded;
    bool fromLoaded = false;
    if (!sources.loadedFolder.isEmpty()) {
        loaded = program.OpenSubfolder(sources.loadedFolder);
        fromLoaded = !loaded.SameFolder(folder);
    }
    const QString loadedPath = programPath + u'/' + sources.loadedFolder;

    // Every file is written beside its old one first; nothing is replaced until both
    // data files are whole, so a failed save leaves the folder as it was.
    std::vector<std::pair<base::FileReplacement, SaveProblem>> copies;
    const QStringList& media = test.table.lstPict();
    for (int row = 0; row < media.size(); ++row) {
        const QString& reference = media.at(row);
        // An empty reference (only a damaged file holds one) names no file either.
        if (reference == u"0" || reference.isEmpty())
            continue;
        const QString copyName = MediaCopyName(row, reference);
        QString source;
        int in = -1;
        if (sources.everyRowPicked || sources.picked.contains(row)) {
            source = reference;
            in = base::OpenRegularSource(AT_FDCWD, reference);
        } else if (fromLoaded) {
            source = loadedPath + u'/' + copyName;
            in = loaded.IsOpen() ? base::OpenRegularSource(loaded.Fd(), copyName) : -1;
        } else {
            continue;  // the copy in the folder stays as it is
        }
        base::FileReplacement copy(folder.Fd(), copyName, inFolder(copyName));
        SaveProblem problem{SaveProblem::CopyAttachment, source, copy.Path(), row};
        if (MakeCopy(copy, in, MaxCopyBytes(MediaKindOf(reference))))
            copies.emplace_back(std::move(copy), std::move(problem));
        else
            report.problems.append(std::move(problem));
    }

    if (!backgroundSource.isEmpty()) {
        base::FileReplacement copy(folder.Fd(), BackgroundFileName, inFolder(BackgroundFileName));
        SaveProblem problem{SaveProblem::CopyBackground, backgroundSource, copy.Path()};
        if (MakeCopy(copy, base::OpenRegularSource(AT_FDCWD, backgroundSource), MaxPictureCopyBytes))
            copies.emplace_back(std::move(copy), std::move(problem));
        else
            report.problems.append(std::move(problem));
    }

    base::FileReplacement data(folder.Fd(), DataFileName, inFolder(DataFileName));
    qint64 dataBytes = 0;
    const bool dataCoded = CodeDataFile(test.List8, test.table, [&](QByteArrayView block) {
        dataBytes += block.size();
        return dataBytes <= MaxTestFileBytes && data.Write(block);
    });
    if (dataBytes > MaxTestFileBytes)
        report.problems.append({SaveProblem::TestTooLarge, QString(), data.Path()});
    else if (!(dataCoded && data.Finish()))
        report.problems.append({SaveProblem::WriteData, QString(), data.Path()});
    base::FileReplacement grading(folder.Fd(), GradingFileName, inFolder(GradingFileName));
    const QByteArray gradingBytes = GradingFileBytes(test.lstTst);
    if (gradingBytes.size() > MaxTestFileBytes)
        report.problems.append({SaveProblem::TestTooLarge, QString(), grading.Path()});
    else if (!(grading.Write(gradingBytes) && grading.Finish()))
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
    // A rename lasts through a power cut only once the folder holding the new name is on
    // the disk, and a new folder only once the program folder is: before that the save
    // is not reported as done.
    const bool synced = folder.Sync() && (!created || program.Sync());
    if (!synced && report.DataFilesWritten())
        report.problems.append({SaveProblem::WriteData, QString(), data.Path()});
    return report;
}

SaveReport WriteTestFolder(const QString& folderPath, const TestData& test, const QString& backgroundSource)
{
    AttachmentSources every;
    every.everyRowPicked = true;
    return WriteTestFolder(folderPath, test, backgroundSource, every);
}

}  // namespace teststore
