/*
 * Turns the texts of a question row and the testee's answer into points. Choice answers become a
 * digit string or a set of marked key fields, and typed answers are matched against a parsed key.
 * Everything here works on its arguments alone, and scores build up through AddPoints, so rounding
 * and saturation happen at every addition.
 */
#include "run/core/Scoring.h"

#include <cmath>

#include "base/Numbers.h"
#include "teststore/QuestionTable.h"

namespace run {

using teststore::Item;

std::int16_t AddPoints(std::int16_t total, const QString& points)
{
    // The sum is rounded, not the points: adding 0.5 to 1 gives 2, adding 0.5 again gives 2.5 and
    // stays 2.
    return base::ToInt16(base::NumberOr0(points) + total);
}

std::int16_t MaximumScore(const QStringList& lstBall)
{
    std::int16_t total = 0;
    for (const QString& points : lstBall)
        total = AddPoints(total, points);
    return total;
}

AnswerType AnswerTypeOf(const QString& text)
{
    const auto v = base::ToNumber(text);
    // The range is tested before the cast to int; 2.5 or 6 ends as UnknownType.
    if (!v || *v != std::trunc(*v) || *v < 1 || *v > 5)
        return UnknownType;
    return AnswerType(int(*v));
}

QString AnswerString(const Marks& marked)
{
    QString answer;
    for (int i = 0; i < 6; ++i)
        if (marked[i])
            answer += QChar(u'1' + i);
    return answer;
}

Scored ScoreMarks(AnswerType type, const QString& key, const QString& points, const Marks& marked, std::int16_t score)
{
    Scored out{score, false};
    switch (type) {
        case MultipleChoice:
        case SingleChoice:
            // Compared as text, so a key must list its digits in ascending order: "31" never
            // matches marks 1 and 3.
            if (key == AnswerString(marked)) {
                out.score = AddPoints(out.score, points);
                out.answered = true;
            }
            break;
        case MultipleChoiceWeighted:
        case SingleChoiceWeighted: {
            const QStringList fields = KeyFields(key);
            for (int i = 0; i < 6; ++i) {
                if (!marked[i])
                    continue;
                out.score = AddPoints(out.score, Item(fields, i));
                // Set even when the field adds nothing, which keeps the question out of the wrong
                // answers.
                out.answered = true;
            }
            break;
        }
        case TypedAnswer:
        case UnknownType:
            break;
    }
    return out;
}

TypedAnswerKey ParseTypedAnswerKey(const QString& key)
{
    TypedAnswerKey out;
    const QStringList fields = KeyFields(key);
    if (fields.isEmpty())
        return out;
    out.caseFlag = fields.first();
    // "1~a~2~b~3" gives flag "1", answers a and b, points 2 and 3.
    for (qsizetype j = 1; j < fields.size(); ++j)
        (j % 2 == 1 ? out.answers : out.points).append(fields.at(j));
    return out;
}

int MatchTypedAnswer(const QStringList& answers, const QString& caseFlag, const QString& typed)
{
    const bool exact = base::NumberOr0(caseFlag) != 0;
    const QString typedUpper = exact ? QString() : typed.toUpper();
    int match = -1;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const bool same = exact ? answers.at(i) == typed : answers.at(i).toUpper() == typedUpper;
        // No early exit: a later duplicate replaces the earlier match.
        if (same)
            match = int(i);
    }
    return match;
}

}  // namespace run
