#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace journal {

class EntryListView;

// What assistive technology sees of a journal list: a list whose children are its rows,
// each a list item with its text, selected or not, focused when it is the current row of
// the focused list. Row items are made when asked for and dropped when the rows change.
class EntryListAccessible : public QAccessibleWidget {
public:
    explicit EntryListAccessible(EntryListView* list);
    ~EntryListAccessible() override;

    // Makes the list's own interface for every EntryListView.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The item of the row, made now if need be; null outside the rows.
    QAccessibleInterface* Row(int row) const;
    // The rows changed: the items made so far are dropped.
    void DropRows();

private:
    EntryListView* List() const;

    mutable QHash<int, QAccessible::Id> rows_;
};

}  // namespace journal
