/*
 * Maps a row to an entry through EntryOf, which both Text and Bytes use, so they agree on which
 * rows have no entry. View 0 maps a row to itself; the other views work it out from their block
 * starts, which they read but do not own.
 */
#include "journal/core/EntryRows.h"

#include <algorithm>

namespace journal {

qsizetype EntryRows::EntryOf(qsizetype row) const
{
    if (!all_)
        return row >= 0 && row < entries_.Size() ? row : -1;
    if (row < 0 || row >= Size())
        return -1;
    // With blocks of 8, row 19 is entry 3 of block 2; if that block starts at 20, the row shows
    // entry 23.
    const qsizetype at = qsizetype((*starts_)[std::size_t(row / length_)]) + row % length_;
    // A block may begin before the journal or run past its end; such rows still count in Size()
    // but have no entry.
    return at >= 0 && at < all_->entries_.Size() ? at : -1;
}

QString EntryRows::Text(qsizetype row) const
{
    return (all_ ? all_->entries_ : entries_).Text(EntryOf(row));
}

QByteArrayView EntryRows::Bytes(qsizetype row) const
{
    const qsizetype at = EntryOf(row);
    return at < 0 ? QByteArrayView() : (all_ ? all_->entries_ : entries_).Bytes(at);
}

QStringList EntryRows::Texts() const
{
    if (!all_)
        return entries_.ToStringList();
    QStringList texts;
    texts.reserve(Size());
    for (qsizetype row = 0; row < Size(); ++row)
        texts.append(Text(row));
    return texts;
}

qsizetype EntryRows::ReplaceEntries(qsizetype from, teststore::JournalEntryList tail)
{
    const qsizetype size = entries_.Size();
    from = std::clamp<qsizetype>(from, 0, size);
    qsizetype same = 0;
    while (from + same < size && same < tail.Size() && entries_.Bytes(from + same) == tail.Bytes(same))
        ++same;
    // Everything before this position stays as it is, so it is also the first row to report as
    // changed.
    const qsizetype at = from + same;
    if (at == size && same == tail.Size())
        return NoChange;
    entries_.Truncate(at);
    if (at == 0 && same == 0)
        entries_ = std::move(tail);
    else
        entries_.Append(tail, same);
    return at;
}

void EntryRows::Clear()
{
    entries_ = teststore::JournalEntryList();
}

}  // namespace journal
