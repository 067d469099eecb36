#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace base {

// Numbers are held as text and converted where they are used. A number is an
// optional sign, digits with at most one decimal separator ("." or ","; authors
// type either) and an optional exponent, with blanks allowed around it. The empty
// text is no number.
bool IsNumeric(QStringView text);
std::optional<double> ToNumber(QStringView text);

// The value of a text that should be a number; a text that is not one counts as 0.
double NumberOr0(QStringView text);

// The nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double value);

// A whole number forced into the signed 16-bit range (totals and counts of the lists):
// rounded half to even, beyond the range it saturates instead of wrapping.
std::int16_t ToInt16(double value);
std::optional<std::int16_t> ToInt16(QStringView text);

// Decimal text of a number: whole numbers without a fraction, others as short as exact.
QString NumberText(double value);

}  // namespace base
