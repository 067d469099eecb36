/*
 * Serves a view's rows from its own entries or, when made with a source model, from positions into
 * the source's entries. Both replace functions skip the leading rows that stay the same, then
 * signal the rest as a removal and an insertion, or as one reset when many rows change. Changes in
 * the source are not passed on here: a dependent model needs its own ReplaceRows call.
 */
#include "journal/EntryListModel.h"

#include <algorithm>

namespace journal {

namespace {

// Beyond this many rows a change is told as a reset: one signal in place of rows
// inserted and removed costs the view less.
constexpr qsizetype ResetRows = 4096;

}  // namespace

EntryListModel::EntryListModel(QObject* parent) : QAbstractListModel(parent) {}

// The source is read through this plain pointer at each request, so it must outlive the model.
EntryListModel::EntryListModel(const EntryListModel* all, QObject* parent) : QAbstractListModel(parent), all_(all) {}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(all_ ? qsizetype(rows_.size()) : entries_.Size());
}

QString EntryListModel::textOf(qsizetype row) const
{
    if (!all_)
        return entries_.Text(row);
    return row >= 0 && row < qsizetype(rows_.size()) ? all_->entries_.Text(rows_[std::size_t(row)]) : QString();
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return textOf(index.row());
}

QStringList EntryListModel::Texts() const
{
    if (!all_)
        return entries_.ToStringList();
    QStringList texts;
    texts.reserve(qsizetype(rows_.size()));
    for (qsizetype row : rows_)
        texts.append(all_->entries_.Text(row));
    return texts;
}

void EntryListModel::ReplaceEntries(qsizetype from, teststore::JournalEntryList tail)
{
    const qsizetype size = entries_.Size();
    from = std::clamp<qsizetype>(from, 0, size);
    qsizetype same = 0;
    // With 5 entries, from 3 and a tail of 4 whose first 2 match, same is 2 and at is 5: nothing
    // is removed and rows 5 to 6 are inserted.
    while (from + same < size && same < tail.Size() && entries_.Bytes(from + same) == tail.Bytes(same))
        ++same;
    const qsizetype at = from + same;
    const qsizetype removed = size - at;
    const qsizetype added = tail.Size() - same;
    if (removed == 0 && added == 0)
        return;
    const auto appendRest = [&] {
        // No old entry is kept, so the tail is taken over whole.
        if (at == 0 && same == 0)
            entries_ = std::move(tail);
        else
            entries_.Append(tail, same);
    };
    if (removed + added > ResetRows) {
        beginResetModel();
        entries_.Truncate(at);
        appendRest();
        endResetModel();
        return;
    }
    // Removing first makes at the end of the list, where the new rows go. Qt needs each begin call
    // before the data changes, with the last row inclusive.
    if (removed > 0) {
        beginRemoveRows(QModelIndex(), int(at), int(size - 1));
        entries_.Truncate(at);
        endRemoveRows();
    }
    if (added > 0) {
        beginInsertRows(QModelIndex(), int(at), int(at + added - 1));
        appendRest();
        endInsertRows();
    }
}

void EntryListModel::ReplaceRows(qsizetype from, std::vector<qsizetype> rows, qsizetype unchanged)
{
    const qsizetype size = qsizetype(rows_.size());
    from = std::clamp<qsizetype>(from, 0, size);
    qsizetype same = 0;
    while (from + same < size && same < qsizetype(rows.size())) {
        const qsizetype was = rows_[std::size_t(from + same)];
        // An equal position is not enough, as the entry there may have changed. If rows 2, 5, 9
        // become 2, 5, 9, 12 with unchanged 9, row 2 is removed and rows 2 to 3 are inserted.
        if (was != rows[std::size_t(same)] || was >= unchanged)
            break;
        ++same;
    }
    const qsizetype at = from + same;
    const qsizetype removed = size - at;
    const qsizetype added = qsizetype(rows.size()) - same;
    if (removed == 0 && added == 0)
        return;
    const bool reset = removed + added > ResetRows;
    // One reset encloses both steps, and the row signals are left out inside it.
    if (reset)
        beginResetModel();
    if (removed > 0) {
        if (!reset)
            beginRemoveRows(QModelIndex(), int(at), int(size - 1));
        rows_.resize(std::size_t(at));
        if (!reset)
            endRemoveRows();
    }
    if (added > 0) {
        if (!reset)
            beginInsertRows(QModelIndex(), int(at), int(at + added - 1));
        rows_.insert(rows_.end(), rows.begin() + same, rows.end());
        if (!reset)
            endInsertRows();
    }
    if (reset)
        endResetModel();
}

void EntryListModel::Clear()
{
    beginResetModel();
    entries_ = teststore::JournalEntryList();
    // all_ stays set, so a dependent model keeps its source.
    rows_.clear();
    endResetModel();
}

}  // namespace journal
