#pragma once

#include "teststore/QuestionTable.h"
#include "teststore/TestFolder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <functional>
#include <vector>

namespace teststore {

// The two data files are read in blocks and decoded as they come, so a test is never
// held twice, once as bytes and once decoded. A block may end anywhere: inside a coded
// character, at a "$" or "#", or between the CR and the LF of a line end.

// No field of data.tzv holds more characters than this: it is the most a line box of
// the editor holds (a variant, a typed answer, its points, a number of the settings),
// and a multi-line box (the question text) lays this much out within about a tenth of
// a second even as one unbroken word, where twice as much takes four times as long.
// A field beyond it, and the test with it, is too large: no window could show it.
inline constexpr qsizetype MaxFieldChars = 32767;
// A line of tst.tzv: a conclusion of as many characters after the longest range part
// the boxes give ("100-=-100-=-").
inline constexpr qsizetype MaxGradingLineChars = MaxFieldChars + 12;
// data.tzv or tst.tzv beyond this is no test the editor wrote. 32767 questions with
// every field at its bound would take some 59 GB, and more than 20 GB decoded: no
// school's computer holds that. This bound keeps a decoded test within about as many
// bytes as its file.
inline constexpr qint64 MaxTestFileBytes = qint64(1) << 30;
// tst.tzv holds the test kind and at most one line per conclusion range.
inline constexpr qsizetype MaxGradingLines = MaxRows + 1;
// A save landing while a test is read makes the reader read it all again, this many
// times at most: only someone replacing the files on purpose keeps it from a whole read.
inline constexpr int MaxTestReads = 3;

// One coded field decoded as its bytes come, so that a field may span any number of
// blocks. The decoded characters go to a scratch buffer the caller keeps.
class CodedFieldScanner {
public:
    template <bool HashEnds>
    const char* Scan(const char* p, const char* end, QChar* out);
    // The field is complete: false when it is not valid coded text.
    bool Take(const QChar* scratch, QString& out);
    void Reset();
    qsizetype Count() const { return count_; }

private:
    // Tail: a byte that is no digit was met; only a "$" after it makes the field bad.
    enum class Mode { Normal, Tail, Failed };
    unsigned value_ = 0;
    int digits_ = 0;
    qsizetype count_ = 0;
    Mode mode_ = Mode::Normal;
};

// The reading rules of data.tzv, fed block by block.
class DataFileParser {
public:
    // A field of more than `fieldChars` characters makes the file too large, and so
    // does as much coded text after the last "#" of a line.
    explicit DataFileParser(qsizetype fieldChars = MaxFieldChars) : fieldChars_(fieldChars) {}
    // False once the bytes cannot be a test (bad coded text, more than MaxRows
    // question lines, a field beyond its bound); Status() then says why and later
    // blocks are not looked at.
    bool Feed(QByteArrayView block);
    // The end of the file. Ok, and the results moved out, when the whole file is a test.
    ReadStatus Finish(QStringList& settings, QuestionTable& table);
    ReadStatus Status() const { return status_; }
    // The file's size, when known: the lists are then reserved once from the rows of
    // the first block instead of growing row by row.
    void ExpectBytes(qint64 total) { expected_ = total; }

private:
    bool CloseField();
    bool EndLine();
    void ReserveRows();

    CodedFieldScanner scanner_;
    std::vector<QChar> scratch_;
    qsizetype fieldChars_;
    QStringList settings_;
    QuestionTable table_;
    QuestionRecord record_;
    ReadStatus status_ = ReadStatus::Ok;
    int field_ = 0;           // fields closed on the current line
    bool firstLine_ = true;   // the settings line
    bool skipping_ = false;   // past field 12: nothing more of the line is decoded
    bool lineOpen_ = false;   // bytes of a line whose end has not come yet
    bool crPending_ = false;  // a CR ended the last block; an LF right after it belongs to it
    bool anyBytes_ = false;
    qint64 expected_ = 0;  // 0 once the lists are reserved, or when the size is unknown
    qint64 fed_ = 0;
};

// The reading rules of tst.tzv: every line decoded whole.
class GradingFileParser {
public:
    // A line of more than `lineChars` characters makes the file too large.
    explicit GradingFileParser(qsizetype lineChars = MaxGradingLineChars) : lineChars_(lineChars) {}
    bool Feed(QByteArrayView block);
    ReadStatus Finish(QStringList& lstTst);
    ReadStatus Status() const { return status_; }

private:
    bool EndLine();

    CodedFieldScanner scanner_;
    std::vector<QChar> scratch_;
    qsizetype lineChars_;
    QStringList lines_;
    ReadStatus status_ = ReadStatus::Ok;
    bool lineOpen_ = false;
    bool crPending_ = false;
};

// ReadTestFolder, with `betweenReads` run after data.tzv is read and before tst.tzv is:
// the moment a save can land between the two reads.
ReadStatus ReadTestFolder(const QString& folderPath, TestData& out, qsizetype blockSize,
                          const std::function<void()>& betweenReads);

}  // namespace teststore
