/*
 * Computes the figures and texts that close a run. Percentage and bonus are both rounded down, in
 * whole-number arithmetic where possible, and the percentage then selects the grade pictures and
 * the conclusion through bounds kept as text in the test's lines.
 */
#include "run/core/RunResult.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/Numbers.h"
#include "teststore/GradingLines.h"
#include "teststore/QuestionTable.h"

namespace run {

using teststore::Item;

int SuccessPercentage(int got, int max)
{
    if (max == 0)
        return 0;
    // Whole-number arithmetic: 29 of 100 is 29, where a floating quotient gives 28.99...
    const long long num = 100LL * got;
    long long q = num / max;
    // Division cuts towards zero, so an inexact negative quotient goes one lower: -1 of 3 gives
    // -33, then -34.
    if (num % max != 0 && ((num < 0) != (max < 0)))
        --q;
    return int(q);
}

int BonusPoints(const QString& remainingSeconds, const QString& secondsPerPoint)
{
    const double remaining = base::NumberOr0(remainingSeconds);
    const auto perPoint = base::ToNumber(secondsPerPoint);
    // Zero, a negative number or plain text falls back to 30, which also keeps the divisions below
    // from dividing by zero.
    const double divisor = perPoint && *perPoint > 0 ? *perPoint : 30.0;
    double b;
    // Whole values below 1e15 fit long long and are divided exactly: 95 seconds at 30 per point
    // give 3. Fractions or larger values take the floating branch.
    if (remaining == std::trunc(remaining) && divisor == std::trunc(divisor) && std::abs(remaining) < 1e15 &&
        divisor < 1e15) {
        const long long r = (long long)remaining;
        const long long d = (long long)divisor;
        long long q = r / d;
        if (r % d != 0 && r < 0)
            --q;
        b = double(q);
    } else {
        b = std::floor(remaining / divisor);
    }
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    return int(std::clamp(b, double(INT_MIN), double(INT_MAX)));
}

QString BonusText(const QString& bonusSetting, const QString& remainingSeconds)
{
    if (bonusSetting == u"0")
        return QString();
    return QStringLiteral("Бонус за быстрое прохождение ") +
           QString::number(BonusPoints(remainingSeconds, bonusSetting)) + QStringLiteral(" очков.");
}

QString ResultText(bool timeOut, const QString& got, const QString& max, int percentage)
{
    return (timeOut ? QStringLiteral("Вы набрали балов ") : QStringLiteral("Набрано баллов ")) + got +
           QStringLiteral(" из ") + max + QStringLiteral(", успешность ") + QString::number(percentage) +
           QStringLiteral("%.");
}

namespace {

bool AtMost(const QString& bound, double value)
{
    const auto b = base::ToNumber(bound);
    return b && *b <= value;
}

bool AtLeast(const QString& bound, double value)
{
    const auto b = base::ToNumber(bound);
    return b && *b >= value;
}

}  // namespace

// The outer bands are open-ended: the first checks just its lower bound and the last just its
// upper one. Overlapping ranges can therefore show several pictures, and gaps none.
std::array<bool, 5> KnowledgeGrade(const QStringList& lstTst, double p)
{
    const teststore::KnowledgeSplit s = teststore::SplitKnowledgeLines(lstTst);
    std::array<bool, 5> shown{};
    shown[0] = AtMost(Item(s.from, 0), p);
    for (int band = 1; band <= 3; ++band)
        shown[band] = AtMost(Item(s.from, band), p) && AtLeast(Item(s.to, band), p);
    shown[4] = AtLeast(Item(s.to, 4), p);
    return shown;
}

std::optional<QString> ConclusionFor(const QStringList& lstTst, double p)
{
    const teststore::ConclusionSplit s = teststore::SplitConclusionLines(lstTst);
    std::optional<QString> conclusion;
    // The loop doesn't stop at a match, so a later range wins: with 0 to 50 and 50 to 100, a
    // percentage of 50 takes the second conclusion.
    for (qsizetype k = 0; k < s.conclusions.size(); ++k)
        if (AtMost(Item(s.from, k), p) && AtLeast(Item(s.to, k), p))
            conclusion = s.conclusions.at(k);
    return conclusion;
}

}  // namespace run
