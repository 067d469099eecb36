#include "teststore/TestFileReader.h"

#include "base/RegularFileReader.h"
#include "teststore/CodedText.h"
#include "teststore/Cp1251.h"

#include <QScopeGuard>
#include <QtAlgorithms>
#include <QtEndian>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace teststore {

namespace {

// Room for what one block can add to a field: at most one character per byte (a block
// may hold nothing but the "$" of a token begun in the block before).
void EnsureRoom(std::vector<QChar>& scratch, qsizetype needed)
{
    if (qsizetype(scratch.size()) < needed)
        scratch.resize(std::size_t(needed));
}

}  // namespace

namespace {

// The character of every value four digits can write, NoChar where it is no code: one
// look-up per token in the hot loop below, with no bound to check first.
constexpr char16_t NoChar = 0xFFFF;  // no code page character decodes to it

const char16_t* TokenChars()
{
    static const std::vector<char16_t> table = [] {
        const short* codes = TokenCodes();
        const QChar* chars = Cp1251Table();
        std::vector<char16_t> t(10000, NoChar);
        for (unsigned i = 0; i <= TokenLimit; ++i) {
            if (codes[i] >= 0)
                t[i] = chars[codes[i]].unicode();
            Q_ASSERT(codes[i] < 0 || t[i] != NoChar);
        }
        return t;
    }();
    return table.data();
}

// Decodes the whole tokens from p on, sixty-four bytes at a time: every "$" in the window
// closes a token of the digits before it. Stops before the first token that is not one
// to four digits and "$", or a byte that is neither, and returns where it stopped.
const char* ScanWholeTokens(const char* p, const char* end, QChar* out, qsizetype& n)
{
    const char16_t* tokens = TokenChars();
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const __m128i dollarBytes = _mm_set1_epi8('$');
    const __m128i zeroBytes = _mm_set1_epi8('0');
    const __m128i nineBytes = _mm_set1_epi8(9);
    const auto masks = [&](const char* at, unsigned& dollars, unsigned& digits) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        dollars = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dollarBytes)));
        const __m128i d = _mm_sub_epi8(v, zeroBytes);
        digits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, nineBytes), d)));
    };
    qsizetype k = n;
    const char* token = p;  // where the token being read begins
    // Decodes the tokens the "$"s in `closing` end (bits counted from `base`); false at
    // the first that is not one to four digits and a character's code.
    const auto decode = [&](const char* base, auto closing) {
        while (closing) {
            const char* at = base + qCountTrailingZeroBits(closing);
            const auto length = unsigned(at - token);
            if (length - 1u > 3u)
                return false;
            quint32 x;
            std::memcpy(&x, token, 4);
            // The digits moved to the top of four bytes, then joined in pairs.
            quint32 y = (x & 0x0F0F0F0Fu) << (8 * (4 - length));
            y = (y * 10u + (y >> 8)) & 0x00FF00FFu;
            const char16_t c = tokens[(y * 100u + (y >> 16)) & 0xFFFFu];
            if (c == NoChar)
                return false;
            out[k++] = QChar(c);
            token = at + 1;
            closing &= closing - 1;
        }
        return true;
    };
    // Four bytes are read from each token's start, so a window stays clear of the end.
    // Most fields are short (the variants, the key, the type, the points): one sixteen
    // bytes' look is enough for them.
    if (end - p >= 20) {
        unsigned dollars, digits;
        masks(p, dollars, digits);
        if (const unsigned other = ~(dollars | digits) & 0xFFFFu) {
            decode(p, dollars & ((1u << qCountTrailingZeroBits(other)) - 1u));
            n = k;
            return token;
        }
    }
    // The windows follow each other at a fixed stride, so the next one is looked at
    // while the tokens of this one are still being decoded; a token may begin in one
    // window and end in the next.
    while (end - p >= 68) {
        unsigned d0, g0, d1, g1, d2, g2, d3, g3;
        masks(p, d0, g0);
        masks(p + 16, d1, g1);
        masks(p + 32, d2, g2);
        masks(p + 48, d3, g3);
        const quint64 dollars = (quint64(d0 | (d1 << 16))) | (quint64(d2 | (d3 << 16)) << 32);
        const quint64 digits = (quint64(g0 | (g1 << 16))) | (quint64(g2 | (g3 << 16)) << 32);
        const quint64 other = ~(dollars | digits);
        // Only the tokens before the first byte that is neither digit nor "$".
        if (!decode(p, other ? dollars & ((quint64(1) << qCountTrailingZeroBits(other)) - 1u) : dollars) || other)
            break;
        p += 64;
    }
    n = k;
    return token;
#else
    Q_UNUSED(end);
    Q_UNUSED(out);
    Q_UNUSED(n);
    Q_UNUSED(tokens);
#endif
    return p;
}

}  // namespace

// Decodes the coded bytes from p on until a byte that ends the field ("#" when HashEnds,
// CR, LF) or the end of the block; returns where it stopped. The rules of DecodeText,
// kept across blocks: a malformed token fails the field only when a "$" closes it, since
// what follows the last "$" of a field is never examined.
template <bool HashEnds>
const char* CodedFieldScanner::Scan(const char* p, const char* end, QChar* out)
{
    unsigned value = value_;
    int digits = digits_;
    qsizetype n = count_;
    Mode mode = mode_;
    while (p < end) {
        // Many bytes at a time while whole tokens of one to four digits and "$" come,
        // which is all a writer writes; anything else goes the byte-wise way below.
        if (mode == Mode::Normal && digits == 0) {
            p = ScanWholeTokens(p, end, out, n);
            if (p == end)
                break;
        }
        const auto c = static_cast<unsigned char>(*p);
        const unsigned d = unsigned(c) - unsigned('0');
        if (d < 10u) {
            value = value * 10u + d;  // may wrap after many digits; six or more fail anyway
            ++digits;
            ++p;
            continue;
        }
        if (c == '$') {
            if (mode == Mode::Normal) {
                const short code = digits > 0 && digits <= 5 && value <= TokenLimit ? TokenCodes()[value] : short(-1);
                if (code < 0)
                    mode = Mode::Failed;
                else
                    out[n++] = Cp1251Table()[code];
            } else if (mode == Mode::Tail) {
                mode = Mode::Failed;
            }
            value = 0;
            digits = 0;
            ++p;
            continue;
        }
        if (c == '\r' || c == '\n' || (HashEnds && c == '#'))
            break;
        // Not a digit: harmless unless a "$" follows within the field.
        if (mode == Mode::Normal)
            mode = Mode::Tail;
        ++p;
    }
    value_ = value;
    digits_ = digits;
    count_ = n;
    mode_ = mode;
    return p;
}

bool CodedFieldScanner::Take(const QChar* scratch, QString& out)
{
    const bool ok = mode_ != Mode::Failed;
    if (ok)
        out = QString(scratch, count_);
    Reset();
    return ok;
}

void CodedFieldScanner::Reset()
{
    value_ = 0;
    digits_ = 0;
    count_ = 0;
    mode_ = Mode::Normal;
}

// ---- data.tzv ---------------------------------------------------------------------------

bool DataFileParser::Feed(QByteArrayView block)
{
    if (status_ != ReadStatus::Ok)
        return false;
    if (block.isEmpty())
        return true;
    anyBytes_ = true;
    EnsureRoom(scratch_, scanner_.Count() + block.size() + 1);
    const char* p = block.data();
    const char* const end = p + block.size();
    while (p < end) {
        if (crPending_) {
            crPending_ = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        if (skipping_) {
            while (p < end && *p != '\r' && *p != '\n')
                ++p;
            if (p == end)
                break;
        } else {
            const char* stop = scanner_.Scan<true>(p, end, scratch_.data());
            if (stop != p)
                lineOpen_ = true;
            p = stop;
            // Checked once a field or a block, so that the scratch never holds more than
            // the bound and a block, and a giant field fails in its first block. Coded
            // text after the last "#" of a line is no field, but nothing writes that
            // much of it either: it fails alike, without reading on to the line's end.
            if (scanner_.Count() > fieldChars_) {
                status_ = ReadStatus::DataTooLarge;
                return false;
            }
            if (p == end)
                break;
            if (*p == '#') {
                ++p;
                lineOpen_ = true;
                if (!CloseField())
                    return false;
                continue;
            }
        }
        // A line end: CR LF, a lone CR or a lone LF.
        crPending_ = *p == '\r';
        ++p;
        if (!EndLine())
            return false;
    }
    fed_ += block.size();
    if (expected_ > 0 && fed_ < expected_)
        ReserveRows();
    return true;
}

void DataFileParser::ReserveRows()
{
    const qint64 rows = table_.RowCount();
    if (rows == 0)
        return;  // no whole row yet: try again after the next block
    // An eighth more than the rows so far promise, so that rows a little longer at the
    // start do not make the lists grow once more at the end.
    const qint64 estimate = rows * expected_ / std::max<qint64>(fed_, 1);
    table_.Reserve(int(std::min<qint64>(MaxRows, estimate + estimate / 8 + 16)));
    expected_ = 0;
}

bool DataFileParser::CloseField()
{
    QString value;
    if (!scanner_.Take(scratch_.data(), value)) {
        status_ = ReadStatus::DataBadCode;
        return false;
    }
    if (firstLine_) {
        settings_.append(std::move(value));
        return true;
    }
    if (field_ < QuestionFieldCount)
        record_[field_] = std::move(value);
    // Field 12 is decoded, so it must be valid, and dropped; later ones are not looked at.
    if (++field_ == 12)
        skipping_ = true;
    return true;
}

bool DataFileParser::EndLine()
{
    // What follows the last "#" of a line is no field.
    scanner_.Reset();
    field_ = 0;
    skipping_ = false;
    lineOpen_ = false;
    if (firstLine_) {
        // Line 1 would add a row of empty values that the reading rules then remove.
        firstLine_ = false;
        return true;
    }
    if (table_.RowCount() >= MaxRows) {
        status_ = ReadStatus::DataTooLarge;
        return false;
    }
    table_.AppendRow(std::move(record_));
    return true;
}

ReadStatus DataFileParser::Finish(QStringList& settings, QuestionTable& table)
{
    if (status_ != ReadStatus::Ok)
        return status_;
    if (!anyBytes_)
        return status_ = ReadStatus::DataEmpty;
    // A last line without a line end still counts.
    if (lineOpen_ && !EndLine())
        return status_;
    settings = std::move(settings_);
    table = std::move(table_);
    return ReadStatus::Ok;
}

// ---- tst.tzv ----------------------------------------------------------------------------

bool GradingFileParser::Feed(QByteArrayView block)
{
    if (status_ != ReadStatus::Ok)
        return false;
    EnsureRoom(scratch_, scanner_.Count() + block.size() + 1);
    const char* p = block.data();
    const char* const end = p + block.size();
    while (p < end) {
        if (crPending_) {
            crPending_ = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        // "#" means nothing here: the whole line is one coded text.
        const char* stop = scanner_.Scan<false>(p, end, scratch_.data());
        if (stop != p)
            lineOpen_ = true;
        p = stop;
        if (scanner_.Count() > lineChars_) {
            status_ = ReadStatus::TstTooLarge;
            return false;
        }
        if (p == end)
            break;
        crPending_ = *p == '\r';
        ++p;
        if (!EndLine())
            return false;
    }
    return true;
}

bool GradingFileParser::EndLine()
{
    lineOpen_ = false;
    QString value;
    if (!scanner_.Take(scratch_.data(), value)) {
        status_ = ReadStatus::TstBadCode;
        return false;
    }
    if (lines_.size() >= MaxGradingLines) {
        status_ = ReadStatus::TstTooLarge;
        return false;
    }
    lines_.append(std::move(value));
    return true;
}

ReadStatus GradingFileParser::Finish(QStringList& lstTst)
{
    if (status_ != ReadStatus::Ok)
        return status_;
    if (lineOpen_ && !EndLine())
        return status_;
    lstTst = std::move(lines_);
    return ReadStatus::Ok;
}

// ---- the folder -------------------------------------------------------------------------

ReadStatus ParseDataFile(QByteArrayView bytes, QStringList& settings, QuestionTable& table)
{
    DataFileParser parser;
    parser.Feed(bytes);
    return parser.Finish(settings, table);
}

ReadStatus ParseGradingFile(QByteArrayView bytes, QStringList& lstTst)
{
    GradingFileParser parser;
    parser.Feed(bytes);
    return parser.Finish(lstTst);
}

namespace {

// Feeds the file `name` of the folder to the parser block by block. Ok, or the status
// the failure gives.
template <typename Parser>
ReadStatus FeedFile(int folder, const QString& name, qsizetype blockSize, Parser& parser, base::RegularFileReader& file,
                    ReadStatus unreadable, ReadStatus tooLarge)
{
    const base::OpenResult opened = file.OpenAt(folder, name, MaxTestFileBytes);
    if (opened == base::OpenResult::TooLarge)
        return tooLarge;
    if (opened != base::OpenResult::Ok)
        return unreadable;
    if constexpr (requires { parser.ExpectBytes(qint64()); })
        parser.ExpectBytes(file.Size());
    if (!file.ForEachBlock(blockSize, [&parser](QByteArrayView block) { return parser.Feed(block); })) {
        if (parser.Status() != ReadStatus::Ok)
            return parser.Status();
        return file.Error() == base::OpenResult::TooLarge ? tooLarge : unreadable;
    }
    return ReadStatus::Ok;
}

// Reads both files of the open folder once. `changed` tells whether data.tzv was
// replaced or written while they were read. It stays open until then, so that no file
// made meanwhile can take over its inode number.
ReadStatus ReadOnce(int folder, qsizetype blockSize, const std::function<void()>& betweenReads, TestData& test,
                    bool& changed)
{
    base::RegularFileReader file;
    DataFileParser data;
    if (ReadStatus s =
            FeedFile(folder, DataFileName, blockSize, data, file, ReadStatus::DataUnreadable, ReadStatus::DataTooLarge);
        s != ReadStatus::Ok)
        return s;
    if (ReadStatus s = data.Finish(test.List8, test.table); s != ReadStatus::Ok)
        return s;
    if (betweenReads)
        betweenReads();
    GradingFileParser grading;
    base::RegularFileReader gradingFile;
    if (ReadStatus s = FeedFile(folder, GradingFileName, blockSize, grading, gradingFile, ReadStatus::TstUnreadable,
                                ReadStatus::TstTooLarge);
        s != ReadStatus::Ok)
        return s;
    if (ReadStatus s = grading.Finish(test.lstTst); s != ReadStatus::Ok)
        return s;
    // A save replaces tst.tzv, then data.tzv. When data.tzv is no longer the file read,
    // a save landed after it was read, and the grading lines may be the new test's:
    // the old questions would be graded as another test.
    changed = !file.UnchangedAt(folder, DataFileName);
    return ReadStatus::Ok;
}

}  // namespace

ReadStatus ReadTestFolder(const QString& folderPath, TestData& out, qsizetype blockSize)
{
    return ReadTestFolder(folderPath, out, blockSize, {});
}

ReadStatus ReadTestFolder(const QString& folderPath, TestData& out, qsizetype blockSize,
                          const std::function<void()>& betweenReads)
{
    // Both files are read from the one folder opened here: a link in the folder's place
    // is no test, and a folder renamed or swapped meanwhile cannot mix two tests.
    const int folder = base::OpenFolder(folderPath);
    if (folder < 0)
        return ReadStatus::DataUnreadable;
    const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
    for (int read = 0; read < MaxTestReads; ++read) {
        TestData test;
        bool changed = false;
        if (ReadStatus s = ReadOnce(folder, blockSize, betweenReads, test, changed); s != ReadStatus::Ok)
            return s;
        if (!changed) {
            out = std::move(test);
            return ReadStatus::Ok;
        }
    }
    return ReadStatus::DataChanging;
}

}  // namespace teststore
