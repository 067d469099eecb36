#pragma once

// The result of a run: the success percentage, the bonus, the result line, the grade
// pictures and the conclusion.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace run {

// The largest whole number not above got / max x 100, computed exactly; 0 when max is 0.
int SuccessPercentage(int got, int max);

// The bonus points: the whole part of the remaining seconds divided by the test's seconds
// per bonus point when that is a positive number, else by 30.
int BonusPoints(const QString& remainingSeconds, const QString& secondsPerPoint);
// "Бонус за быстрое прохождение B очков." when the bonus setting is not "0", else empty.
QString BonusText(const QString& bonusSetting, const QString& remainingSeconds);

// "Набрано баллов N из M, успешность P%." or, at a time-out, "Вы набрали балов N из M, ...".
QString ResultText(bool timeOut, const QString& got, const QString& max, int percentage);

// Which of the five grade pictures (index 0 for band 1, "Отлично", to 4 for "Очень
// плохо") a percentage shows, each test on its own, bounds inclusive. A bound that is
// missing or no number holds for nothing.
std::array<bool, 5> KnowledgeGrade(const QStringList& lstTst, double percentage);

// The conclusion of the last conclusion range that holds the percentage, if any.
std::optional<QString> ConclusionFor(const QStringList& lstTst, double percentage);

}  // namespace run
