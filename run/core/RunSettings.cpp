/*
 * Reads settings stored as text and turns each into a usable value, with a fallback for text that
 * is no number.
 */
#include "run/core/RunSettings.h"

#include <algorithm>
#include <climits>

#include "base/Numbers.h"

namespace run {

int VariantRows(const QString& variantCount)
{
    const auto v = base::ToNumber(variantCount);
    if (!v)
        return 6;
    return std::clamp(int(base::ToInt16(*v)), 0, 6);
}

AnswerControlTops AnswerControlPlace(const QString& variantCount)
{
    const auto v = base::ToNumber(variantCount);
    const int n = v ? int(base::ToInt16(*v)) : 6;
    switch (n) {
        case 2:
            return {4920, 4950, 5040};
        case 3:
            return {5400, 5430, 5520};
        case 4:
            return {5880, 5910, 6000};
        case 5:
            return {6360, 6390, 6480};
        default:
            // Serves six variants, text that is no number, and also every count outside 2 to 5,
            // such as 1.
            return {6840, 6900, 6960};
    }
}

std::optional<int> CountdownSeconds(const QString& limit)
{
    const auto v = base::ToNumber(limit);
    if (!v)
        return std::nullopt;
    const double seconds = base::RoundHalfEven(*v);
    if (seconds < 1)
        return std::nullopt;
    // The limit must reach 1 after rounding, and the cap keeps the conversion to int in range.
    return int(std::min(seconds, double(INT_MAX / 2)));
}

}  // namespace run
