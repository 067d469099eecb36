#pragma once

// The checks of a test's grading as the editor makes them before it takes a value: the
// bands of a knowledge test and the upper bound of a psychological test's new range.

#include <QString>

#include <array>

namespace editor {

// A range's upper bound may reach this percentage and no further.
inline constexpr double FullRange = 100;

enum class BandCheck { Passed, NotNumeric, Disordered };
// `bounds` are the ten bound boxes' texts in the order Text1 to Text10 (lower, upper of
// each band). All ten must be numbers, and every band's upper bound strictly above its
// lower bound.
BandCheck CheckBandBounds(const std::array<QString, 10>& bounds);

enum class RangeEndCheck { Passed, NotNumeric, OutOfRange };
// The upper bound `to` of a new range starting at `from`: a number above `from` and not
// above 100; after a range ending at 99 only 100 is left, the range from 100 to 100.
RangeEndCheck CheckRangeEndValue(const QString& from, const QString& to);

}  // namespace editor
