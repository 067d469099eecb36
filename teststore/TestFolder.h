#pragma once

#include "teststore/CodedText.h"
#include "teststore/QuestionTable.h"
#include "teststore/RegularFileReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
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
ReadStatus ReadTestFolder(const QString& folderPath, TestData& out, qsizetype blockSize = DefaultBlockSize);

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

// What went wrong in a save; every failure is reported, none stops the others except
// a folder that could not be created.
struct SaveProblem {
    enum Kind { CreateFolder, CopyAttachment, CopyBackground, WriteData, WriteGrading };
    Kind kind;
    QString source;  // the file that was to be copied (copies only)
    QString target;  // the file or folder that was to be written
    int row = -1;    // the question row (attachments only)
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

// Writes a test into its folder: creates or reuses the folder, copies every attachment
// (reference other than "0" and not empty) under its MediaCopyName, copies `backgroundSource` to
// bck.pzv when it is not empty, and writes data.tzv and tst.tzv. Every file is written
// completely beside the old one first; only when both data files are whole are the
// copies, then tst.tzv, then data.tzv put in place (a copy that could not be made is
// left out and reported). A link in a file's place is replaced, never written through.
// A save never deletes a file.
SaveReport WriteTestFolder(const QString& folderPath, const TestData& test, const QString& backgroundSource);

// Copies one regular file, replacing the target atomically (a link at the target is
// replaced, not followed).
bool CopyFileReplacing(const QString& source, const QString& target);

}  // namespace teststore
