#include "teststore/CodedText.h"

#include "teststore/Cp1251.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace teststore {

namespace {

// The coded form of each of the 256 codes, digits and "$", packed into one word: the
// token's bytes first, its length in the top byte. One load and one 8-byte store code a
// character.
struct TokenTable {
    std::uint64_t token[256];
    TokenTable()
    {
        for (int code = 0; code < 256; ++code) {
            // The product stays within the signed 16-bit range (see EncodingFactor).
            const QByteArray t = QByteArray::number(code * EncodingFactor) + '$';
            unsigned char bytes[8] = {};
            std::memcpy(bytes, t.constData(), size_t(t.size()));
            bytes[7] = static_cast<unsigned char>(t.size());
            std::memcpy(&token[code], bytes, 8);
        }
    }
};

const TokenTable& Tokens()
{
    static const TokenTable table;
    return table;
}

static_assert(255 * EncodingFactor < 10000);
static_assert(std::endian::native == std::endian::little, "the length sits in the token's last byte");

// Codes bytes of the code page.
char* EncodeBytesInto(char* dst, const unsigned char* p, const unsigned char* end)
{
    const std::uint64_t* token = Tokens().token;
    for (; p < end; ++p) {
        const std::uint64_t t = token[*p];
        std::memcpy(dst, &t, 8);
        dst += t >> 56;
    }
    return dst;
}

}  // namespace

char* EncodeInto(char* dst, QStringView text)
{
    const std::uint64_t* token = Tokens().token;
    const short* codes = Cp1251CodeTable();
    const QChar* p = text.data();
    const QChar* const end = p + text.size();
    for (; p < end; ++p) {
        int code = codes[p->unicode()];
        if (code < 0) {
            // Outside the code page; a surrogate pair is one such character.
            if (p->isHighSurrogate() && p + 1 < end && p[1].isLowSurrogate())
                ++p;
            code = '?';
        }
        const std::uint64_t t = token[code];
        std::memcpy(dst, &t, 8);  // only the token's length counts
        dst += t >> 56;
    }
    return dst;
}

QByteArray EncodeBytes(QByteArrayView cp1251)
{
    QByteArray out(cp1251.size() * MaxCodedLength + CodedSlack, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(cp1251.data());
    char* dst = EncodeBytesInto(out.data(), p, p + cp1251.size());
    out.truncate(dst - out.constData());
    return out;
}

void EncodeAppend(QByteArray& out, QStringView text)
{
    const qsizetype old = out.size();
    out.resize(old + text.size() * MaxCodedLength + CodedSlack);
    char* dst = EncodeInto(out.data() + old, text);
    out.truncate(dst - out.constData());
}

CodedBlocks::CodedBlocks(Sink sink) : sink_(std::move(sink)), block_(new char[BlockBytes]), end_(block_.get()) {}

CodedBlocks::~CodedBlocks() = default;

void CodedBlocks::Text(QStringView text)
{
    // Long texts go in chunks that fit a block; a surrogate pair stays in one chunk.
    constexpr qsizetype Chunk = (BlockBytes - CodedSlack) / MaxCodedLength;
    while (!text.isEmpty()) {
        qsizetype n = std::min(text.size(), Chunk);
        if (n < text.size() && text[n - 1].isHighSurrogate())
            --n;
        QStringView chunk = text.first(n);
        Room(chunk.size() * MaxCodedLength + CodedSlack);
        end_ = EncodeInto(end_, chunk);
        text = text.sliced(n);
    }
}

void CodedBlocks::Plain(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype n = std::min(bytes.size(), BlockBytes);
        Room(n);
        std::memcpy(end_, bytes.data(), size_t(n));
        end_ += n;
        bytes = bytes.sliced(n);
    }
}

void CodedBlocks::Room(qsizetype bytes)
{
    if (BlockBytes - (end_ - block_.get()) < bytes)
        Flush();
}

void CodedBlocks::Flush()
{
    if (end_ != block_.get() && ok_)
        ok_ = sink_(QByteArrayView(block_.get(), end_ - block_.get()));
    end_ = block_.get();
}

bool CodedBlocks::Finish()
{
    Flush();
    return ok_;
}

QByteArray EncodeText(QStringView text)
{
    QByteArray out;
    EncodeAppend(out, text);
    return out;
}

namespace {

// The code each token value rounds to (division in the reals, halves to even), or -1.
struct RoundingTable {
    short code[TokenLimit + 2];
    RoundingTable()
    {
        for (unsigned v = 0; v <= TokenLimit + 1; ++v) {
            unsigned q = v / EncodingFactor;
            const unsigned r = v % EncodingFactor;
            if (2 * r > unsigned(EncodingFactor) || (2 * r == unsigned(EncodingFactor) && (q & 1)))
                ++q;
            code[v] = q <= 255 && v <= TokenLimit ? short(q) : short(-1);
        }
    }
};

const RoundingTable& Rounding()
{
    static const RoundingTable table;
    return table;
}

// Decodes into dst, which has room for one character per byte of the input; returns
// the number of characters, or -1 with *error set.
qsizetype DecodeInto(const char* p, const char* end, QChar* dst, DecodeError* error)
{
    const short* codes = Rounding().code;
    const QChar* chars = Cp1251Table();
    QChar* const start = dst;
    auto fail = [&](DecodeError e) -> qsizetype {
        if (error)
            *error = e;
        return -1;
    };
    while (p < end) {
        const char* token = p;
        unsigned value = 0;
        while (p < end && unsigned(*p - '0') < 10u)
            value = value * 10 + unsigned(*p++ - '0');
        if (p == end)
            break;  // digits after the last "$" are never examined
        if (*p != '$') {
            // Only a token closed by "$" counts: a tail after the last "$" is ignored.
            if (!std::memchr(p, '$', size_t(end - p)))
                break;
            return fail(DecodeError::NotDecimal);
        }
        const qsizetype digits = p - token;
        if (digits == 0)
            return fail(DecodeError::EmptyToken);
        // Five digits cannot overflow; more are beyond any code anyway.
        const short code = digits <= 5 && value <= TokenLimit ? codes[value] : short(-1);
        if (code < 0)
            return fail(DecodeError::OutOfRange);
        *dst++ = chars[code];
        ++p;
    }
    if (error)
        *error = DecodeError::None;
    return dst - start;
}

}  // namespace

const short* TokenCodes()
{
    return Rounding().code;
}

bool DecodeAppend(QByteArrayView coded, QString& out, DecodeError* error)
{
    // Each coded character takes at least two bytes.
    const qsizetype old = out.size();
    out.resize(old + coded.size() / 2);
    const qsizetype n = DecodeInto(coded.data(), coded.data() + coded.size(), out.data() + old, error);
    out.resize(n < 0 ? old : old + n);
    return n >= 0;
}

bool DecodeField(QByteArrayView coded, QString& out, DecodeError* error)
{
    // Decoded on the stack (or one scratch buffer) first, so the result is allocated
    // once at its exact size.
    constexpr qsizetype StackChars = 1024;
    QChar stack[StackChars];
    QChar* buffer = stack;
    std::unique_ptr<QChar[]> heap;
    const qsizetype room = coded.size() / 2 + 1;
    if (room > StackChars) {
        heap.reset(new QChar[room]);
        buffer = heap.get();
    }
    const qsizetype n = DecodeInto(coded.data(), coded.data() + coded.size(), buffer, error);
    if (n < 0)
        return false;
    out = QString(buffer, n);
    return true;
}

std::optional<QString> DecodeText(QByteArrayView coded, DecodeError* error)
{
    QString out;
    if (!DecodeField(coded, out, error))
        return std::nullopt;
    return out;
}

std::optional<QString> DecodeText(QStringView coded, DecodeError* error)
{
    // Coded text is plain ASCII; anything else is not a decimal token.
    QByteArray bytes;
    bytes.reserve(coded.size());
    for (QChar ch : coded)
        bytes.append(ch.unicode() < 128 ? char(ch.unicode()) : '?');
    return DecodeText(QByteArrayView(bytes), error);
}

}  // namespace teststore
