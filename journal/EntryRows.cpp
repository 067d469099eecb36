/*
 * Serves a view's rows from one of two stores: its own entries, or positions looked up in the
 * entries of another EntryRows. Both replacements measure how far the new tail repeats the old
 * rows, keep that run and rewrite what follows it. Positions are resolved at each read, so a
 * change of the source's entries shows through them at once.
 */
#include "journal/EntryRows.h"

#include <algorithm>

namespace journal {

QString EntryRows::Text(qsizetype row) const
{
    if (!all_)
        return entries_.Text(row);
    return row >= 0 && row < qsizetype(rows_.size()) ? all_->entries_.Text(rows_[std::size_t(row)]) : QString();
}

QStringList EntryRows::Texts() const
{
    if (!all_)
        return entries_.ToStringList();
    QStringList texts;
    texts.reserve(qsizetype(rows_.size()));
    for (qsizetype row : rows_)
        texts.append(all_->entries_.Text(row));
    return texts;
}

qsizetype EntryRows::ReplaceEntries(qsizetype from, teststore::JournalEntryList tail)
{
    const qsizetype size = entries_.Size();
    from = std::clamp<qsizetype>(from, 0, size);
    qsizetype same = 0;
    while (from + same < size && same < tail.Size() && entries_.Bytes(from + same) == tail.Bytes(same))
        ++same;
    const qsizetype at = from + same;
    // Both sides must be used up: a tail that ends early still removes rows, a longer one still
    // adds some.
    if (at == size && same == tail.Size())
        return NoChange;
    entries_.Truncate(at);
    if (at == 0 && same == 0)
        entries_ = std::move(tail);
    else
        entries_.Append(tail, same);
    return at;
}

qsizetype EntryRows::ReplaceRows(qsizetype from, std::vector<qsizetype> rows, qsizetype unchanged)
{
    const qsizetype size = qsizetype(rows_.size());
    from = std::clamp<qsizetype>(from, 0, size);
    qsizetype same = 0;
    while (from + same < size && same < qsizetype(rows.size())) {
        const qsizetype was = rows_[std::size_t(from + same)];
        // The same position at or past `unchanged` ends the run, as its entry may have a new text:
        // position 9 with `unchanged` 8 counts as changed.
        if (was != rows[std::size_t(same)] || was >= unchanged)
            break;
        ++same;
    }
    const qsizetype at = from + same;
    if (at == size && same == qsizetype(rows.size()))
        return NoChange;
    rows_.resize(std::size_t(at));
    rows_.insert(rows_.end(), rows.begin() + same, rows.end());
    return at;
}

void EntryRows::Clear()
{
    entries_ = teststore::JournalEntryList();
    rows_.clear();
}

}  // namespace journal
