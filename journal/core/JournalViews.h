#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <limits>
#include <vector>

#include "teststore/Journal.h"

namespace journal {

// The rules of the journal window's three views, free of widgets. Entries are the
// journal read by teststore::JournalEntries; a block is copied entry by entry, counted
// from an anchor entry, so a comma in a test name shifts the block, not the anchor.

// An entry at a position outside the list is the empty text.
QString EntryAt(const QStringList& entries, qsizetype i);

// The entry's first characters equal the text exactly, letter case included; an entry
// shorter than the text does not begin with it.
bool BeginsWith(QStringView entry, QStringView text);

// The fixed beginnings the views look for (kept with the records, where the names that
// must not forge them are checked too).
using teststore::DateBeginning;
using teststore::PercentBeginning;
using teststore::ScoreBeginning;
using teststore::TimeBeginning;
using teststore::TimeOutScoreBeginning;
using teststore::UserBeginning;

// Which rule finds the result records: the opening of the window anchors on the time
// line (entry 6 of a block), the refresh on the score line (entry 3). Both find the
// records of runs ended by the time limit too, so a refresh of an unchanged, intact
// journal shows the same blocks as the opening.
enum class ResultRule { ByTimeLine, ByScoreLine };

struct JournalViewLists {
    QStringList all;      // view 0: every entry, in file order
    QStringList results;  // view 1: eight entries per result record
    QStringList actions;  // view 2: three entries per user-action record
};

// One linear scan over the entries.
JournalViewLists BuildJournalViews(QStringList entries, ResultRule rule);

// The result and action views of a journal that grows, kept equal to what
// BuildJournalViews gives for all its entries while only the blocks near what changed
// are looked at again. A block depends on the entries at most five places before and
// after its anchor, so blocks anchored well before the first changed entry stay.
//
// A view is kept as the position of the first entry of each of its blocks, not as a
// position per row: a crafted journal whose every second entry begins a block would
// otherwise cost eight positions for each of its entries. Row r of a view is entry
// Starts()[r / length] + r % length of the journal, the empty text outside it.
class JournalViewTracker {
public:
    // The entries of a result block, and of a user-action block.
    static constexpr int ResultLength = 8;
    static constexpr int ActionLength = 3;

    // A journal within its bound has fewer entries than these positions can tell apart
    // (blocks may start up to five places before the first entry).
    using Start = qint32;
    static_assert(teststore::MaxJournalBytes + 1 < std::numeric_limits<Start>::max());

    // The value Update gives for a view of which no row changed.
    static constexpr qsizetype NoChange = -1;
    // The first row of each view whose text changed, was removed or added, or NoChange.
    struct Changes {
        qsizetype results = NoChange;
        qsizetype actions = NoChange;
    };
    // `entries` is the whole journal now; the ones before `unchanged` are those of the
    // last call. A rule other than the last one looks at every block again, but still
    // reports only the rows that differ.
    Changes Update(const teststore::JournalEntryList& entries, qsizetype unchanged, ResultRule rule);
    // No journal: both views empty, as before the first Update.
    void Clear();

    const std::vector<Start>& ResultStarts() const { return resultStarts_; }
    const std::vector<Start>& ActionStarts() const { return actionStarts_; }

private:
    std::vector<Start> resultStarts_;  // first entry of every result block (may be below 0)
    std::vector<Start> actionStarts_;
    ResultRule rule_ = ResultRule::ByTimeLine;
    qsizetype size_ = 0;
};

}  // namespace journal
