// The journal window driven with real mouse and key events.

#include "forms/MsgBox.h"
#include "forms/Twips.h"
#include "journal/core/XlsxSpreadsheet.h"
#include "journal/frmLog.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace journal;
using namespace journal_tests;
using forms::MsgBoxCall;
using testsupport::MsgBoxQueue;
using testsupport::ProgramFolder;

namespace {

const QString Separator = teststore::SeparatorLine;

bool WriteJournal(const ProgramFolder& folder, const QList<QStringList>& records)
{
    return folder.WriteFile(teststore::JournalFileName, JournalBytes(records));
}

QByteArray JournalFileBytes(const ProgramFolder& folder)
{
    QFile f(folder.File(teststore::JournalFileName));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The run starts of that many pupils, "Ученик 0" on.
QList<QStringList> PupilStarts(int count)
{
    QList<QStringList> records;
    for (int i = 0; i < count; ++i)
        records.append(Start(QStringLiteral("Ученик %1").arg(i)));
    return records;
}

// The row that is current and selected, -1 when none is.
int SelectedRow(const journal::EntryListView* list)
{
    const int current = list->CurrentRow();
    return list->IsSelected(current) ? current : -1;
}

void Show(frmLog& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Moves the drop-down list to the view with the arrow keys, as a user would.
void ChooseView(frmLog& w, int view)
{
    w.Combo1->setFocus();
    while (w.Combo1->currentIndex() < view)
        QTest::keyClick(w.Combo1, Qt::Key_Down);
    while (w.Combo1->currentIndex() > view)
        QTest::keyClick(w.Combo1, Qt::Key_Up);
    QCOMPARE(w.Combo1->currentIndex(), view);
}

void Click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// A click on the check box's own box (it stands right of the caption).
void ClickBox(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

int VisibleView(const frmLog& w)
{
    int shown = -1;
    int count = 0;
    for (const journal::EntryListView* list : {w.List1, w.List2, w.List3}) {
        if (list->isVisible()) {
            shown = list == w.List1 ? 0 : list == w.List2 ? 1 : 2;
            ++count;
        }
    }
    return count == 1 ? shown : -2;
}

// Swaps PATH for an empty folder while it lives: no spreadsheet program can be found.
class EmptyPath {
public:
    EmptyPath() : saved_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(bin_.Path())); }
    ~EmptyPath() { qputenv("PATH", saved_); }

private:
    ProgramFolder bin_;
    QByteArray saved_;
};

}  // namespace

class TestFrmLog : public QObject {
    Q_OBJECT
private slots:
    // The title expected on the window's error boxes. The question before clearing has a title of
    // its own.
    void init() { forms::SetProgramTitle(QStringLiteral("ZorvinEditor")); }
    void cleanup() { forms::SetProgramTitle(QString()); }

    void controlsAtTheirPlaces()
    {
        ProgramFolder folder;
        MsgBoxQueue boxes;
        frmLog w(folder.Path(), nullptr, RecordingFactory(std::make_shared<SpreadsheetLog>()));
        Show(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Журнал"));
        QVERIFY(w.isModal());
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The client area's size: the bottom row lies 90 twips above its lower edge.
        QCOMPARE(w.size(), QSize(forms::Px(6765), forms::Px(6225)));
        const QPoint offCentre = w.frameGeometry().center() - w.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the window stands in the middle of the screen");

        const struct {
            QWidget* widget;
            QRect twips;
        } places[] = {{w.Label1, {60, 60, 1275, 315}},     {w.Combo1, {1320, 60, 4935, 315}},
                      {w.Command2, {6360, 60, 315, 315}},  {w.List1, {60, 420, 6615, 5325}},
                      {w.List2, {60, 420, 6615, 5325}},    {w.List3, {60, 420, 6615, 5325}},
                      {w.Command1, {60, 5820, 1875, 315}}, {w.Command3, {1920, 5820, 1875, 315}},
                      {w.Check1, {4500, 5820, 2175, 315}}};
        for (const auto& place : places) {
            const QRect& t = place.twips;
            QCOMPARE(place.widget->geometry(), forms::TwipsRect(t.x(), t.y(), t.width(), t.height()));
        }

        QCOMPARE(w.Label1->text(), QStringLiteral("Выборка:"));
        QCOMPARE(w.Label1->font().family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(w.Label1->font().bold());
        QCOMPARE(w.Label1->font().pointSizeF(), 12.0);
        QCOMPARE(w.Command2->text(), QStringLiteral("-"));
        QCOMPARE(w.Command2->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(w.Command2->font().pointSizeF(), 9.75);
        QCOMPARE(w.Command1->text(), QStringLiteral("Назад"));
        QCOMPARE(w.Command3->text(), QStringLiteral("Экспорт в Excel"));
        QCOMPARE(w.Check1->text(), QStringLiteral("Постоянно обновлять"));
        QCOMPARE(w.Check1->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!w.Check1->isChecked());
        QVERIFY(!w.Combo1->isEditable());
        QStringList views;
        for (int i = 0; i < w.Combo1->count(); ++i)
            views << w.Combo1->itemText(i);
        QCOMPARE(views,
                 QStringList({"Весь журнал", "Только результаты тестирования", "Только действия пользователей"}));
        QCOMPARE(w.Combo1->currentIndex(), 0);
        QCOMPARE(VisibleView(w), 0);
        QVERIFY(!w.Command3->isEnabled());
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 3000);
    }

    // No journal yet: three empty views and no message; view 1 still offers the export,
    // which then gives the headers only.
    void missingJournal()
    {
        ProgramFolder folder;
        MsgBoxQueue boxes;
        auto log = std::make_shared<SpreadsheetLog>();
        frmLog w(folder.Path(), nullptr, RecordingFactory(log));
        Show(w);
        for (int view = 0; view < 3; ++view)
            QCOMPARE(w.ViewEntries(view), QStringList());
        QCOMPARE(SelectedRow(w.List1), -1);

        const bool exportEnabled[] = {false, true, false};
        for (int view : {1, 2, 0, 1}) {
            ChooseView(w, view);
            QCOMPARE(VisibleView(w), view);
            QCOMPARE(w.Command3->isEnabled(), exportEnabled[view]);
        }
        Click(w.Command3);
        QCOMPARE(log->created, 1);
        QCOMPARE(log->cells.size(), 7);
        QCOMPARE(log->calls.last(), QStringLiteral("MakeVisible"));
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(!QFile::exists(folder.File(teststore::JournalFileName)));
    }

    // A journal that cannot be read (here a folder in its place) shows empty views and
    // no message, at the opening and at every refresh.
    void unreadableJournal()
    {
        ProgramFolder folder;
        QVERIFY(!folder.MakeFolder(teststore::JournalFileName).isEmpty());
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        Show(w);
        ClickBox(w.Check1);
        QVERIFY(w.Check1->isChecked());
        w.RefreshJournal();
        for (int view = 0; view < 3; ++view)
            QCOMPARE(w.ViewEntries(view), QStringList());
        QCOMPARE(boxes.Count(), 0);
    }

    // A journal past the reader's bound (a sparse file): the window opens with three
    // empty views and, once it is on the screen, says why. A refresh does not say it
    // again while the journal stays so; the clearing is still offered and empties it. A
    // journal that grows past the bound while the window is open is told of once more.
    void journalTooLargeToShow()
    {
        ProgramFolder folder;
        const QString path = folder.File(teststore::JournalFileName);
        const auto grow = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadWrite) && f.resize(teststore::MaxJournalBytes + 64 * 1024);
        };
        QVERIFY(WriteJournal(folder, {Start("Иванов")}));
        QVERIFY(grow());
        const QString tooLarge = QStringLiteral(
                                     "Журнал %1 слишком велик, чтобы его показать (больше 256 МБ). Его "
                                     "можно очистить кнопкой \"-\".")
                                     .arg(QDir::toNativeSeparators(path));
        MsgBoxQueue boxes;
        boxes.Answer(forms::Ok);
        frmLog w(folder.Path());
        w.Timer1->stop();  // the ticks come from here only
        QCOMPARE(boxes.Count(), 0);
        Show(w);
        QTRY_COMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), tooLarge);
        QCOMPARE(boxes.LastStyle(), int(forms::OkOnly + forms::Exclamation));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        for (int view = 0; view < 3; ++view)
            QCOMPARE(w.ViewEntries(view), QStringList());
        ClickBox(w.Check1);
        w.RefreshJournal();
        w.RefreshJournal();
        QCOMPARE(boxes.Count(), 1);

        boxes.Answer(forms::Yes);
        Click(w.Command2);
        QCOMPARE(boxes.Count(), 2);
        QCOMPARE(QFileInfo(path).size(), 0);

        QVERIFY(WriteJournal(folder, {Start("Петров")}));
        w.RefreshJournal();
        QCOMPARE(w.ViewEntries(0).size(), 3);
        QVERIFY(grow());
        boxes.Answer(forms::Ok);
        w.RefreshJournal();
        QCOMPARE(boxes.Count(), 3);
        QCOMPARE(boxes.LastPrompt(), tooLarge);
        QCOMPARE(w.ViewEntries(0), QStringList());
        w.RefreshJournal();
        QCOMPARE(boxes.Count(), 3);
    }

    // One run start and one result: 11, 8 and 3 entries, each view at its last entry.
    // Entries that look like numbers or hold quotes are shown as the text they are.
    void oneStartAndOneResult()
    {
        ProgramFolder folder;
        const QStringList start = Start("007");
        const QStringList result = Result("\"Физика\"", "007", 15, 20, 75, 754);
        QVERIFY(WriteJournal(folder, {start, result}));
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        Show(w);

        QCOMPARE(w.ViewEntries(0), EntriesOf({start, result}));
        QCOMPARE(w.ViewEntries(0).size(), 11);
        QCOMPARE(w.ViewEntries(1), ResultBlock(result));
        QCOMPARE(w.ViewEntries(2), start);
        QCOMPARE(w.ViewEntries(1).mid(0, 4),
                 QStringList({"\"Физика\"", "007", "Набрано баллов 15 из 20", "успешность 75%."}));
        QCOMPARE(w.List2->RowText(1), QStringLiteral("007"));
        QCOMPARE(SelectedRow(w.List1), 10);
        QCOMPARE(SelectedRow(w.List2), 7);
        QCOMPARE(SelectedRow(w.List3), 2);
        for (int view : {1, 2}) {
            ChooseView(w, view);
            const journal::EntryListView* list = view == 1 ? w.List2 : w.List3;
            QVERIFY(list->viewport()->rect().intersects(list->RowRect(list->CurrentRow())));
        }
    }

    // The lists place rows by their number: a long journal opens at its last entry, in
    // full view, a refresh keeps the newest in view, and the mouse and keys reach the
    // rows they point at.
    void longJournalScrollsAndNavigates()
    {
        ProgramFolder folder;
        const QList<QStringList> records = PupilStarts(300);
        QVERIFY(WriteJournal(folder, records));
        frmLog w(folder.Path());
        Show(w);
        journal::EntryListView* list = w.List1;
        const int rows = list->RowCount();
        QCOMPARE(rows, 900);
        const auto fullyShown = [list](int row) { return list->viewport()->rect().contains(list->RowRect(row)); };
        QVERIFY(fullyShown(rows - 1));
        QVERIFY(!fullyShown(0));
        QVERIFY(list->verticalScrollBar()->value() > list->verticalScrollBar()->minimum());
        QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());

        // The row under a click is the one chosen.
        const QRect third = list->RowRect(rows - 3);
        QVERIFY(list->viewport()->rect().contains(third));
        QCOMPARE(list->RowAt(third.center()), rows - 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(SelectedRow(list), rows - 3);

        // Keys move the current row and scroll it into view.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(SelectedRow(list), rows - 2);
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(SelectedRow(list), 0);
        QVERIFY(fullyShown(0));
        QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->minimum());
        QTest::keyClick(list, Qt::Key_PageDown);
        const int paged = SelectedRow(list);
        QVERIFY(paged > 1);
        QVERIFY(fullyShown(paged));
        QTest::keyClick(list, Qt::Key_PageUp);
        QCOMPARE(SelectedRow(list), 0);
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(SelectedRow(list), rows - 1);
        QVERIFY(fullyShown(rows - 1));

        // Scrolled away, a refresh after an appended record shows the newest again.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->minimum());
        QVERIFY(!fullyShown(rows - 1));
        ClickBox(w.Check1);
        QVERIFY(folder.WriteFile(teststore::JournalFileName,
                                 JournalBytes(records + QList<QStringList>{Start(QStringLiteral("Новый"))})));
        w.RefreshJournal();
        QCOMPARE(list->RowCount(), rows + 3);
        QCOMPARE(SelectedRow(list), rows + 2);
        QVERIFY(fullyShown(rows + 2));
        QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        QCOMPARE(list->RowAt(list->RowRect(list->CurrentRow()).center()), list->CurrentRow());
    }

    // Typed letters choose the next row that begins with them, letter case aside, and
    // the same letter again goes on to the next such row; Ctrl+C copies the current row.
    void typedLettersFindARowAndCopyTakesIt()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Start("Иванов"), Start("Петров")}));
        frmLog w(folder.Path());
        w.Timer1->stop();
        Show(w);
        // Letters count as one text however slowly a loaded machine delivers them.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(60 * 60 * 1000);
        const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
        const auto type = [](QWidget* to, const QString& text) {
            for (const QChar c : text) {
                QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
                QApplication::sendEvent(to, &press);
            }
        };
        const QStringList rows = w.ViewEntries(0);
        QCOMPARE(rows.size(), 6);
        QVERIFY(rows[1].startsWith(u"Дата") && rows[4].startsWith(u"Дата"));
        EntryListView* list = w.List1;
        list->setFocus();
        QCOMPARE(SelectedRow(list), 5);
        for (int expected : {1, 4, 1}) {
            type(list, QStringLiteral("д"));
            QCOMPARE(SelectedRow(list), expected);
        }

        ChooseView(w, 2);
        list = w.List3;
        list->setFocus();
        QCOMPARE(SelectedRow(list), 5);
        type(list, QStringLiteral("ПОЛЬЗОВАТЕЛЬ п"));
        QCOMPARE(SelectedRow(list), 3);
        QVERIFY(w.ViewEntries(2)[3].contains(u"Петров"));
        type(list, QStringLiteral("ы"));  // no row begins so: the choice stays
        QCOMPARE(SelectedRow(list), 3);
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(list, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.ViewEntries(2)[3]);
    }

    // What the list shows on screen is what it paints afresh, after it scrolled with the
    // bar, the wheel and the keys, and after refreshes that appended records.
    void screenShowsWhatTheListPaints()
    {
        ProgramFolder folder;
        QList<QStringList> records = PupilStarts(100);
        QVERIFY(WriteJournal(folder, records));
        frmLog w(folder.Path());
        w.Timer1->stop();
        Show(w);
        ClickBox(w.Check1);
        EntryListView* list = w.List1;
        list->setFocus();
        const auto sameAsFresh = [&](const char* after) {
            // Drawn into the window's backing store, which the offscreen screen grabs.
            QCoreApplication::sendPostedEvents();
            w.repaint(QRect());  // flushes what is pending without painting more
            const QImage screen = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QRect place(list->viewport()->mapTo(&w, QPoint()), list->viewport()->size());
            const QImage fresh = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (screen.copy(place) != fresh)
                qWarning("the screen differs from a fresh paint after %s", after);
            return screen.copy(place) == fresh;
        };
        QVERIFY(sameAsFresh("the opening"));
        QScrollBar* bar = list->verticalScrollBar();
        bar->setValue(bar->value() - 1);
        QVERIFY(sameAsFresh("a row up with the bar"));
        bar->setValue(bar->value() - 3);
        QVERIFY(sameAsFresh("three rows up with the bar"));
        QWheelEvent wheel(QPointF(10, 10), list->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
        QVERIFY(sameAsFresh("the wheel"));
        QTest::keyClick(list, Qt::Key_Up);
        QVERIFY(sameAsFresh("Up"));
        QTest::keyClick(list, Qt::Key_PageUp);
        QVERIFY(sameAsFresh("Page Up"));
        bar->setValue(bar->minimum());
        QVERIFY(sameAsFresh("the top"));
        for (int i = 0; i < 3; ++i) {
            records.append(Start(QStringLiteral("Новый %1").arg(i)));
            QVERIFY(WriteJournal(folder, records));
            w.RefreshJournal();
            QVERIFY(sameAsFresh("a refresh"));
        }
        QCOMPARE(SelectedRow(list), list->RowCount() - 1);
    }

    // Whatever the user did in the shown list since, a refresh that finds nothing new
    // leaves its last row current, alone selected and in full view again.
    void refreshWithNothingNewShowsTheNewest_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("action");
        for (int view : {0, 2}) {
            for (const char* action : {"scrolled away", "another row chosen", "last row deselected"})
                QTest::newRow(qPrintable(QStringLiteral("view %1, %2").arg(view).arg(QLatin1String(action))))
                    << view << QString::fromLatin1(action);
        }
    }
    void refreshWithNothingNewShowsTheNewest()
    {
        QFETCH(int, view);
        QFETCH(QString, action);
        ProgramFolder folder;
        const QList<QStringList> records = PupilStarts(100);
        QVERIFY(WriteJournal(folder, records));
        frmLog w(folder.Path());
        w.Timer1->stop();
        Show(w);
        ChooseView(w, view);
        ClickBox(w.Check1);
        journal::EntryListView* list = view == 0 ? w.List1 : w.List3;
        const int rows = list->RowCount();
        QCOMPARE(rows, 300);
        const int last = rows - 1;
        if (action == u"scrolled away") {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->minimum());
        } else if (action == u"another row chosen") {
            const QRect third = list->RowRect(rows - 3);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
            QCOMPARE(SelectedRow(list), rows - 3);
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->minimum());
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->RowRect(last).center());
            QCOMPARE(list->CurrentRow(), last);
            QVERIFY(!list->IsSelected(last));
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->minimum());
        }
        w.RefreshJournal();
        QCOMPARE(SelectedRow(list), rows - 1);
        QCOMPARE(list->SelectedRow(), last);
        QVERIFY(list->viewport()->rect().contains(list->RowRect(last)));
        QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    }

    void clearingAsksFirst()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Start("Иванов"), Result("Физика", "Иванов", 1, 2, 50, 9)}));
        const QByteArray before = JournalFileBytes(folder);
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        Show(w);
        ChooseView(w, 2);

        boxes.Answer(forms::No);
        Click(w.Command2);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы уверены, что хотите очистить журнал?"));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("Очистка журнала."));
        QCOMPARE(boxes.LastStyle(), int(forms::YesNo));
        QCOMPARE(JournalFileBytes(folder), before);
        QCOMPARE(w.ViewEntries(0).size(), 11);
        QCOMPARE(w.ViewEntries(2).size(), 3);

        boxes.Answer(forms::Yes);
        Click(w.Command2);
        QCOMPARE(boxes.Count(), 2);
        QCOMPARE(JournalFileBytes(folder), QByteArray());
        for (int view = 0; view < 3; ++view)
            QCOMPARE(w.ViewEntries(view), QStringList());
        QCOMPARE(w.Combo1->currentIndex(), 2);
        QCOMPARE(VisibleView(w), 2);

        frmLog reopened(folder.Path());
        for (int view = 0; view < 3; ++view)
            QCOMPARE(reopened.ViewEntries(view), QStringList());

        // Clearing a journal that does not exist leaves an empty one.
        ProgramFolder fresh;
        frmLog empty(fresh.Path());
        boxes.Answer(forms::Yes);
        empty.ClearJournal();
        QCOMPARE(JournalFileBytes(fresh), QByteArray());
    }

    // A journal that cannot be emptied is reported, and the views keep what it holds.
    void clearingThatFails()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Start("Иванов")}));
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        Show(w);
        QVERIFY(QFile::remove(folder.File(teststore::JournalFileName)));
        QVERIFY(!folder.MakeFolder(teststore::JournalFileName).isEmpty());

        boxes.Answer(forms::Yes).Answer(forms::Ok);
        Click(w.Command2);
        QCOMPARE(boxes.Count(), 2);
        QVERIFY(boxes.LastPrompt().startsWith(QStringLiteral("Не удалось очистить журнал")));
        QCOMPARE(boxes.LastStyle(), int(forms::Critical));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QCOMPARE(w.ViewEntries(0).size(), 3);
        QCOMPARE(w.ViewEntries(2).size(), 3);
    }

    // Another writer appends while the window is open: unticked, nothing changes; ticked,
    // the next tick shows the new records (a time-out result among them) in the view
    // that is chosen, just as a new opening of the window shows them.
    void refreshPicksUpAppendedRecords()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Start("Иванов"), Result("Физика", "Иванов", 15, 20, 75, 754)}));
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        Show(w);
        ChooseView(w, 1);

        const QStringList timedOut = Result("Химия", "Петров", 5, 20, 25, 600, true);
        QVERIFY(teststore::AppendRecord(folder.Path(), Start("Петров")));
        QVERIFY(teststore::AppendRecord(folder.Path(), timedOut));
        w.RefreshJournal();
        QCOMPARE(w.ViewEntries(0).size(), 11);

        ClickBox(w.Check1);
        QVERIFY(w.Check1->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(w.ViewEntries(0).size(), 22, 20000);
        QCOMPARE(w.ViewEntries(1).size(), 16);
        QCOMPARE(w.ViewEntries(1).mid(8), ResultBlock(timedOut));
        QCOMPARE(w.ViewEntries(2).size(), 6);
        QCOMPARE(SelectedRow(w.List1), 21);
        QCOMPARE(SelectedRow(w.List2), 15);
        QCOMPARE(SelectedRow(w.List3), 5);
        QCOMPARE(w.Combo1->currentIndex(), 1);
        QCOMPARE(VisibleView(w), 1);
        QVERIFY(w.Command3->isEnabled());

        frmLog reopened(folder.Path());
        for (int view = 0; view < 3; ++view)
            QCOMPARE(reopened.ViewEntries(view), w.ViewEntries(view));
        QCOMPARE(boxes.Count(), 0);
    }

    void exportFromTheWindow()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Result("Физика, 9 класс", "Иванов", 100, 200, 50, 65), Start("Петров"),
                                      Result("Химия", "Петров", 15, 20, 75, 754)}));
        MsgBoxQueue boxes;
        auto log = std::make_shared<SpreadsheetLog>();
        frmLog w(folder.Path(), nullptr, RecordingFactory(log));
        Show(w);
        ChooseView(w, 1);
        Click(w.Command3);
        QCOMPARE(log->created, 1);
        QCOMPARE(log->cells.value("A2"), QStringLiteral("9 класс"));
        QCOMPARE(log->cells.value("B2"), QStringLiteral("Иванов"));
        QCOMPARE(log->cells.value("C2"), QStringLiteral(" 100 из 20"));
        QCOMPARE(log->cells.value("A3"), QStringLiteral("Химия"));
        QCOMPARE(log->cells.value("F3"), QStringLiteral(" 12:34"));
        QVERIFY(!log->cells.contains("A4"));
        QCOMPARE(boxes.Count(), 0);
    }

    // A crafted journal with more record rows than the sheet holds (a sheet of ten rows
    // here): the first sheet-full goes over, and the author is told how many of how many.
    void exportBeyondTheSheet()
    {
        ProgramFolder folder;
        QByteArray bytes;
        for (int i = 0; i < 20; ++i)
            bytes += teststore::ToCp1251(QStringLiteral("Время,Дата,") + Separator + u',');
        QVERIFY(folder.WriteFile(teststore::JournalFileName, bytes));
        auto log = std::make_shared<SpreadsheetLog>();
        log->sheetRows = 10;
        MsgBoxQueue boxes;
        frmLog w(folder.Path(), nullptr, RecordingFactory(log));
        Show(w);
        ChooseView(w, 1);
        const qsizetype records = w.ViewEntries(1).count(Separator);
        QVERIFY(records > 9);
        boxes.Answer(forms::Ok);
        Click(w.Command3);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Результатов больше, чем помещается на лист таблицы: в таблицу "
                                                    "переданы первые 9 из %1.")
                                         .arg(records));
        QCOMPARE(boxes.LastStyle(), int(forms::OkOnly + forms::Exclamation));
        QCOMPARE(log->cells.value(QStringLiteral("G10")), QStringLiteral("Дата"));
        QVERIFY(!log->cells.contains(QStringLiteral("A11")));
        QCOMPARE(log->calls.last(), QStringLiteral("MakeVisible"));
    }

    void noSpreadsheetProgram()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Result("Физика", "Иванов", 15, 20, 75, 754)}));
        EmptyPath noPrograms;
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        Show(w);
        ChooseView(w, 1);
        boxes.Answer(forms::Ok);
        Click(w.Command3);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Excel не установлен!"));
        QCOMPARE(boxes.LastStyle(), int(forms::OkOnly + forms::Critical));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QCOMPARE(VisibleView(w), 1);
        QCOMPARE(w.ViewEntries(1).size(), 8);
    }

    // The program found went away at once with a failure (the headless LibreOffice
    // build does): once it has ended, the author is told which file holds the results.
    void exportProgramFailingAtOnceNamesTheFile()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Result("Физика", "Иванов", 15, 20, 75, 754)}));
        QVERIFY(folder.WriteFile(QStringLiteral("bin/soffice"), "#!/bin/sh\nexit 1\n"));
        const QString program = folder.File(QStringLiteral("bin/soffice"));
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString exports = folder.File(QStringLiteral("cache/exports"));
        MsgBoxQueue boxes;
        frmLog w(folder.Path(), nullptr,
                 [&] { return std::make_unique<XlsxSpreadsheet>(program, StartWatched, exports); });
        Show(w);
        ChooseView(w, 1);
        boxes.Answer(forms::Ok);
        Click(w.Command3);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, 30000);
        const QStringList files = QDir(exports).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Программа электронных таблиц %1 завершилась с ошибкой и не "
                                                    "показала результаты. Они записаны в файл %2")
                                         .arg(program, exports + u'/' + files[0]));
        QCOMPARE(boxes.LastStyle(), int(forms::OkOnly + forms::Exclamation));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QVERIFY(w.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program was found but the export failed on the way: a clear message, and the
    // window stays as it was.
    void exportFailureAfterTheProgramWasFound()
    {
        ProgramFolder folder;
        QVERIFY(WriteJournal(folder, {Result("Физика", "Иванов", 15, 20, 75, 754)}));
        MsgBoxQueue boxes;
        auto log = std::make_shared<SpreadsheetLog>();
        log->failAt = QStringLiteral("MakeVisible");
        log->failText = QStringLiteral("Не удалось запустить программу электронных таблиц soffice.");
        frmLog w(folder.Path(), nullptr, RecordingFactory(log));
        Show(w);
        ChooseView(w, 1);
        const QStringList before = w.ViewEntries(1);
        boxes.Answer(forms::Ok);
        Click(w.Command3);
        QCOMPARE(boxes.LastPrompt(), log->failText);
        QCOMPARE(boxes.LastStyle(), int(forms::OkOnly + forms::Critical));
        QCOMPARE(w.ViewEntries(1), before);
        QCOMPARE(VisibleView(w), 1);
        QVERIFY(w.Command3->isEnabled());
        QVERIFY(w.isVisible());
    }

    void backClosesTheWindow()
    {
        ProgramFolder folder;
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        testsupport::OnNextModal([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(&w));
            Click(w.Command1);
        });
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer1->isActive());
    }
};

ZORVIN_TEST(TestFrmLog)

#include "TestFrmLog.moc"
