#pragma once

#include <QString>
#include <QStringList>

namespace teststore {

// Test kinds, item 0 of tst.tzv.
inline const QString PsychologicalKind = QStringLiteral("0");
inline const QString KnowledgeKind = QStringLiteral("1");

// The joint between the parts of a grading line.
inline const QString GradingJoint = QStringLiteral("-=-");

// A knowledge grading line: lower bound, "-=-", upper bound.
QString KnowledgeLine(const QString& from, const QString& to);
// A psychological grading line: lower, "-=-", upper, "-=-", conclusion text.
QString ConclusionLine(const QString& from, const QString& to, const QString& conclusion);

// Bounds split from the lines of a knowledge test. For every item after the first and
// every "=" in it at (1-based) position k: `from` gets the first k - 2 characters and
// `to` the last (length - k - 1). A line "91-=-100" gives "91" and "100". The first
// five pairs are the bands "Отлично" to "Очень плохо".
struct KnowledgeSplit {
    QStringList from;  // lstB1
    QStringList to;    // lstB2
};
KnowledgeSplit SplitKnowledgeLines(const QStringList& lstTst);

// Split of a psychological test's lines. For every item after the first and every "="
// at a position k greater than 6: the range part is the first k - 2 characters and the
// conclusion the last (length - k - 1); every range part is then split like a
// knowledge line into its bounds.
struct ConclusionSplit {
    QStringList ranges;       // lstB1
    QStringList conclusions;  // psyTestAns
    QStringList from;         // lstPsy1
    QStringList to;           // lstPsy2
};
ConclusionSplit SplitConclusionLines(const QStringList& lstTst);

}  // namespace teststore
