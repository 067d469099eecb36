/*
 * Checks grading bounds typed as text and answers with a result code, leaving messages to the
 * caller.
 */
#include "editor/core/GradingRules.h"

#include <optional>

#include "base/Numbers.h"

namespace editor {

BandCheck CheckBandBounds(const std::array<QString, 10>& bounds)
{
    std::array<double, 10> bound{};
    for (std::size_t n = 0; n < bounds.size(); ++n) {
        const std::optional<double> value = base::ToNumber(bounds[n]);
        if (!value)
            return BandCheck::NotNumeric;
        bound[n] = *value;
    }
    // Pairs are 0 and 1 up to 8 and 9; bands are not compared with each other.
    for (std::size_t n = 0; n < bound.size(); n += 2) {
        if (!(bound[n + 1] > bound[n]))
            return BandCheck::Disordered;
    }
    return BandCheck::Passed;
}

RangeEndCheck CheckRangeEndValue(const QString& from, const QString& to)
{
    const std::optional<double> b = base::ToNumber(to);
    if (!b)
        return RangeEndCheck::NotNumeric;
    const double a = base::NumberOr0(from);
    // Lets 100 to 100 through, though 40 to 40 is out of range.
    const bool lastPercent = a == FullRange && *b == FullRange;
    if ((a >= *b || *b > FullRange) && !lastPercent)
        return RangeEndCheck::OutOfRange;
    return RangeEndCheck::Passed;
}

}  // namespace editor
