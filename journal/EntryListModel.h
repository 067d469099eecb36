#pragma once

#include "teststore/Journal.h"

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

namespace journal {

// The rows of one journal view for a QListView. View 0 owns the journal's entries, kept
// as their bytes; the other views hold positions into them. A row's text is made only
// when the list asks for it, and a refresh replaces only the rows that really changed,
// so a journal of a million entries is not laid out again for a record that was appended.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The model of view 0.
    explicit EntryListModel(QObject* parent = nullptr);
    // A model whose rows are positions into the entries of `all`.
    EntryListModel(const EntryListModel* all, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The texts of every row.
    QStringList Texts() const;
    const teststore::JournalEntryList& Entries() const { return entries_; }

    // View 0: the entries from `from` on become `tail`.
    void ReplaceEntries(qsizetype from, teststore::JournalEntryList tail);
    // Other views: the rows from `from` on become `rows`. A row that names the same
    // entry as before stays only when that entry lies before `unchanged`.
    void ReplaceRows(qsizetype from, std::vector<qsizetype> rows, qsizetype unchanged);
    void Clear();

private:
    QString textOf(qsizetype row) const;

    teststore::JournalEntryList entries_;  // view 0 only
    const EntryListModel* all_ = nullptr;  // the other views' source
    std::vector<qsizetype> rows_;
};

}  // namespace journal
