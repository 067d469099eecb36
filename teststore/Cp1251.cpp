/*
 * Converts between Windows-1251 bytes and UTF-16 units through two lookup tables. The first call
 * to any function here builds both, the reverse one by inverting the forward one, and later calls
 * only read them. The table pointers handed out refer to that same static object, so callers must
 * not free them.
 */
#include "teststore/Cp1251.h"

#include <QStringDecoder>

#include <array>
#include <vector>

namespace teststore {

namespace {

struct Tables {
    std::array<QChar, 256> toUnicode{};
    // One entry for each 16-bit value, so any QChar can index it without a range check.
    std::vector<short> fromUnicode = std::vector<short>(0x10000, -1);

    Tables()
    {
        QStringDecoder decoder("windows-1251");
        for (int code = 0; code < 256; ++code) {
            const char byte = char(code);
            QString s = decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
            // Without a conversion table (or for the one unassigned code) keep the code
            // point itself, so that every byte still round-trips.
            QChar ch = (s.size() == 1 && s[0] != QChar::ReplacementCharacter) ? s[0] : QChar(char16_t(code));
            toUnicode[code] = ch;
        }
        // Runs downwards so that the lowest code would win if two shared a character. For example,
        // code 192 decodes to U+0410, so entry 0x0410 becomes 192.
        for (int code = 255; code >= 0; --code)
            fromUnicode[toUnicode[code].unicode()] = short(code);
    }
};

const Tables& ConversionTables()
{
    static const Tables t;
    return t;
}

}  // namespace

QChar Cp1251Char(unsigned char code)
{
    return ConversionTables().toUnicode[code];
}

const QChar* Cp1251Table()
{
    return ConversionTables().toUnicode.data();
}

const short* Cp1251CodeTable()
{
    return ConversionTables().fromUnicode.data();
}

int Cp1251Code(QChar ch)
{
    return ConversionTables().fromUnicode[ch.unicode()];
}

QByteArray ToCp1251(QStringView text)
{
    const Tables& t = ConversionTables();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the code page, one '?'
        // After a pair, ch is still the high half, so the pair yields one '?'; a lone surrogate
        // does too.
        const int code = t.fromUnicode[ch.unicode()];
        out.append(code >= 0 && !ch.isSurrogate() ? char(code) : '?');
    }
    return out;
}

QString FromCp1251(QByteArrayView bytes)
{
    const Tables& t = ConversionTables();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    // The cast matters where char is signed: byte 0xC0 would otherwise index at -64 instead of
    // 192.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = t.toUnicode[static_cast<unsigned char>(bytes[i])];
    return out;
}

}  // namespace teststore
