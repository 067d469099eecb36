#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>
#include <QStyleOptionViewItem>

class QScrollBar;

namespace journal {

class EntryRows;

// The list of one journal view: a single column of rows, each one line of text, of which
// one may be current and selected. It looks and answers the mouse and keys as a list box
// does (a click chooses a row, Ctrl and a click deselects it, the arrows, Page Up, Page
// Down, Home and End move the current row, typed letters find a row that begins with
// them, the wheel scrolls by rows). A row's place follows from its number and only the
// rows on screen are drawn, so showing, refreshing and scrolling cost the same at ten
// entries and at a million: after an appended record the list only takes its new row
// count and redraws. All rows have the size of the last one, measured again when the
// rows change. The vertical scroll bar counts rows from the end (0 with the last row in
// view), so that a list following the end of a growing journal changes only its range.
class EntryListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // `rows` must outlive the list; it tells the list of each change (RowsChanged).
    explicit EntryListView(const EntryRows* rows, QWidget* parent = nullptr);
    ~EntryListView() override;

    int RowCount() const { return count_; }
    QString RowText(int row) const;
    // The current row, -1 when there is none.
    int CurrentRow() const { return current_; }
    // The selected row, -1 when none is: only the current row can be selected.
    int SelectedRow() const { return selected_ ? current_ : -1; }
    bool IsSelected(int row) const { return selected_ && row == current_; }
    // The row's place on the viewport (it may lie outside it).
    QRect RowRect(int row) const;
    // The row at a point of the viewport, -1 when no row is there.
    int RowAt(const QPoint& point) const;

    // The row becomes current and alone selected, and is scrolled into view.
    void SetCurrentRow(int row);
    // Makes the last row the current and only selected one and, when the list is shown,
    // scrolls to it (also when it was current already: the view shows the newest).
    void SelectLastRow();
    // Scrolls as little as makes the row fully shown; a hidden list does it when shown.
    void ScrollToRow(int row);
    // The rows from `first` on were replaced, added or removed. A list that showed its
    // last row shows the last row again; one scrolled up keeps its top row.
    void RowsChanged(int first);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int Step() const;  // the height of a row
    int RowsPerPage() const;
    int TopRow() const;
    int RowY(int row) const;  // the top of the row on the viewport
    // The size of every row, the last row's, measured when the rows changed since.
    void MeasureRows();
    // The scroll bars' ranges and steps for the rows there are now.
    void UpdateScrollBars();
    // Sets a bar without its signals when whether it is needed stays the same: nothing
    // but this list follows them, and it redraws itself.
    void SetBar(QScrollBar* bar, int minimum, int maximum, int page, int single, int value);
    void SetVerticalBar(int lastTop, int page, int top);
    void SetTopRow(int top);
    // Repaints the whole viewport; no row needs an update of its own until it is painted.
    void UpdateAll();
    // The top row that shows the row fully, scrolling as little as can be.
    int TopShowing(int row);
    // The row becomes current, selected or not; the rows that change are redrawn.
    void SetCurrent(int row, bool selected);
    // Tells assistive technology what changed since the current and selected rows were
    // these.
    void Announce(int current, int selected);
    void UpdateRow(int row);
    QStyleOptionViewItem ItemOption() const;
    // Where Up, Down, Page Up, Page Down, Home and End move the current row; -1 for
    // another key.
    int RowMovedTo(int key) const;
    void KeyboardSearch(const QString& text);
    void FollowMouse(const QPoint& point);

    const EntryRows* rows_;
    int count_ = 0;
    int current_ = -1;
    bool selected_ = false;    // the current row is selected
    QSize rowSize_;            // every row's size
    bool stale_ = false;       // the rows changed since rowSize_ was measured
    bool wholeDirty_ = false;  // the whole viewport is to be painted
    int shownTop_ = 0;         // the top row of what the screen shows or is to show
    int scrollOnShow_ = -1;    // the row a hidden list scrolls to when shown
    bool dragging_ = false;
    QString typed_;
    QElapsedTimer typedAt_;
};

}  // namespace journal
