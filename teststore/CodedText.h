#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

namespace teststore {

// The one factor of the coded text, shared by every writer and reader of both programs.
// 255 times the factor must fit a signed 16-bit number, so it is at most 128. Files
// written with one factor can be read only with the same factor.
inline constexpr int EncodingFactor = 12;
static_assert(EncodingFactor >= 1 && 255 * EncodingFactor <= 32767);

// Each character becomes the decimal form of (its Windows-1251 code times the factor)
// followed by "$". The result holds only digits and "$".
QByteArray EncodeText(QStringView text);
QByteArray EncodeBytes(QByteArrayView cp1251);
// Appends the coded text to `out`.
void EncodeAppend(QByteArray& out, QStringView text);

// A coded character takes at most five bytes; the coders store eight at a time, so a
// buffer needs that many bytes of slack beyond the last character.
inline constexpr qsizetype MaxCodedLength = 5;
inline constexpr qsizetype CodedSlack = 8;
// Codes into `dst`, which has room for MaxCodedLength bytes a character plus
// CodedSlack; returns the end of the coded text.
char* EncodeInto(char* dst, QStringView text);

// Codes a whole file in blocks of bounded size and hands each full block to a sink, so
// that a writer never holds the coded file in memory at once.
class CodedBlocks {
public:
    // Takes one block; false stops the handing over (a failed write).
    using Sink = std::function<bool(QByteArrayView)>;
    static constexpr qsizetype BlockBytes = 256 * 1024;

    explicit CodedBlocks(Sink sink);
    ~CodedBlocks();
    CodedBlocks(const CodedBlocks&) = delete;
    CodedBlocks& operator=(const CodedBlocks&) = delete;

    void Text(QStringView text);       // as coded text
    void Plain(QByteArrayView bytes);  // as it stands: separators, line ends
    // Hands over the last block; false when any block was refused.
    bool Finish();

private:
    void Room(qsizetype bytes);
    void Flush();

    Sink sink_;
    std::unique_ptr<char[]> block_;
    char* end_;
    bool ok_ = true;
};

// Why a coded text could not be read.
enum class DecodeError {
    None,
    EmptyToken,  // "$" at the start or two "$" in a row
    NotDecimal,  // a token holding anything but digits
    OutOfRange,  // a token whose rounded quotient is not a code from 0 to 255
};

// The text, or nothing when a token is malformed (then *error says why). Characters
// after the last "$" are never examined. Never throws; never substitutes a character.
std::optional<QString> DecodeText(QByteArrayView coded, DecodeError* error = nullptr);
std::optional<QString> DecodeText(QStringView coded, DecodeError* error = nullptr);

// The code every token value from 0 to TokenLimit rounds to (halves to even), -1 where
// it is no code; for readers that decode as the bytes come.
inline constexpr unsigned TokenLimit = 256u * EncodingFactor;
const short* TokenCodes();

// Decodes appending to an existing string.
bool DecodeAppend(QByteArrayView coded, QString& out, DecodeError* error = nullptr);
// Decodes replacing `out`, allocating the result once; for readers that scan big files.
bool DecodeField(QByteArrayView coded, QString& out, DecodeError* error = nullptr);

}  // namespace teststore
