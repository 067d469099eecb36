/*
 * Turns the stored type, key and case flag of a question into what its review row shows.
 */
#include "run/core/Review.h"

#include <cmath>

#include "base/Numbers.h"
#include "run/core/Scoring.h"

namespace run {

std::array<bool, 6> RightVariants(const QString& type, const QString& key)
{
    std::array<bool, 6> right{};
    const AnswerType t = AnswerTypeOf(type);
    if (t == SingleChoice) {
        const auto v = base::ToNumber(key);
        // The range is checked before the cast and the index, so "2.5" or "7" marks nothing.
        if (v && *v == std::trunc(*v) && *v >= 1 && *v <= 6)
            right[std::size_t(*v) - 1] = true;
    } else if (t == MultipleChoice) {
        // The key is read digit by digit: "135" marks items 0, 2 and 4, and other characters are
        // skipped.
        for (QChar d : key)
            if (d >= u'1' && d <= u'6')
                right[std::size_t(d.unicode() - u'1')] = true;
    }
    return right;
}

std::optional<QString> CaseLine(const QString& caseFlag)
{
    if (caseFlag == u"1")
        return QStringLiteral("Регистр важен");
    if (caseFlag == u"0")
        return QStringLiteral("Регистр неважен");
    return std::nullopt;
}

}  // namespace run
