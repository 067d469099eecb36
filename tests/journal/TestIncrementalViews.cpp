// The refresh reads only what was appended and looks again only near it; the views it
// gives must be exactly those a full rebuild of the same file gives.

#include "journal/core/EntryRows.h"
#include "journal/core/JournalViews.h"
#include "journal/frmLog.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include <QCheckBox>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace journal;
using namespace journal_tests;
using testsupport::ProgramFolder;

namespace {

// Records of every kind, damaged ones among them: a test name with a comma, a result
// after a time-out, a line of no record, a record cut short.
QByteArray RandomRecord(QRandomGenerator& random, int n)
{
    const QString who = QStringLiteral("Тестируемый %1").arg(n);
    QStringList lines;
    switch (random.bounded(8)) {
        case 0:
            lines = Start(who);
            break;
        case 1:
            lines = Result(QStringLiteral("Физика"), who, 3, 4, 75, 60 + n);
            break;
        case 2:
            lines = Result(QStringLiteral("Химия, 9 класс"), who, 1, 4, 25, 61, true);
            break;
        case 3:
            lines = teststore::ExitRecord(who, When);
            break;
        case 4:
            lines = teststore::RestoreRecord(who, When);
            break;
        case 5:
            lines = {QStringLiteral("Время, Дата, не запись")};
            break;
        case 6:
            lines = Result(QStringLiteral("Физика"), who, 2, 4, 50, 90).mid(0, 3 + random.bounded(3));
            break;
        default:
            lines = {QStringLiteral("Пользователь"), QStringLiteral("Дата")};
            break;
    }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += teststore::ToCp1251(line) + "\r\n";
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    return f.open(mode) && f.write(bytes) == bytes.size();
}

// What a list showing the rows shows after a change reported from row `first` on: the
// rows before it must be those it showed.
bool Follow(QStringList& shown, const EntryRows& rows, qsizetype first)
{
    const QStringList now = rows.Texts();
    const qsizetype kept = first == JournalViewTracker::NoChange ? shown.size() : first;
    if (kept > now.size() || kept > shown.size() || now.first(kept) != shown.first(kept) ||
        (first == JournalViewTracker::NoChange && now != shown))
        return false;
    shown = now;
    return true;
}

}  // namespace

class TestIncrementalViews : public QObject {
    Q_OBJECT
private slots:
    // A journal appended in parts of any size, cut anywhere, now and then cleared or
    // replaced: after every read the kept views equal a rebuild from the whole file,
    // under the opening's rule first and the refresh's rule after.
    void sameAsFullRebuild()
    {
        QRandomGenerator random(14);
        for (int journal = 0; journal < 40; ++journal) {
            ProgramFolder folder;
            const QString path = teststore::JournalPath(folder.Path());
            QVERIFY(WriteFile(path, {}));
            teststore::JournalReader reader;
            reader.SetBlockSize(1 + random.bounded(40));
            JournalViewTracker tracker;
            EntryRows all;
            const EntryRows resultRows(&all, &tracker.ResultStarts(), JournalViewTracker::ResultLength);
            const EntryRows actionRows(&all, &tracker.ActionStarts(), JournalViewTracker::ActionLength);
            QStringList results, actions;
            QByteArray file;
            QByteArray pending;
            for (int step = 0; step < 30; ++step) {
                const int what = random.bounded(20);
                if (what == 0) {
                    file.clear();  // cleared by another program
                    QVERIFY(WriteFile(path, {}));
                } else if (what == 1) {
                    // replaced by another file that is longer than this one
                    file = RandomRecord(random, step) + file + RandomRecord(random, step);
                    QVERIFY(WriteFile(path + ".new", file));
                    QVERIFY(QFile::remove(path));
                    QVERIFY(QFile::rename(path + ".new", path));
                } else {
                    while (pending.size() < 64)
                        pending += RandomRecord(random, step);
                    const int part = 1 + random.bounded(int(pending.size()));
                    QVERIFY(WriteFile(path, pending.first(part), QIODevice::Append));
                    file += pending.first(part);
                    pending.remove(0, part);
                }
                teststore::JournalReader::Update update = reader.Read(folder.Path());
                QCOMPARE(update.status, teststore::JournalRead::Ok);
                all.ReplaceEntries(update.keep, std::move(update.tail));
                const ResultRule rule = step == 0 ? ResultRule::ByTimeLine : ResultRule::ByScoreLine;
                const JournalViewTracker::Changes changes = tracker.Update(all.Entries(), update.keep, rule);
                const QString where = QStringLiteral("journal %1 step %2").arg(journal).arg(step);
                QVERIFY2(Follow(results, resultRows, changes.results), qPrintable(where));
                QVERIFY2(Follow(actions, actionRows, changes.actions), qPrintable(where));

                const JournalViewLists rebuilt = BuildJournalViews(teststore::JournalEntries(file), rule);
                if (all.Texts() != rebuilt.all || results != rebuilt.results || actions != rebuilt.actions)
                    QFAIL(qPrintable(where));
            }
        }
    }

    // The window itself: ticks after appends, a record cut in the middle, and a clear by
    // another program show what a rebuild from the file shows, the last rows selected.
    void windowRefreshes()
    {
        ProgramFolder folder;
        const QString path = teststore::JournalPath(folder.Path());
        const QByteArray first = JournalBytes({Start("Иванов"), Result("Физика", "Иванов", 15, 20, 75, 754)});
        QVERIFY(WriteFile(path, first));
        testsupport::MsgBoxQueue boxes;
        frmLog w(folder.Path());
        w.Timer1->stop();  // the ticks come from here only
        w.show();
        w.Check1->setChecked(true);

        const QByteArray more = JournalBytes({Start("Петров"), Result("Химия", "Петров", 5, 20, 25, 600, true),
                                              Result("Физика", "Сидоров", 20, 20, 100, 61)});
        const auto check = [&](const char* where) {
            w.RefreshJournal();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const JournalViewLists rebuilt =
                BuildJournalViews(teststore::JournalEntries(f.readAll()), ResultRule::ByScoreLine);
            QVERIFY2(w.ViewEntries(0) == rebuilt.all, where);
            QVERIFY2(w.ViewEntries(1) == rebuilt.results, where);
            QVERIFY2(w.ViewEntries(2) == rebuilt.actions, where);
            for (const journal::EntryListView* list : {w.List1, w.List2, w.List3}) {
                const int rows = list->RowCount();
                QCOMPARE(list->CurrentRow(), rows - 1);
            }
        };
        check("unchanged");
        for (qsizetype at = 0; at < more.size(); at += 37) {
            QVERIFY(WriteFile(path, more.mid(at, 37), QIODevice::Append));
            check("appended");
        }
        check("nothing new");
        QVERIFY(WriteFile(path, more.first(50)));
        check("cleared and written again");
        QVERIFY(WriteFile(path, {}));
        check("cleared");
        QCOMPARE(w.ViewEntries(0), QStringList());
    }

    // Something in log.log's place that is no regular file, there at the opening or put
    // in place of the journal read before: the window shows empty views at once,
    // refreshes the same way, and shows no message. A link is not followed even to a
    // real journal.
    void journalThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("afterARead");
        for (bool after : {false, true}) {
            const char* when = after ? ", put in place of the journal" : "";
            QTest::addRow("a link to /dev/zero%s", when) << "zero" << after;
            QTest::addRow("a FIFO%s", when) << "fifo" << after;
            QTest::addRow("a link to a journal%s", when) << "link" << after;
            QTest::addRow("nothing%s", when) << "nothing" << after;
        }
    }
    void journalThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, afterARead);
        ProgramFolder folder;
        const QString path = teststore::JournalPath(folder.Path());
        const QByteArray journal = JournalBytes({Start("Иванов")});
        const auto putInPlace = [&] {
            if (kind == u"zero") {
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            } else if (kind == u"fifo") {
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            } else if (kind == u"link") {
                QVERIFY(WriteFile(folder.File(QStringLiteral("real.log")), journal));
                QVERIFY(QFile::link(folder.File(QStringLiteral("real.log")), path));
            }
        };
        if (afterARead)
            QVERIFY(WriteFile(path, journal));
        else
            putInPlace();
        testsupport::MsgBoxQueue boxes;
        frmLog w(folder.Path());
        w.Timer1->stop();
        w.show();
        w.Check1->setChecked(true);
        w.RefreshJournal();
        if (afterARead) {
            QCOMPARE(w.ViewEntries(0).size(), 3);
            QVERIFY(QFile::remove(path));
            putInPlace();
            w.RefreshJournal();
        }
        for (int view = 0; view < 3; ++view)
            QCOMPARE(w.ViewEntries(view), QStringList());
        QCOMPARE(boxes.Count(), 0);
    }
};

ZORVIN_TEST(TestIncrementalViews)

#include "TestIncrementalViews.moc"
