// One list of the journal window on its own rows: where it stands as rows come and go.

#include "journal/EntryListView.h"
#include "journal/core/EntryRows.h"
#include "tests/support/TestClasses.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>

using namespace journal;

namespace {

teststore::JournalEntryList Entries(int from, int count)
{
    teststore::JournalEntryList list;
    for (int i = from; i < from + count; ++i)
        list.Append(teststore::ToCp1251(QStringLiteral("Запись %1").arg(i)));
    return list;
}

// Appends rows as the window does, without choosing the last one.
void Append(EntryRows& rows, EntryListView& view, int count)
{
    const int at = int(rows.Size());
    QCOMPARE(rows.ReplaceEntries(at, Entries(at, count)), at);
    view.RowsChanged(at);
}

bool FullyShown(const EntryListView& view, int row)
{
    return view.viewport()->rect().contains(view.RowRect(row));
}

}  // namespace

class TestEntryListView : public QObject {
    Q_OBJECT
private slots:
    void rowsComingAndGoing()
    {
        EntryRows rows;
        EntryListView view(&rows);
        view.resize(300, 200);
        Append(rows, view, 100);
        view.SelectLastRow();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(FullyShown(view, 99));
        QVERIFY(!FullyShown(view, 0));

        // Showing the last row, the list follows the rows appended; the current row stays.
        Append(rows, view, 5);
        QVERIFY(FullyShown(view, 104));
        QCOMPARE(view.CurrentRow(), 99);
        QCOMPARE(view.SelectedRow(), 99);
        QCOMPARE(view.RowText(104), QStringLiteral("Запись 104"));

        // Scrolled to the top, it stays there.
        QScrollBar* bar = view.verticalScrollBar();
        bar->setValue(bar->minimum());
        QCOMPARE(view.RowAt(QPoint(1, 1)), 0);
        Append(rows, view, 5);
        QCOMPARE(view.RowAt(QPoint(1, 1)), 0);
        QCOMPARE(view.RowRect(0).top(), 0);
        QVERIFY(!FullyShown(view, 109));

        // Rows taken away: the current row moves up to the last one left, the selection
        // of a row that is gone goes with it.
        QCOMPARE(rows.ReplaceEntries(50, teststore::JournalEntryList()), 50);
        view.RowsChanged(50);
        QCOMPARE(view.RowCount(), 50);
        QCOMPARE(view.CurrentRow(), 49);
        QCOMPARE(view.SelectedRow(), -1);

        // Hidden, the list takes its rows and scrolls to its choice when shown again.
        view.hide();
        Append(rows, view, 30);
        view.SetCurrentRow(10);
        QCOMPARE(view.SelectedRow(), 10);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(FullyShown(view, 10));
        view.SelectLastRow();
        QVERIFY(FullyShown(view, 79));

        rows.Clear();
        view.RowsChanged(0);
        QCOMPARE(view.RowCount(), 0);
        QCOMPARE(view.CurrentRow(), -1);
        QCOMPARE(view.SelectedRow(), -1);
        QCOMPARE(bar->minimum(), bar->maximum());
        QCOMPARE(view.RowAt(QPoint(1, 1)), -1);
    }

    // What assistive technology is given: the list's rows as its items, with their
    // texts, which is selected and focused, where each is on screen.
    void rowsForAssistiveTechnology()
    {
        EntryRows rows;
        EntryListView view(&rows);
        view.resize(300, 200);
        Append(rows, view, 10);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        QVERIFY(view.hasFocus());

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 10);
        QAccessibleInterface* item = list->child(3);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Запись 3"));
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), 3);
        QCOMPARE(list->child(3), item);
        QVERIFY(!item->state().selected);
        QVERIFY(!list->child(10));

        view.SetCurrentRow(3);
        QVERIFY(item->state().selected && item->state().focused);
        QCOMPARE(list->focusChild(), item);
        const QPoint centre = view.viewport()->mapToGlobal(view.RowRect(3).center());
        QCOMPARE(list->childAt(centre.x(), centre.y()), item);
        QCOMPARE(item->rect().center(), centre);
        QTest::keyClick(&view, Qt::Key_Down);
        QVERIFY(!item->state().selected && !item->state().focused);
        QCOMPARE(list->focusChild(), list->child(4));

        Append(rows, view, 2);
        QCOMPARE(list->childCount(), 12);
        QCOMPARE(list->child(11)->text(QAccessible::Name), QStringLiteral("Запись 11"));
    }
};

ZORVIN_TEST(TestEntryListView)
#include "TestEntryListView.moc"
