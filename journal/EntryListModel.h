#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace journal {

// The entries of one journal view for a QListView. A refresh replaces only the rows that
// really changed, so a journal of a million entries is not laid out again for a record
// that was appended, and the rows that stay keep their place.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QStringList &Entries() const { return entries_; }
    // The rows from `from` on become `tail`; rows that equal what they replace stay.
    void ReplaceTail(qsizetype from, QStringList tail);
    void Replace(QStringList entries);

private:
    QStringList entries_;
};

} // namespace journal
