#include "journal/EntryListView.h"

#include "journal/EntryListAccessible.h"
#include "journal/core/EntryRows.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace journal {

EntryListView::EntryListView(const EntryRows* rows, QWidget* parent) : QAbstractScrollArea(parent), rows_(rows)
{
    EntryListAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    count_ = int(std::min<qsizetype>(rows_->Size(), std::numeric_limits<int>::max()));
}

EntryListView::~EntryListView() = default;

QString EntryListView::RowText(int row) const
{
    return row >= 0 && row < count_ ? rows_->Text(row) : QString();
}

QStyleOptionViewItem EntryListView::ItemOption() const
{
    // What an item view hands its rows: the list's font and palette, text at the left,
    // cut at the right with an ellipsis, the selection as the style draws it.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    option.font = font();
    option.fontMetrics = fontMetrics();
    const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.widget = this;
    return option;
}

void EntryListView::MeasureRows()
{
    QStyleOptionViewItem option = ItemOption();
    // The newest entry is the one the window shows first.
    option.text = RowText(count_ - 1);
    rowSize_ = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    stale_ = false;
}

int EntryListView::Step() const
{
    if (!rowSize_.isValid())
        const_cast<EntryListView*>(this)->MeasureRows();
    return std::max(1, rowSize_.height());
}

int EntryListView::TopRow() const
{
    const QScrollBar* bar = verticalScrollBar();
    return bar->value() - bar->minimum();
}

void EntryListView::UpdateAll()
{
    viewport()->update();
    wholeDirty_ = true;
    shownTop_ = TopRow();
}

int EntryListView::RowsPerPage() const
{
    const int height = viewport()->height();
    if (qint64(count_) * Step() <= height)
        return count_;
    return std::max(1, height / Step());
}

QRect EntryListView::RowRect(int row) const
{
    if (row < 0 || row >= count_)
        return QRect();
    // As wide as the view, never narrower than the row.
    const int h = Step();
    const int width = std::max(rowSize_.width(), viewport()->width());
    return QRect(-horizontalScrollBar()->value(), RowY(row), width, h);
}

int EntryListView::RowY(int row) const
{
    // Far from the rows on screen a place only needs to lie outside the viewport.
    constexpr qint64 Far = qint64(1) << 30;
    return int(std::clamp<qint64>(qint64(row - TopRow()) * Step(), -Far, Far));
}

int EntryListView::RowAt(const QPoint& point) const
{
    const int h = Step();
    const int offset = point.y() >= 0 ? point.y() / h : -((h - 1 - point.y()) / h);
    const qint64 row = qint64(TopRow()) + offset;
    if (row < 0 || row >= count_)
        return -1;
    return RowRect(int(row)).contains(point) ? int(row) : -1;
}

void EntryListView::SetBar(QScrollBar* bar, int minimum, int maximum, int page, int single, int value)
{
    maximum = std::max(minimum, maximum);
    value = std::clamp(value, minimum, maximum);
    if (bar->minimum() != minimum || bar->maximum() != maximum || bar->pageStep() != page ||
        bar->singleStep() != single || bar->value() != value) {
        // The scroll area shows or hides a bar on its range signal, and scrolls the view
        // on its value signal. When the bar stays needed, or stays not needed, the area
        // has nothing to do and the list redraws itself: the signals would only post an
        // event to the area at every refresh.
        const bool quiet = (bar->maximum() > bar->minimum()) == (maximum > minimum);
        const int before = bar->value();
        const QSignalBlocker blocker(quiet ? bar : nullptr);
        // Each setter redraws the bar, even one that changes nothing.
        if (bar->minimum() != minimum || bar->maximum() != maximum)
            bar->setRange(minimum, maximum);
        if (bar->pageStep() != page)
            bar->setPageStep(page);
        if (bar->singleStep() != single)
            bar->setSingleStep(single);
        bar->setValue(value);
        // Moving the pixels on screen would be done here and now; painting the rows
        // again waits for the next frame.
        if (quiet && bar == horizontalScrollBar() && bar->value() != before)
            UpdateAll();
    }
    // The rows on screen moved, by the value or by the range (the bar counts from the end).
    if (bar == verticalScrollBar() && shownTop_ != TopRow())
        UpdateAll();
}

void EntryListView::UpdateScrollBars()
{
    const int h = Step();
    const int page = RowsPerPage();
    // The vertical bar counts the rows from the end: its value is 0 when the last row
    // is in view, minus the rows below the view otherwise. A list that shows its last
    // row keeps showing it as rows are appended, and only the bar's range changes; one
    // scrolled up keeps its top row.
    const int lastTop = std::max(0, count_ - page);
    const QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    SetVerticalBar(lastTop, page, atEnd ? lastTop : std::min(TopRow(), lastTop));
    const int width = viewport()->width();
    const int contents = count_ > 0 ? rowSize_.width() : 0;
    SetBar(horizontalScrollBar(), 0, contents - width, width, h, horizontalScrollBar()->value());
}

void EntryListView::SetVerticalBar(int lastTop, int page, int top)
{
    SetBar(verticalScrollBar(), -lastTop, 0, page, 1, top - lastTop);
}

void EntryListView::SetTopRow(int top)
{
    const QScrollBar* bar = verticalScrollBar();
    SetVerticalBar(-bar->minimum(), bar->pageStep(), top);
}

void EntryListView::UpdateRow(int row)
{
    if (wholeDirty_)
        return;
    const QRect rect = RowRect(row).intersected(viewport()->rect());
    if (!rect.isEmpty())
        viewport()->update(rect);
}

void EntryListView::Announce(int current, int selected)
{
    // As an item view tells it: the row selected, the row deselected, the row focused.
    if (!QAccessible::isActive())
        return;
    const auto tell = [this](QAccessible::Event what, int row) {
        QAccessibleEvent event(this, what);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    };
    if (SelectedRow() != selected) {
        if (SelectedRow() >= 0)
            tell(QAccessible::SelectionAdd, SelectedRow());
        if (selected >= 0 && selected < count_)
            tell(QAccessible::SelectionRemove, selected);
    }
    if (current_ != current && current_ >= 0 && hasFocus())
        tell(QAccessible::Focus, current_);
}

void EntryListView::SetCurrent(int row, bool selected)
{
    const int current = current_;
    const int selectedRow = SelectedRow();
    current_ = row;
    selected_ = selected && row >= 0;
    if (current == current_ && selectedRow == SelectedRow())
        return;
    Announce(current, selectedRow);
    if (!isVisible())
        return;
    if (current != row)
        UpdateRow(current);
    UpdateRow(row);
}

void EntryListView::SetCurrentRow(int row)
{
    if (row < 0 || row >= count_)
        return;
    if (!isVisible()) {
        SetCurrent(row, true);
        scrollOnShow_ = row;
        return;
    }
    // A list that scrolls is painted again whole: the rows that change need no update
    // of their own then.
    SetTopRow(TopShowing(row));
    SetCurrent(row, true);
}

void EntryListView::SelectLastRow()
{
    SetCurrentRow(count_ - 1);
}

int EntryListView::TopShowing(int row)
{
    // Rows appended since the last layout: the scroll range must reach them already.
    UpdateScrollBars();
    const int top = TopRow();
    const int fit = std::max(1, viewport()->height() / Step());
    if (row < top)
        return row;
    if (row >= top + fit)
        return row - fit + 1;
    return top;
}

void EntryListView::ScrollToRow(int row)
{
    if (row < 0 || row >= count_)
        return;
    if (!isVisible()) {
        // Its size and scroll bars are set when it is shown.
        scrollOnShow_ = row;
        return;
    }
    SetTopRow(TopShowing(row));
}

void EntryListView::RowsChanged(int first)
{
    count_ = int(std::min<qsizetype>(rows_->Size(), std::numeric_limits<int>::max()));
    if (current_ >= count_) {
        // The selection of a row that is gone goes with it.
        current_ = count_ - 1;
        selected_ = false;
    }
    if (scrollOnShow_ >= count_)
        scrollOnShow_ = count_ - 1;
    // The rows keep their size until the next paint measures the last row again.
    stale_ = true;
    if (QAccessible::isActive()) {
        if (auto* list = dynamic_cast<EntryListAccessible*>(QAccessible::queryAccessibleInterface(this)))
            list->DropRows();
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
    if (!isVisible())
        return;
    UpdateScrollBars();
    if (wholeDirty_)
        return;
    const QRect area = viewport()->rect();
    const int top = std::max(0, RowY(first));
    if (top < area.height())
        viewport()->update(QRect(0, top, area.width(), area.height() - top));
}

void EntryListView::paintEvent(QPaintEvent* e)
{
    wholeDirty_ = false;
    if (stale_) {
        const QSize was = rowSize_;
        MeasureRows();
        if (rowSize_ != was) {
            UpdateScrollBars();
            UpdateAll();
        }
    }
    if (count_ <= 0)
        return;
    QStyleOptionViewItem option = ItemOption();
    QPainter painter(viewport());
    const QRect dirty = e->rect();
    const int h = Step();
    const int first = std::max(0, TopRow() + std::max(0, dirty.top()) / h);
    const int last = int(std::min<qint64>(count_ - 1, qint64(TopRow()) + std::max(0, dirty.bottom()) / h));
    const bool focus = hasFocus() && current_ >= 0;
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const int width = std::max(rowSize_.width(), viewport()->width());
    for (int row = first; row <= last; ++row) {
        option.rect = RowRect(row);
        option.rect.setWidth(width);
        option.text = rows_->Text(row);
        option.state = state;
        if (IsSelected(row))
            option.state |= QStyle::State_Selected;
        if (enabled)
            option.palette.setCurrentColorGroup(QPalette::Normal);
        if (focus && row == current_)
            option.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

void EntryListView::resizeEvent(QResizeEvent* e)
{
    // Also when the viewport alone changes size, as a scroll bar comes or goes.
    QAbstractScrollArea::resizeEvent(e);
    if (isVisible())
        UpdateScrollBars();
}

void EntryListView::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    UpdateScrollBars();
    if (scrollOnShow_ >= 0) {
        const int row = scrollOnShow_;
        scrollOnShow_ = -1;
        ScrollToRow(row);
    }
}

void EntryListView::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        MeasureRows();
        if (isVisible())
            UpdateScrollBars();
        UpdateAll();
    }
}

void EntryListView::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    // A list reached with the keys and no current row starts at its first row.
    if (current_ < 0 && count_ > 0 && e->reason() != Qt::MouseFocusReason) {
        current_ = 0;
        Announce(-1, -1);
    }
    UpdateAll();
}

void EntryListView::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    UpdateAll();
}

void EntryListView::mousePressEvent(QMouseEvent* e)
{
    const int row = RowAt(e->position().toPoint());
    if (row < 0)
        return;
    // Ctrl and a click on the selected row deselects it; any other click chooses the
    // row. The list does not scroll: a row half in view stays where it was clicked.
    SetCurrent(row, !((e->modifiers() & Qt::ControlModifier) && IsSelected(row)));
    dragging_ = e->button() == Qt::LeftButton;
}

void EntryListView::FollowMouse(const QPoint& point)
{
    if (count_ <= 0)
        return;
    // Above or below the rows on screen, the choice moves on by a row and scrolls.
    const int top = TopRow();
    int row;
    if (point.y() < 0)
        row = top - 1;
    else if (point.y() >= viewport()->height())
        row = top + std::max(1, viewport()->height() / Step());
    else
        row = top + point.y() / Step();
    row = std::clamp(row, 0, count_ - 1);
    if (!IsSelected(row))
        SetCurrentRow(row);
}

void EntryListView::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_ && (e->buttons() & Qt::LeftButton))
        FollowMouse(e->position().toPoint());
}

void EntryListView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        dragging_ = false;
}

int EntryListView::RowMovedTo(int key) const
{
    const int n = count_;
    if (n <= 0)
        return -1;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            return -1;
    }
    if (current_ < 0)
        return 0;
    const int row = current_;
    const int height = viewport()->height();
    const int h = Step();
    switch (key) {
        case Qt::Key_Up:
            return std::max(0, row - 1);
        case Qt::Key_Down:
            return std::min(n - 1, row + 1);
        case Qt::Key_PageUp: {
            if (h >= height)
                return std::max(0, row - 1);
            // The row a viewport's height higher, the one nearest to the current row.
            const qint64 top = qint64(row) * h - height + 1;
            if (top < h)
                return 0;
            return int(std::clamp<qint64>((top + h - 1) / h, 0, n - 1));
        }
        case Qt::Key_PageDown: {
            const qint64 top = qint64(row) * h + height - 1;
            if (top + h - 1 > qint64(n) * h - h)
                return n - 1;
            return int(std::clamp<qint64>(top / h, 0, n - 1));
        }
        case Qt::Key_Home:
            return 0;
        default:
            return n - 1;
    }
}

void EntryListView::KeyboardSearch(const QString& text)
{
    if (count_ <= 0 || text.isEmpty())
        return;
    // Letters typed within the keyboard interval of each other add up to one text; the
    // same letter again and again goes on to the next row that begins with it.
    const bool going = typedAt_.isValid() && typedAt_.elapsed() <= QApplication::keyboardInputInterval();
    typedAt_.start();
    bool skip = false;
    if (!going) {
        typed_ = text;
        skip = current_ >= 0;
    } else {
        typed_ += text;
    }
    const bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
    if (sameKey)
        skip = true;
    const QString wanted = sameKey ? QString(typed_.front()) : typed_;
    const int start = current_ < 0 ? 0 : (current_ + (skip ? 1 : 0)) % count_;
    for (int i = 0; i < count_; ++i) {
        const int row = (start + i) % count_;
        if (rows_->Text(row).startsWith(wanted, Qt::CaseInsensitive)) {
            SetCurrentRow(row);
            return;
        }
    }
}

void EntryListView::keyPressEvent(QKeyEvent* e)
{
    const int to = RowMovedTo(e->key());
    if (to >= 0 && to != current_) {
        SetCurrentRow(to);
        return;
    }
    if (to >= 0 || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        // Nowhere to go: the window may use the key.
        e->ignore();
        return;
    }
    if (e == QKeySequence::Copy) {
        if (current_ >= 0)
            QGuiApplication::clipboard()->setText(RowText(current_));
        return;
    }
    if (e == QKeySequence::SelectAll)
        return;  // one row at most is selected
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Select) {
        // Space selects the current row (Ctrl and Space deselects it) and is also a
        // letter of the text looked for.
        if (current_ >= 0)
            SetCurrent(current_, !((e->modifiers() & Qt::ControlModifier) && selected_));
        if (e->key() == Qt::Key_Space && !(e->modifiers() & Qt::ControlModifier))
            KeyboardSearch(e->text());
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.front().isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        KeyboardSearch(text);
        return;
    }
    e->ignore();
}

void EntryListView::scrollContentsBy(int dx, int)
{
    // What stays on screen is moved; only the rows that come into view are painted. The
    // rows moved by the change of the top row since the screen last showed it: the
    // bar's value alone does not say, as its range counts from the end.
    const qint64 pixels = qint64(shownTop_ - TopRow()) * Step();
    shownTop_ = TopRow();
    if (wholeDirty_)
        return;
    if (std::abs(pixels) >= viewport()->height() || std::abs(dx) >= viewport()->width())
        UpdateAll();
    else if (pixels != 0 || dx != 0)
        viewport()->scroll(dx, int(pixels));
}

}  // namespace journal
