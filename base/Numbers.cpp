/*
 * Converts between text and numbers independently of the locale. ToNumber has Normalise check the
 * text and copy it to a buffer with "." as separator, then Parse reads that copy; the other
 * functions that take text go through ToNumber, so they agree on what a number is. Nothing is kept
 * between calls.
 */
#include "base/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace base {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Checks the form and writes the text in the C locale's form ("." as separator) into
// `out`; false when it is no number.
template <typename Out>
bool Normalise(QStringView text, Out& out)
{
    qsizetype b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    if (b == e)
        return false;

    qsizetype i = b;
    if (text[i] == u'+' || text[i] == u'-')
        out.append(char(text[i++].unicode()));
    // Digits on both sides of the separator count together, so "5." and ",5" pass this check while
    // "." alone does not.
    int mantissaDigits = 0;
    bool separator = false;
    for (; i < e; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            out.append(char(c.unicode()));
            ++mantissaDigits;
        } else if ((c == u'.' || c == u',') && !separator) {
            separator = true;
            out.append('.');
        } else {
            // A second separator also ends the loop: "1,234.5" stops at the "." and the final i ==
            // e refuses it, so grouped thousands are never misread.
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < e && (text[i] == u'e' || text[i] == u'E')) {
        out.append('e');
        ++i;
        if (i < e && (text[i] == u'+' || text[i] == u'-'))
            out.append(char(text[i++].unicode()));
        int exponentDigits = 0;
        for (; i < e && text[i] >= u'0' && text[i] <= u'9'; ++i, ++exponentDigits)
            out.append(char(text[i].unicode()));
        if (exponentDigits == 0)
            return false;
    }
    return i == e;
}

// A small buffer on the stack: numbers are read often (every score, every shuffle
// record item), and nearly all are short.
struct ShortText {
    char data[64];
    qsizetype size = 0;
    bool overflow = false;
    void append(char c)
    {
        // Characters past the 64th are dropped and only flagged, so data is usable only while
        // overflow is false.
        if (size < qsizetype(sizeof(data)))
            data[size++] = c;
        else
            overflow = true;
    }
};

std::optional<double> Parse(const char* b, const char* e)
{
    double v = 0;
    // from_chars accepts a minus but no plus. Reading *b needs a non-empty text, which Normalise
    // ensures by requiring a digit. A value beyond double's range, such as 1e999, yields an error
    // and so counts as no number.
    const auto [end, ec] = std::from_chars(*b == '+' ? b + 1 : b, e, v);
    if (ec != std::errc() || end != e || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> ToNumber(QStringView text)
{
    ShortText small;
    if (!Normalise(text, small))
        return std::nullopt;
    if (!small.overflow)
        return Parse(small.data, small.data + small.size);
    QByteArray big;
    Normalise(text, big);
    return Parse(big.constData(), big.constData() + big.size());
}

bool IsNumeric(QStringView text)
{
    return ToNumber(text).has_value();
}

double NumberOr0(QStringView text)
{
    return ToNumber(text).value_or(0.0);
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
}

std::int16_t ToInt16(double value)
{
    // NaN would fail both range comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    const double r = RoundHalfEven(value);
    // Clamped before the cast, which is undefined out of range: 40000 gives 32767, -40000 gives
    // -32768.
    if (r >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (r <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(r);
}

std::optional<std::int16_t> ToInt16(QStringView text)
{
    const auto v = ToNumber(text);
    if (!v)
        return std::nullopt;
    return ToInt16(*v);
}

QString NumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");  // never "-0"
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3".
    return QString::number(value, 'g', 15);
}

}  // namespace base
