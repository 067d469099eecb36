/*
 * Presents an EntryListView to assistive technology as a list with one child per row. Qt gets the
 * view's interface from the installed factory; that interface makes a row's child on first
 * request, registers it with QAccessible and keeps its id by row number. A child stores the view
 * and its row number and reads the rest from the view at each call, so DropRows must run when the
 * rows change.
 */
#include "journal/EntryListAccessible.h"

#include "journal/EntryListView.h"

#include <QWidget>
#include <QWindow>

namespace journal {

namespace {

// One row of a list.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(EntryListView* list, int row) : list_(list), row_(row) {}

    // An item may still be held when the view is gone or has fewer rows: list_ is null then, or
    // row_ is past the end, and text, rect and state answer empty.
    bool isValid() const override { return list_ && row_ < list_->RowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? list_->RowText(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // The part in view is reported, in screen coordinates: a row 20 pixels high that starts 5
        // above the viewport gives 15 pixels.
        const QRect shown = list_->RowRect(row_).intersected(list_->viewport()->rect());
        return shown.isEmpty() ? QRect() : QRect(list_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.focusable = true;
        state.selectable = true;
        state.selected = list_->IsSelected(row_);
        state.focused = list_->hasFocus() && list_->CurrentRow() == row_;
        state.offscreen = !list_->viewport()->rect().intersects(list_->RowRect(row_));
        return state;
    }

private:
    QPointer<EntryListView> list_;
    const int row_;
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object)
{
    // Qt tries the object's class name and then those of its bases; the cast below rests on this
    // match.
    if (className == QLatin1String(EntryListView::staticMetaObject.className()))
        return new EntryListAccessible(static_cast<EntryListView*>(object));
    return nullptr;
}

}  // namespace

EntryListAccessible::EntryListAccessible(EntryListView* list) : QAccessibleWidget(list, QAccessible::List) {}

EntryListAccessible::~EntryListAccessible()
{
    DropRows();
}

void EntryListAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
}

EntryListView* EntryListAccessible::List() const
{
    return static_cast<EntryListView*>(widget());
}

int EntryListAccessible::childCount() const
{
    return List()->RowCount();
}

QAccessibleInterface* EntryListAccessible::Row(int row) const
{
    if (row < 0 || row >= List()->RowCount())
        return nullptr;
    // A row asked for again gives the same item, which indexOfChild needs as it compares pointers.
    const auto found = rows_.constFind(row);
    if (found != rows_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* item = new RowAccessible(List(), row);
    // QAccessible owns the item from here on; DropRows deletes it by this id.
    rows_.insert(row, QAccessible::registerAccessibleInterface(item));
    return item;
}

QAccessibleInterface* EntryListAccessible::child(int index) const
{
    return Row(index);
}

int EntryListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto it = rows_.constBegin(); it != rows_.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    }
    return -1;
}

QAccessibleInterface* EntryListAccessible::childAt(int x, int y) const
{
    const QPoint at = List()->viewport()->mapFromGlobal(QPoint(x, y));
    // Off the rows RowAt gives -1, which Row turns into null.
    return Row(List()->RowAt(at));
}

QAccessibleInterface* EntryListAccessible::focusChild() const
{
    return List()->hasFocus() ? Row(List()->CurrentRow()) : nullptr;
}

void EntryListAccessible::DropRows()
{
    // This destroys the items, so pointers got from Row earlier are dead afterwards. The ids are
    // cleared too, or Row would look up deleted ones.
    for (const QAccessible::Id id : std::as_const(rows_))
        QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
}

}  // namespace journal
