#include "teststore/GradingLines.h"

namespace teststore {

namespace {

// A count that would be negative (an "=" at the very start or end of a damaged line)
// takes nothing instead of failing.
QString leftPart(const QString& s, qsizetype k)
{
    return s.left(std::max<qsizetype>(0, k - 2));
}

QString rightPart(const QString& s, qsizetype k)
{
    return s.right(std::max<qsizetype>(0, s.size() - k - 1));
}

void splitBounds(const QString& item, QStringList& from, QStringList& to)
{
    for (qsizetype i = item.indexOf(u'='); i >= 0; i = item.indexOf(u'=', i + 1)) {
        const qsizetype k = i + 1;
        from.append(leftPart(item, k));
        to.append(rightPart(item, k));
    }
}

}  // namespace

QString KnowledgeLine(const QString& from, const QString& to)
{
    return from + GradingJoint + to;
}

QString ConclusionLine(const QString& from, const QString& to, const QString& conclusion)
{
    return from + GradingJoint + to + GradingJoint + conclusion;
}

KnowledgeSplit SplitKnowledgeLines(const QStringList& lstTst)
{
    KnowledgeSplit out;
    for (qsizetype n = 1; n < lstTst.size(); ++n)
        splitBounds(lstTst.at(n), out.from, out.to);
    return out;
}

ConclusionSplit SplitConclusionLines(const QStringList& lstTst)
{
    ConclusionSplit out;
    for (qsizetype n = 1; n < lstTst.size(); ++n) {
        const QString& item = lstTst.at(n);
        for (qsizetype i = item.indexOf(u'=', 6); i >= 0; i = item.indexOf(u'=', i + 1)) {
            const qsizetype k = i + 1;  // greater than 6
            out.ranges.append(leftPart(item, k));
            out.conclusions.append(rightPart(item, k));
        }
    }
    for (const QString& range : out.ranges)
        splitBounds(range, out.from, out.to);
    return out;
}

}  // namespace teststore
