/*
 * Builds small inputs for the runner's tests.
 */
#include "tests/run/RunCases.h"

#include <memory>

namespace runtest {

QStringList Settings(std::initializer_list<std::pair<int, QString>> changes)
{
    // Nine fields, so a change must name an index from 0 to 8.
    QStringList s{"10", "3", "0", "0", "0", "0", "0", "0", ""};
    for (const auto& [field, value] : changes)
        s[field] = value;
    return s;
}

teststore::QuestionRecord Question(const QString& text, const QString& type, const QString& key, const QString& points,
                                   const QString& media)
{
    teststore::QuestionRecord r = teststore::NewQuestionDefaults(1);
    r[teststore::FieldText] = text;
    r[teststore::FieldType] = type;
    r[teststore::FieldKey] = key;
    r[teststore::FieldPoints] = points;
    r[teststore::FieldMedia] = media;
    return r;
}

run::DrawRow Scripted(std::vector<int> draws)
{
    // Copies of the returned function share this counter, so they go on through one sequence; at()
    // throws once the draws run out.
    auto next = std::make_shared<std::size_t>(0);
    return [draws, next](int) { return draws.at((*next)++); };
}

run::Marks MarksOf(const QString& digits)
{
    run::Marks m{};
    // Digits count from 1: "135" sets indexes 0, 2 and 4.
    for (QChar d : digits)
        m[d.digitValue() - 1] = true;
    return m;
}

}  // namespace runtest
