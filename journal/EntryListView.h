#pragma once

#include <QListView>

namespace journal {

// A QListView for one journal view: a single column of rows that all have the height of
// one line of text. QListView lays out every row of its model, one by one, at each change
// (and walks them all again for a scroll to the end); at a million entries that is what
// the window spent its time on. Here a row's place follows from its number, so a layout,
// a scroll and a paint cost the same at ten entries and at a million. What a user sees
// and does is what QListView in its list mode with uniform item sizes gives: the item
// size is the last row's, rows are as wide as the view, scrolling goes by rows.
class EntryListView : public QListView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget* parent = nullptr);

    // Makes the last row the current and only selected one and, when the list is shown,
    // scrolls to it (also when it was current already: the view shows the newest).
    void SelectLastRow();

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void updateGeometries() override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void scrollContentsBy(int dx, int dy) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

protected slots:
    void verticalScrollbarValueChanged(int value) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QSize viewportSizeHint() const override;
    bool isIndexHidden(const QModelIndex& index) const override;

private:
    int rows() const;
    void updateScrollRanges();
    // The size of every row, taken from the last one (as QListView does with uniform
    // sizes), measured again at each layout.
    QSize itemSize() const;
    int step() const;                           // row height plus spacing
    int rowTop(int row) const;                  // in contents coordinates
    int rowAtContentsY(int y) const;            // may lie outside the rows
    QRect rowsRect(int top, int bottom) const;  // in viewport coordinates
    int contentsWidth() const;
    int contentsHeight() const;
    int rowsPerPage() const;

    mutable QSize itemSize_;
};

}  // namespace journal
