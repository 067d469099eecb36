#pragma once

#include "base/RegularFileReader.h"
#include "teststore/CodedText.h"
#include "teststore/QuestionTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace teststore {

// File names inside a test folder.
inline const QString DataFileName = QStringLiteral("data.tzv");
inline const QString GradingFileName = QStringLiteral("tst.tzv");
inline const QString BackgroundFileName = QStringLiteral("bck.pzv");

// Items of the settings line (the window's List8).
enum SettingsField {
    QuestionCount = 0,
    VariantCount,
    CrashProtection,
    QuestionShuffle,
    TimeLimit,
    FastCompletionBonus,
    PlainLook,
    WrongAnswerReport,
    TestKindTag,
    SettingsFieldCount
};

// Everything the two data files of a test hold.
struct TestData {
    QStringList List8;    // the settings line, one item per field
    QuestionTable table;  // one row per question line
    QStringList lstTst;   // the lines of tst.tzv: item 0 the test kind, then the grading lines

    bool operator==(const TestData&) const = default;
};

enum class ReadStatus {
    Ok,
    DataUnreadable,  // data.tzv missing, not a regular file, or not readable; or the folder is a link
    DataEmpty,       // data.tzv without any line
    DataBadCode,     // a field of data.tzv is not valid coded text
    DataTooLarge,    // more question lines or bytes than a test can hold, or a field beyond its bound
    TstUnreadable,   // tst.tzv missing, not a regular file, or not readable
    TstBadCode,      // a line of tst.tzv is not valid coded text
    TstTooLarge,     // more lines or bytes than a test can hold, or a line beyond its bound
    DataChanging,    // data.tzv was replaced while the test was read, every time it was read
};

// Reads data.tzv and tst.tzv of the folder, in blocks of blockSize bytes; a link in the
// folder's place is no test, and a save landing meanwhile makes it read both again. On
// failure `out` is left untouched, so a caller never holds a half-read test.
ReadStatus ReadTestFolder(const QString& folderPath, TestData& out, qsizetype blockSize = base::DefaultBlockSize);

// The same rules on bytes already in memory.
ReadStatus ParseDataFile(QByteArrayView bytes, QStringList& settings, QuestionTable& table);
ReadStatus ParseGradingFile(QByteArrayView bytes, QStringList& lstTst);

// The bytes a save writes.
QByteArray DataFileBytes(const QStringList& settings, const QuestionTable& table);
// The bytes of data.tzv handed to `sink` block by block; false when it refused one.
bool CodeDataFile(const QStringList& settings, const QuestionTable& table, const CodedBlocks::Sink& sink);
QByteArray GradingFileBytes(const QStringList& lstTst);

// Kind of an attachment, from the last three characters of its reference.
enum class MediaKind { Picture, Text, Sound, Video, Other };
MediaKind MediaKindOf(const QString& reference);
// The last three characters of a reference in lower case.
QString MediaExtension(const QString& reference);
// The name of the copy of row `row`'s attachment (row 0 is question 1): "n.pzv" for
// pictures ("jpg", "gif", "bmp" in any case), else "n." + the last three characters.
QString MediaCopyName(int row, const QString& reference);

// The largest copy a save makes of an attachment of each kind: no more than the run
// display reads of a picture (forms/Image.h MaxPictureFileBytes) or a text
// (forms/TextViewer.h MaxTextFileBytes). A sound or a video is streamed by the player,
// which holds no bound of its own: 1 GiB, a long film at a school's quality, which a
// save still copies in seconds. Any other kind is shown by no reader and gets that bound
// too. A source above its bound is not copied.
inline constexpr qint64 MaxPictureCopyBytes = qint64(64) << 20;
inline constexpr qint64 MaxTextCopyBytes = qint64(16) << 20;
inline constexpr qint64 MaxPlayedCopyBytes = qint64(1) << 30;
qint64 MaxCopyBytes(MediaKind kind);

// Where a save takes the copy of each attachment from. A reference is only a path that
// data.tzv holds, and every testee may write data.tzv: a save copies from it only when
// the author picked that very file while editing the test this time. Every other copy
// is the one the test folder already holds.
struct AttachmentSources {
    // The rows (0 is question 1) whose attachment the author picked this time, with the
    // media picker or in the wizard: copied from the file the reference names.
    QSet<int> picked;
    // Every row counts as picked (a test whose references were all picked just now).
    bool everyRowPicked = false;
    // The name of the test folder, in the same program folder, that the test was loaded
    // from; empty for a new test. Saved into another folder (a changed name), the test
    // takes the copies of the rows not picked from there, under the same rules.
    QString loadedFolder;
};

// What went wrong in a save; every failure is reported, none stops the others except
// a folder that could not be created.
struct SaveProblem {
    enum Kind {
        CreateFolder,
        CopyAttachment,
        CopyBackground,
        WriteData,
        WriteGrading,
        // The test would not load again, so nothing is written: a field of question `row`
        // longer than MaxFieldChars, line `row` of tst.tzv longer than MaxGradingLineChars,
        // or a data file larger than MaxTestFileBytes.
        QuestionTooLong,
        GradingLineTooLong,
        TestTooLarge,
    };
    Kind kind;
    QString source;  // the file that was to be copied (copies only)
    QString target;  // the file or folder that was to be written
    int row = -1;    // the question row (attachments, QuestionTooLong), the line (GradingLineTooLong)
};

struct SaveReport {
    QList<SaveProblem> problems;
    // True while the save has replaced no file of the folder: a save whose data files
    // could not both be written replaces none.
    bool folderUnchanged = true;
    bool Ok() const { return problems.isEmpty(); }
    // False when data.tzv or tst.tzv was not written: the test on screen is then the
    // only whole copy and must not be discarded.
    bool DataFilesWritten() const;
};

// Writes a test into its folder `folderPath`, the program folder, "/", the test's name:
// creates the folder when nothing stands at the name or reuses it, and refuses anything
// else there (a link to a folder elsewhere is no test folder: CreateFolder). Every file
// is written relative to the folder opened once, so a swap of the name for a link
// meanwhile cannot send a file elsewhere. Copies every attachment (reference other than
// "0" and not empty) that `sources` says to copy under its MediaCopyName, copies
// `backgroundSource` to bck.pzv when it is not empty, and writes data.tzv and tst.tzv. A
// copy is made only of a regular file (never through a link, never of a FIFO or device)
// of at most MaxCopyBytes of its kind, as large as it was when the copy began. Every
// file is written completely beside the old one first; only when both data files are
// whole are the copies, then tst.tzv, then data.tzv put in place (a copy that could not
// be made is left out and reported), and the folder (with the program folder, when the
// save created the test folder) is synced before the save counts as done. A link in a
// file's place is replaced, never written through. A save never deletes a file.
SaveReport WriteTestFolder(const QString& folderPath, const TestData& test, const QString& backgroundSource,
                           const AttachmentSources& sources);
// The same with every row picked.
SaveReport WriteTestFolder(const QString& folderPath, const TestData& test, const QString& backgroundSource);

}  // namespace teststore
