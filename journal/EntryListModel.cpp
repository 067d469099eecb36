#include "journal/EntryListModel.h"

#include <algorithm>

namespace journal {

namespace {

// Beyond this many rows a change is told as a reset: one signal in place of rows
// inserted and removed one range at a time costs less for the view.
constexpr qsizetype ResetRows = 4096;

} // namespace

int EntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return entries_.at(index.row());
}

void EntryListModel::Replace(QStringList entries)
{
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

void EntryListModel::ReplaceTail(qsizetype from, QStringList tail)
{
    const qsizetype size = entries_.size();
    from = std::clamp<qsizetype>(from, 0, size);
    qsizetype same = 0;
    while (from + same < size && same < tail.size() && entries_.at(from + same) == tail.at(same))
        ++same;
    const qsizetype at = from + same;
    const qsizetype removed = size - at;
    const qsizetype added = tail.size() - same;
    if (removed == 0 && added == 0)
        return;
    if (removed + added > ResetRows) {
        beginResetModel();
        entries_.resize(at);
        tail.remove(0, same);
        if (entries_.isEmpty())
            entries_ = std::move(tail);
        else
            entries_.append(std::move(tail));
        endResetModel();
        return;
    }
    if (removed > 0) {
        beginRemoveRows(QModelIndex(), int(at), int(size - 1));
        entries_.resize(at);
        endRemoveRows();
    }
    if (added > 0) {
        beginInsertRows(QModelIndex(), int(at), int(at + added - 1));
        for (qsizetype i = same; i < tail.size(); ++i)
            entries_.append(std::move(tail[i]));
        endInsertRows();
    }
}

} // namespace journal
