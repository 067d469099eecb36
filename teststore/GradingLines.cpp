#include "teststore/GradingLines.h"

namespace teststore {

namespace {

// A count that would be negative (an "=" at the very start or end of a damaged line)
// takes nothing instead of failing.
QString LeftPart(const QString& s, qsizetype k)
{
    return s.left(std::max<qsizetype>(0, k - 2));
}

QString RightPart(const QString& s, qsizetype k)
{
    return s.right(std::max<qsizetype>(0, s.size() - k - 1));
}

void SplitBounds(const QString& item, QStringList& from, QStringList& to)
{
    for (qsizetype i = item.indexOf(u'='); i >= 0; i = item.indexOf(u'=', i + 1)) {
        const qsizetype k = i + 1;
        from.append(LeftPart(item, k));
        to.append(RightPart(item, k));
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
        SplitBounds(lstTst.at(n), out.from, out.to);
    return out;
}

ConclusionSplit SplitConclusionLines(const QStringList& lstTst)
{
    ConclusionSplit out;
    for (qsizetype n = 1; n < lstTst.size(); ++n) {
        const QString& item = lstTst.at(n);
        for (qsizetype i = item.indexOf(u'=', 6); i >= 0; i = item.indexOf(u'=', i + 1)) {
            const qsizetype k = i + 1;  // greater than 6
            out.ranges.append(LeftPart(item, k));
            out.conclusions.append(RightPart(item, k));
        }
    }
    for (const QString& range : out.ranges)
        SplitBounds(range, out.from, out.to);
    return out;
}

}  // namespace teststore
