#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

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

// A view's rows from `from` on are to be replaced by `rows`: each the position of an
// entry of the journal, or -1 for a place outside it (the empty text).
struct ViewTail {
    qsizetype from = 0;
    std::vector<qsizetype> rows;
};

// The result and action views of a journal that grows, kept equal to what
// BuildJournalViews gives for all its entries while only the blocks near what changed
// are looked at again. A block depends on the entries at most five places before and
// after its anchor, so blocks anchored well before the first changed entry stay.
class JournalViewTracker {
public:
    struct Tails {
        ViewTail results;
        ViewTail actions;
    };
    // `entries` is the whole journal now; the ones before `unchanged` are those of the
    // last call. A rule other than the last one looks at every block again, but still
    // reports only the blocks that differ.
    Tails Update(const teststore::JournalEntryList& entries, qsizetype unchanged, ResultRule rule);

private:
    std::vector<qsizetype> resultStarts_;  // first entry of every result block (may be below 0)
    std::vector<qsizetype> actionStarts_;
    ResultRule rule_ = ResultRule::ByTimeLine;
    qsizetype size_ = 0;
};

}  // namespace journal
