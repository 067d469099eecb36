#include "teststore/CodedText.h"

#include "teststore/Cp1251.h"

#include <cstring>
#include <memory>

namespace teststore {

namespace {

// The coded form of each of the 256 codes, digits and "$".
struct TokenTable {
    char text[256][8];
    unsigned char length[256];
    TokenTable()
    {
        for (int code = 0; code < 256; ++code) {
            // The product stays within the signed 16-bit range (see EncodingFactor).
            const QByteArray t = QByteArray::number(code * EncodingFactor) + '$';
            std::memcpy(text[code], t.constData(), size_t(t.size()));
            length[code] = static_cast<unsigned char>(t.size());
        }
    }
};

const TokenTable &tokens()
{
    static const TokenTable table;
    return table;
}

// At most four digits and "$"; each slot is copied whole (8 bytes), hence the padding.
constexpr qsizetype MaxTokenLength = 5;
constexpr qsizetype SlotPadding = 8;
static_assert(255 * EncodingFactor < 10000);

} // namespace

QByteArray EncodeBytes(QByteArrayView cp1251)
{
    const TokenTable &t = tokens();
    QByteArray out(cp1251.size() * MaxTokenLength + SlotPadding, Qt::Uninitialized);
    char *dst = out.data();
    for (char byte : cp1251) {
        const auto code = static_cast<unsigned char>(byte);
        std::memcpy(dst, t.text[code], SlotPadding); // only `length` bytes count
        dst += t.length[code];
    }
    out.truncate(dst - out.constData());
    return out;
}

void EncodeAppend(QByteArray &out, QStringView text)
{
    const TokenTable &t = tokens();
    const short *codes = Cp1251CodeTable();
    const qsizetype old = out.size();
    out.resize(old + text.size() * MaxTokenLength + SlotPadding);
    char *dst = out.data() + old;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page
        const int code = ch.isSurrogate() ? -1 : codes[ch.unicode()];
        const auto c = static_cast<unsigned char>(code >= 0 ? code : '?');
        std::memcpy(dst, t.text[c], SlotPadding); // only `length` bytes count
        dst += t.length[c];
    }
    out.truncate(dst - out.constData());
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

const RoundingTable &rounding()
{
    static const RoundingTable table;
    return table;
}

// Decodes into dst, which has room for one character per byte of the input; returns
// the number of characters, or -1 with *error set.
qsizetype decodeInto(const char *p, const char *end, QChar *dst, DecodeError *error)
{
    const short *codes = rounding().code;
    const QChar *chars = Cp1251Table();
    QChar *const start = dst;
    auto fail = [&](DecodeError e) -> qsizetype {
        if (error)
            *error = e;
        return -1;
    };
    while (p < end) {
        const char *token = p;
        unsigned value = 0;
        while (p < end && unsigned(*p - '0') < 10u)
            value = value * 10 + unsigned(*p++ - '0');
        if (p == end)
            break; // digits after the last "$" are never examined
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

} // namespace

const short *TokenCodes()
{
    return rounding().code;
}

bool DecodeAppend(QByteArrayView coded, QString &out, DecodeError *error)
{
    // Each coded character takes at least two bytes.
    const qsizetype old = out.size();
    out.resize(old + coded.size() / 2);
    const qsizetype n = decodeInto(coded.data(), coded.data() + coded.size(), out.data() + old, error);
    out.resize(n < 0 ? old : old + n);
    return n >= 0;
}

bool DecodeField(QByteArrayView coded, QString &out, DecodeError *error)
{
    // Decoded on the stack (or one scratch buffer) first, so the result is allocated
    // once at its exact size.
    constexpr qsizetype StackChars = 1024;
    QChar stack[StackChars];
    QChar *buffer = stack;
    std::unique_ptr<QChar[]> heap;
    const qsizetype room = coded.size() / 2 + 1;
    if (room > StackChars) {
        heap.reset(new QChar[room]);
        buffer = heap.get();
    }
    const qsizetype n = decodeInto(coded.data(), coded.data() + coded.size(), buffer, error);
    if (n < 0)
        return false;
    out = QString(buffer, n);
    return true;
}

std::optional<QString> DecodeText(QByteArrayView coded, DecodeError *error)
{
    QString out;
    if (!DecodeField(coded, out, error))
        return std::nullopt;
    return out;
}

std::optional<QString> DecodeText(QStringView coded, DecodeError *error)
{
    // Coded text is plain ASCII; anything else is not a decimal token.
    QByteArray bytes;
    bytes.reserve(coded.size());
    for (QChar ch : coded)
        bytes.append(ch.unicode() < 128 ? char(ch.unicode()) : '?');
    return DecodeText(QByteArrayView(bytes), error);
}

} // namespace teststore
