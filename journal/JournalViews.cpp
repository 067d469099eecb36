/*
 * Picks the result and action records out of the flat entry list in one pass. A record is
 * recognised by the beginnings of two neighbouring entries, and a block of fixed length is copied
 * around that anchor.
 */
#include "journal/JournalViews.h"

namespace journal {

QString EntryAt(const QStringList &entries, qsizetype i)
{
    return i >= 0 && i < entries.size() ? entries.at(i) : QString();
}

bool BeginsWith(QStringView entry, QStringView text)
{
    // first() must not be asked for more characters than there are, so the length is tested before
    // it.
    return entry.size() >= text.size() && entry.first(text.size()) == text;
}

namespace {

void appendBlock(QStringList &to, const QStringList &entries, qsizetype first, qsizetype count)
{
    for (qsizetype j = first; j < first + count; ++j)
        to.append(EntryAt(entries, j));
}

bool isScoreLine(QStringView entry)
{
    return BeginsWith(entry, ScoreBeginning) || BeginsWith(entry, TimeOutScoreBeginning);
}

} // namespace

JournalViewLists BuildJournalViews(QStringList entries, ResultRule rule)
{
    JournalViewLists views;
    const qsizetype n = entries.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView here = entries.at(i);
        // Every rule looks at entry i+1; the last entry has none but the empty text.
        const QStringView next = i + 1 < n ? QStringView(entries.at(i + 1)) : QStringView();
        if (rule == ResultRule::ByTimeLine) {
            // The time line is sixth in its block: an anchor at entry 5 copies 0 to 7, one at
            // entry 2 copies -3 to 4, with three empty texts in front.
            if (BeginsWith(here, TimeBeginning) && BeginsWith(next, DateBeginning))
                appendBlock(views.results, entries, i - 5, 8);
        } else if (isScoreLine(here) && BeginsWith(next, PercentBeginning)) {
            appendBlock(views.results, entries, i - 2, 8);
        }
        if (BeginsWith(here, UserBeginning) && BeginsWith(next, DateBeginning))
            appendBlock(views.actions, entries, i, 3);
    }
    // Moved only after the loop, because here and next point into entries.
    views.all = std::move(entries);
    return views;
}

} // namespace journal
