#pragma once

#include "journal/core/JournalViews.h"
#include "teststore/Journal.h"

#include <QByteArrayView>
#include <QStringList>

#include <vector>

namespace journal {

// The rows of one journal view. View 0 owns the journal's entries, kept as their bytes;
// the other views are blocks of consecutive entries, each known by the position of its
// first entry alone (JournalViewTracker keeps them). A row's text is made only when it
// is asked for. A replacement reports the first row that changed, so that the list
// showing the rows redraws and rescrolls only from there: a journal of a million entries
// costs no more for one appended record than a journal of ten.
class EntryRows {
public:
    // The rows of view 0.
    EntryRows() = default;
    // Rows in blocks of `length` entries of `all`, block b starting at (*starts)[b]; both
    // must outlive the rows.
    EntryRows(const EntryRows* all, const std::vector<JournalViewTracker::Start>* starts, int length)
        : all_(all), starts_(starts), length_(length)
    {
    }

    qsizetype Size() const { return all_ ? qsizetype(starts_->size()) * length_ : entries_.Size(); }
    // The row's text; outside the rows, or for a row outside the journal, the empty text.
    QString Text(qsizetype row) const;
    // The same as the bytes of the journal's code page, without making a text.
    QByteArrayView Bytes(qsizetype row) const;
    // The texts of every row.
    QStringList Texts() const;
    const teststore::JournalEntryList& Entries() const { return entries_; }

    // The value the replacements return when no row changed.
    static constexpr qsizetype NoChange = JournalViewTracker::NoChange;

    // View 0: the entries from `from` on become `tail`. Returns the first row whose text
    // changed, was removed or added, or NoChange.
    qsizetype ReplaceEntries(qsizetype from, teststore::JournalEntryList tail);
    // View 0: no entries.
    void Clear();

private:
    // The entry of view 0 that the row shows, -1 for none.
    qsizetype EntryOf(qsizetype row) const;

    teststore::JournalEntryList entries_;  // view 0 only
    const EntryRows* all_ = nullptr;       // the other views' source
    const std::vector<JournalViewTracker::Start>* starts_ = nullptr;
    int length_ = 1;
};

}  // namespace journal
