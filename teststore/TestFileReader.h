#pragma once

#include "teststore/QuestionTable.h"
#include "teststore/TestFolder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <vector>

namespace teststore {

// The two data files are read in blocks and decoded as they come, so a test is never
// held twice, once as bytes and once decoded. A block may end anywhere: inside a coded
// character, at a "$" or "#", or between the CR and the LF of a line end.

// data.tzv beyond this is no test the editor wrote: 32767 questions of eleven fields
// with thousands of characters each fit many times over.
inline constexpr qint64 MaxTestFileBytes = qint64(1) << 30;
// tst.tzv holds the test kind and at most one line per conclusion range.
inline constexpr qsizetype MaxGradingLines = MaxRows + 1;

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
    // False once the bytes cannot be a test (bad coded text, more than MaxRows
    // question lines); Status() then says why and later blocks are not looked at.
    bool Feed(QByteArrayView block);
    // The end of the file. Ok, and the results moved out, when the whole file is a test.
    ReadStatus Finish(QStringList& settings, QuestionTable& table);
    ReadStatus Status() const { return status_; }
    // The file's size, when known: the lists are then reserved once from the rows of
    // the first block instead of growing row by row.
    void ExpectBytes(qint64 total) { expected_ = total; }

private:
    bool closeField();
    bool endLine();
    void reserveRows();

    CodedFieldScanner scanner_;
    std::vector<QChar> scratch_;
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
    bool Feed(QByteArrayView block);
    ReadStatus Finish(QStringList& lstTst);
    ReadStatus Status() const { return status_; }

private:
    bool endLine();

    CodedFieldScanner scanner_;
    std::vector<QChar> scratch_;
    QStringList lines_;
    ReadStatus status_ = ReadStatus::Ok;
    bool lineOpen_ = false;
    bool crPending_ = false;
};

}  // namespace teststore
