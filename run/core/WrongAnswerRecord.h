#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>

#include "teststore/QuestionTable.h"

namespace run {

// One wrongly answered question, as the question table held it when it was answered:
// what the review shows of it (HlstQ, HlstV1 to HlstV6, HlstType, HlstTrue).
struct WrongAnswer {
    QString question;
    std::array<QString, 6> variants;
    QString type;
    QString key;

    bool operator==(const WrongAnswer&) const = default;
};

// The wrong answers of a run, one row per wrongly answered question in answering order;
// rows are only ever appended. A row read beyond the end (value(r)) is all empty texts.
using WrongAnswerRecord = QList<WrongAnswer>;

// Row q of the question table as a row of the record.
inline WrongAnswer WrongAnswerFrom(const teststore::QuestionTable& table, int q)
{
    WrongAnswer row;
    row.question = table.Get(teststore::FieldText, q);
    for (int i = 0; i < 6; ++i)
        row.variants[std::size_t(i)] = table.Get(teststore::FieldV1 + i, q);
    row.type = table.Get(teststore::FieldType, q);
    row.key = table.Get(teststore::FieldKey, q);
    return row;
}

}  // namespace run
