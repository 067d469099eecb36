#include "journal/EntryListView.h"

#include <QAbstractItemDelegate>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace journal {

EntryListView::EntryListView(QWidget* parent) : QListView(parent)
{
    setViewMode(ListMode);
    setFlow(TopToBottom);
    setWrapping(false);
    setMovement(Static);
    setUniformItemSizes(true);
}

void EntryListView::SelectLastRow()
{
    const int n = rows();
    if (n <= 0)
        return;
    const QModelIndex last = model()->index(n - 1, modelColumn(), rootIndex());
    // A view the refresh left alone has its last row current and alone selected already:
    // selecting it again changes nothing but costs the selection model's whole work.
    const bool moved = currentIndex() != last;
    const auto alone = [this, &last] {
        const QItemSelection selected = selectionModel()->selection();
        return selected.size() == 1 && selected.first().topLeft() == last && selected.first().bottomRight() == last;
    };
    const bool already = !moved && alone();
    if (!already)
        setCurrentIndex(last);
    // A shown list scrolls to a new current row by itself, unless the mouse is dragging.
    const bool scrolled = moved && hasAutoScroll() && state() == NoState;
    if (isVisible() && !scrolled)
        scrollTo(last);
}

int EntryListView::rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize EntryListView::itemSize() const
{
    if (itemSize_.isValid())
        return itemSize_;
    const int n = rows();
    if (n <= 0 || !model())
        return QSize(0, 0);
    // The newest entry is the one the window shows first.
    const QModelIndex sample = model()->index(n - 1, modelColumn(), rootIndex());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(sample);
    itemSize_ = delegate ? delegate->sizeHint(option, sample) : QSize(0, 0);
    return itemSize_;
}

int EntryListView::step() const
{
    return std::max(1, itemSize().height() + spacing());
}

int EntryListView::rowTop(int row) const
{
    return spacing() + row * step();
}

int EntryListView::rowAtContentsY(int y) const
{
    const int offset = y - spacing();
    return offset < 0 ? -1 : offset / step();
}

int EntryListView::contentsWidth() const
{
    return rows() > 0 ? itemSize().width() + 2 * spacing() : 0;
}

int EntryListView::contentsHeight() const
{
    const int n = rows();
    return n > 0 ? spacing() + n * step() : 0;
}

int EntryListView::rowsPerPage() const
{
    const int height = viewport()->height();
    if (contentsHeight() <= height)
        return rows();
    return std::max(1, height / step());
}

bool EntryListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void EntryListView::doItemsLayout()
{
    // Nothing to place row by row: only the row size is measured again.
    itemSize_ = QSize();
    QAbstractItemView::doItemsLayout();
}

int EntryListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int EntryListView::verticalOffset() const
{
    const int value = verticalScrollBar()->value();
    return verticalScrollMode() == ScrollPerItem ? value * step() : value;
}

QRect EntryListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn() || index.row() >= rows())
        return QRect();
    return rowsRect(index.row(), index.row());
}

QRect EntryListView::rowsRect(int top, int bottom) const
{
    // As wide as the view, never narrower than the row (QListView's list mode).
    const QSize item = itemSize();
    const int width = std::max(item.width(), std::max(contentsWidth(), viewport()->width()) - 2 * spacing());
    const int y = rowTop(top) - verticalOffset();
    return QRect(spacing() - horizontalOffset(), y, width, rowTop(bottom) - rowTop(top) + item.height());
}

QModelIndex EntryListView::indexAt(const QPoint& point) const
{
    const int row = rowAtContentsY(point.y() + verticalOffset());
    if (row < 0 || row >= rows())
        return QModelIndex();
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    return visualRect(index).contains(point) ? index : QModelIndex();
}

void EntryListView::updateGeometries()
{
    updateScrollRanges();
    QAbstractItemView::updateGeometries();
}

void EntryListView::updateScrollRanges()
{
    if (geometry().isEmpty() || rows() <= 0 || model()->columnCount(rootIndex()) <= 0) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        const QSize item = itemSize();
        horizontalScrollBar()->setSingleStep(item.width() + spacing());
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setRange(0, contentsWidth() - viewport()->width());
        if (verticalScrollMode() == ScrollPerItem) {
            const int page = rowsPerPage();
            verticalScrollBar()->setSingleStep(1);
            verticalScrollBar()->setPageStep(page);
            verticalScrollBar()->setRange(0, std::max(0, rows() - page));
        } else {
            verticalScrollBar()->setSingleStep(step());
            verticalScrollBar()->setPageStep(viewport()->height());
            verticalScrollBar()->setRange(0, std::max(0, contentsHeight() - viewport()->height()));
        }
    }
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        horizontalScrollBar()->setRange(0, 0);
}

void EntryListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    // Rows appended since the last layout: the scroll range must reach them already.
    updateScrollRanges();
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    const bool above = hint == EnsureVisible && rect.top() < area.top();
    const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
    if (above)
        hint = PositionAtTop;
    else if (below)
        hint = PositionAtBottom;
    int value = verticalScrollBar()->value();
    if (verticalScrollMode() == ScrollPerItem) {
        const int row = index.row();
        const int fit = std::min(row + 1, std::max(1, area.height() / step()));
        switch (hint) {
            case PositionAtTop:
                value = row;
                break;
            case PositionAtBottom:
                value = row - fit + 1;
                break;
            case PositionAtCenter:
                value = row - fit / 2;
                break;
            default:
                break;
        }
    } else {
        const QRect adjusted = rect.adjusted(-spacing(), -spacing(), spacing(), spacing());
        if (hint == PositionAtTop)
            value += adjusted.top();
        else if (hint == PositionAtBottom)
            value += std::min(adjusted.top(), adjusted.bottom() - area.height() + 1);
        else if (hint == PositionAtCenter)
            value += adjusted.top() - (area.height() - adjusted.height()) / 2;
    }
    verticalScrollBar()->setValue(value);
}

void EntryListView::scrollContentsBy(int, int)
{
    // The few rows on screen are painted again.
    viewport()->update();
}

bool EntryListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Every change of the current row asks whether it starts an editor. Without an event,
    // an editor already open or that trigger among the view's, the answer is no; QListView
    // would first set up a whole item style to offer the delegate no event.
    if (!event && trigger == CurrentChanged && !(editTriggers() & CurrentChanged) && !indexWidget(index))
        return false;
    return QListView::edit(index, trigger, event);
}

void EntryListView::verticalScrollbarValueChanged(int value)
{
    // QAbstractItemView asks the window system where the cursor is at every scroll, so
    // that the row under a mouse that stays still counts as the one it is over. With the
    // mouse elsewhere there is no such row, and every refresh scrolls.
    if (viewport()->underMouse()) {
        QListView::verticalScrollbarValueChanged(value);
        return;
    }
    if (value == verticalScrollBar()->maximum() && model() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

void EntryListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // QListView forgets the places of the rows it laid out; this list keeps none, and
    // only measures the row size again at the next layout.
    scheduleDelayedItemsLayout();
    // A hidden list starts a timer to ask the model for more rows; only worth it when
    // the model has more to give.
    if (isVisible() || model()->canFetchMore(parent))
        QAbstractItemView::rowsInserted(parent, start, end);
}

QModelIndex EntryListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int n = rows();
    if (n <= 0)
        return QModelIndex();
    const auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return at(0);
    const int row = current.row();
    const int height = viewport()->height();
    const int h = itemSize().height();
    switch (cursorAction) {
        case MoveUp:
        case MovePrevious:
            return at(std::max(0, row - 1));
        case MoveDown:
        case MoveNext:
            return at(std::min(n - 1, row + 1));
        case MovePageUp: {
            if (h >= height)
                return at(std::max(0, row - 1));
            // The row a viewport's height higher, the one nearest to the current row.
            const int top = rowTop(row) - height + 1;
            if (top < h)
                return at(0);
            return at(std::clamp(rowAtContentsY(top + h - 1), 0, n - 1));
        }
        case MovePageDown: {
            const int top = rowTop(row) + height - 1;
            if (top + h - 1 > contentsHeight() - h)
                return at(n - 1);
            return at(std::clamp(rowAtContentsY(top), 0, n - 1));
        }
        case MoveHome:
            return at(0);
        case MoveEnd:
            return at(n - 1);
        default:
            // One column: nothing lies to the left or right.
            return current;
    }
}

void EntryListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    QItemSelection selection;
    const QRect r = rect.normalized();
    const QModelIndex first = indexAt(r.topLeft());
    const QModelIndex last = r.size() == QSize(1, 1) ? first : indexAt(r.bottomRight());
    const auto enabled = [this](const QModelIndex& i) { return (model()->flags(i) & Qt::ItemIsEnabled) != 0; };
    if (first.isValid() && last.isValid() && enabled(first) && enabled(last)) {
        const int top = std::min(first.row(), last.row());
        const int bottom = std::max(first.row(), last.row());
        const QModelIndex from = model()->index(top, modelColumn(), rootIndex());
        const QModelIndex to = model()->index(bottom, modelColumn(), rootIndex());
        selection.select(from, to);
    }
    selectionModel()->select(selection, command);
}

QRegion EntryListView::visualRegionForSelection(const QItemSelection& selection) const
{
    const int n = rows();
    QRegion region;
    if (n <= 0)
        return region;
    const QRect area = viewport()->rect();
    const int firstShown = std::clamp(rowAtContentsY(verticalOffset()), 0, n - 1);
    const int lastShown = std::clamp(rowAtContentsY(verticalOffset() + area.height()), 0, n - 1);
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn())
            continue;
        const int top = std::max(range.top(), firstShown);
        const int bottom = std::min(range.bottom(), lastShown);
        if (top > bottom)
            continue;
        region += rowsRect(top, bottom);
    }
    return region;
}

QSize EntryListView::viewportSizeHint() const
{
    const int n = rows();
    if (n <= 0)
        return QAbstractItemView::viewportSizeHint();
    const QSize item = itemSize();
    return QSize(item.width(), n * item.height());
}

void EntryListView::paintEvent(QPaintEvent* e)
{
    const int n = rows();
    if (n <= 0 || !itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());

    const QRect dirty = e->rect();
    const int first = std::max(0, rowAtContentsY(dirty.top() + verticalOffset()));
    const int last = std::min(n - 1, rowAtContentsY(dirty.bottom() + verticalOffset()));

    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selections = selectionModel();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const bool editing = this->state() == EditingState;
    QModelIndex hover;
    if (viewport()->testAttribute(Qt::WA_Hover) && viewport()->underMouse())
        hover = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    const int maxWidth = std::max(viewport()->width(), contentsWidth()) - 2 * spacing();

    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.rect.setWidth(std::min(maxWidth, option.rect.width()));
        option.state = state;
        if (selections && selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            QPalette::ColorGroup group = QPalette::Normal;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                option.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            }
            option.palette.setCurrentColorGroup(group);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (editing)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        if (alternatingRowColors()) {
            option.features.setFlag(QStyleOptionViewItem::Alternate, (row & 1) != 0);
            const QStyle::State kept = option.state;
            option.state &= ~QStyle::State_Selected;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            option.state = kept;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

}  // namespace journal
