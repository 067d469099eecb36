#pragma once

#include "teststore/Journal.h"

#include <QStringList>

#include <vector>

namespace journal {

// The rows of one journal view. View 0 owns the journal's entries, kept as their bytes;
// the other views hold positions into them. A row's text is made only when it is asked
// for. A replacement reports the first row that changed, so that the list showing the
// rows redraws and rescrolls only from there: a journal of a million entries costs no
// more for one appended record than a journal of ten.
class EntryRows {
public:
    // The rows of view 0.
    EntryRows() = default;
    // Rows that are positions into the entries of `all`, which must outlive them.
    explicit EntryRows(const EntryRows* all) : all_(all) {}

    qsizetype Size() const { return all_ ? qsizetype(rows_.size()) : entries_.Size(); }
    // The row's text; outside the rows the empty text.
    QString Text(qsizetype row) const;
    // The texts of every row.
    QStringList Texts() const;
    const teststore::JournalEntryList& Entries() const { return entries_; }

    // The value the replacements return when no row changed.
    static constexpr qsizetype NoChange = -1;

    // View 0: the entries from `from` on become `tail`. Returns the first row whose text
    // changed, was removed or added, or NoChange.
    qsizetype ReplaceEntries(qsizetype from, teststore::JournalEntryList tail);
    // Other views: the rows from `from` on become `rows`. A row that names the same
    // entry as before stays only when that entry lies before `unchanged`. Returns as
    // ReplaceEntries does.
    qsizetype ReplaceRows(qsizetype from, std::vector<qsizetype> rows, qsizetype unchanged);
    void Clear();

private:
    teststore::JournalEntryList entries_;  // view 0 only
    const EntryRows* all_ = nullptr;       // the other views' source
    std::vector<qsizetype> rows_;
};

}  // namespace journal
