#include "journal/core/JournalViews.h"

#include "teststore/Cp1251.h"

#include <algorithm>
#include <cstring>

namespace journal {

QString EntryAt(const QStringList& entries, qsizetype i)
{
    return i >= 0 && i < entries.size() ? entries.at(i) : QString();
}

bool BeginsWith(QStringView entry, QStringView text)
{
    return entry.size() >= text.size() && entry.first(text.size()) == text;
}

namespace {

void AppendBlock(QStringList& to, const QStringList& entries, qsizetype first, qsizetype count)
{
    for (qsizetype j = first; j < first + count; ++j)
        to.append(EntryAt(entries, j));
}

bool IsScoreLine(QStringView entry)
{
    return BeginsWith(entry, ScoreBeginning) || BeginsWith(entry, TimeOutScoreBeginning);
}

}  // namespace

JournalViewLists BuildJournalViews(QStringList entries, ResultRule rule)
{
    JournalViewLists views;
    const qsizetype n = entries.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView here = entries.at(i);
        // Every rule looks at entry i+1; the last entry has none but the empty text.
        const QStringView next = i + 1 < n ? QStringView(entries.at(i + 1)) : QStringView();
        if (rule == ResultRule::ByTimeLine) {
            if (BeginsWith(here, TimeBeginning) && BeginsWith(next, DateBeginning))
                AppendBlock(views.results, entries, i - 5, 8);
        } else if (IsScoreLine(here) && BeginsWith(next, PercentBeginning)) {
            AppendBlock(views.results, entries, i - 2, 8);
        }
        if (BeginsWith(here, UserBeginning) && BeginsWith(next, DateBeginning))
            AppendBlock(views.actions, entries, i, 3);
    }
    views.all = std::move(entries);
    return views;
}

namespace {

// How far a block reaches from its anchor: a result block found by its score line ends
// five entries after it; every other rule looks less far.
constexpr qsizetype Reach = 5;

// Where a rule's block starts, counted from its anchor.
qsizetype ResultOffset(ResultRule rule)
{
    return rule == ResultRule::ByTimeLine ? 5 : 2;
}

// The fixed beginnings in the journal's code page: each character has a byte of its
// own, so a text begins with one exactly when its bytes do.
struct Beginnings {
    QByteArray user = teststore::ToCp1251(UserBeginning);
    QByteArray date = teststore::ToCp1251(DateBeginning);
    QByteArray time = teststore::ToCp1251(TimeBeginning);
    QByteArray score = teststore::ToCp1251(ScoreBeginning);
    QByteArray timeOutScore = teststore::ToCp1251(TimeOutScoreBeginning);
    QByteArray percent = teststore::ToCp1251(PercentBeginning);
};

const Beginnings& CodedBeginnings()
{
    static const Beginnings b;
    return b;
}

// Most entries differ at their first byte: that one is compared before the call.
bool Begins(QByteArrayView entry, const QByteArray& text)
{
    return entry.size() >= text.size() && entry.front() == text.front() &&
           std::memcmp(entry.data(), text.constData(), size_t(text.size())) == 0;
}

using Start = JournalViewTracker::Start;

// Keeps the starts of the blocks anchored before `firstAnchor`, scans the anchors from
// there to the end, and gives the first row of the view that differs from what it was
// for the `oldSize` entries of the last call (or NoChange).
template <typename Found>
qsizetype Rescan(std::vector<Start>& starts, const teststore::JournalEntryList& entries, qsizetype oldSize,
                 qsizetype unchanged, qsizetype firstAnchor, qsizetype oldOffset, qsizetype offset, qsizetype length,
                 Found found)
{
    // Starts grow with their anchors: take off those whose anchor is looked at again.
    const auto firstOld = std::lower_bound(starts.begin(), starts.end(), firstAnchor - oldOffset);
    const std::vector<Start> old(firstOld, starts.end());
    starts.erase(firstOld, starts.end());
    const std::size_t kept = starts.size();
    const qsizetype n = entries.Size();
    for (qsizetype i = firstAnchor; i < n; ++i) {
        const QByteArrayView next = i + 1 < n ? entries.Bytes(i + 1) : QByteArrayView();
        if (found(entries.Bytes(i), next))
            starts.push_back(Start(i - offset));
    }
    // The blocks kept lie wholly before the change. Of the others, a row stays when it
    // names the same entry as before and that entry is unchanged, or when it lay and
    // lies outside the journal (the empty text).
    const auto entry = [](qsizetype at, qsizetype size) { return at >= 0 && at < size ? at : -1; };
    const std::size_t both = std::min(kept + old.size(), starts.size());
    for (std::size_t b = kept; b < both; ++b) {
        for (qsizetype j = 0; j < length; ++j) {
            const qsizetype was = entry(old[b - kept] + j, oldSize);
            if (was != entry(starts[b] + j, n) || was >= unchanged)
                return qsizetype(b) * length + j;
        }
    }
    return kept + old.size() == starts.size() ? JournalViewTracker::NoChange : qsizetype(both) * length;
}

}  // namespace

JournalViewTracker::Changes JournalViewTracker::Update(const teststore::JournalEntryList& entries, qsizetype unchanged,
                                                       ResultRule rule)
{
    const Beginnings& b = CodedBeginnings();
    unchanged = std::clamp<qsizetype>(unchanged, 0, std::min(size_, entries.Size()));
    const qsizetype firstAnchor = std::max<qsizetype>(0, unchanged - Reach);
    Changes changes;
    const bool sameRule = rule == rule_;
    changes.results =
        Rescan(resultStarts_, entries, size_, unchanged, sameRule ? firstAnchor : 0, ResultOffset(rule_),
               ResultOffset(rule), ResultLength, [rule, &b](QByteArrayView here, QByteArrayView next) {
                   if (rule == ResultRule::ByTimeLine)
                       return Begins(here, b.time) && Begins(next, b.date);
                   return (Begins(here, b.score) || Begins(here, b.timeOutScore)) && Begins(next, b.percent);
               });
    changes.actions =
        Rescan(actionStarts_, entries, size_, unchanged, firstAnchor, 0, 0, ActionLength,
               [&b](QByteArrayView here, QByteArrayView next) { return Begins(here, b.user) && Begins(next, b.date); });
    rule_ = rule;
    size_ = entries.Size();
    return changes;
}

void JournalViewTracker::Clear()
{
    *this = JournalViewTracker();
}

}  // namespace journal
