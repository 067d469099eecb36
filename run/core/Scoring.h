#pragma once

// Scoring: points added to a 16-bit total, the answer types, the marks of
// a choice question and the keys of a typed answer.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

#include "teststore/AnswerKey.h"

namespace run {

// Adds points held as text to a 16-bit total: the nearest whole number of the sum, a half
// to the even neighbour; beyond the 16-bit range it saturates. A text that is not a
// number adds 0.
std::int16_t AddPoints(std::int16_t total, const QString& points);

// The sum of every row's points, added row by row as AddPoints does.
std::int16_t MaximumScore(const QStringList& lstBall);

// The answer type of a row: 1 to 5, or 0 for a text that is not one of them.
enum AnswerType {
    UnknownType = 0,
    MultipleChoice = 1,
    SingleChoice = 2,
    MultipleChoiceWeighted = 3,
    SingleChoiceWeighted = 4,
    TypedAnswer = 5,
};
AnswerType AnswerTypeOf(const QString& text);

// The fields of a key cut at every "~".
using teststore::KeyFields;

// The marked variants' numbers joined in ascending order ("135"); empty for none.
using Marks = std::array<bool, 6>;
QString AnswerString(const Marks& marked);

struct Scored {
    std::int16_t score = 0;
    bool answered = false;  // scored as answered: never a wrong-answer row
};

// Scores the marks of a choice question (types 1 to 4). Types 1 and 2: the key equal to
// the answer string adds the points. Types 3 and 4: every marked variant adds its own key
// field and counts as answered. A typed answer or an unknown type scores nothing here.
Scored ScoreMarks(AnswerType type, const QString& key, const QString& points, const Marks& marked, std::int16_t score);

// A typed-answer key: the case flag, then accepted answers and their points alternating.
struct TypedAnswerKey {
    std::optional<QString> caseFlag;  // none when the key holds no "~"
    QStringList answers;              // lstDeVar
    QStringList points;               // lstDeBal; one shorter when the key ends after an answer
};
TypedAnswerKey ParseTypedAnswerKey(const QString& key);

// The index of the last accepted answer that matches the typed text, or -1. A case flag
// whose number is not 0 compares exactly; otherwise both are compared in upper case by
// Unicode rules (Cyrillic included). Nothing is trimmed.
int MatchTypedAnswer(const QStringList& answers, const QString& caseFlag, const QString& typed);

}  // namespace run
