/*
 * Drives the real log window against a folder whose journal is a symbolic link into a second
 * folder. The clear is confirmed by a click, and the error box, the linked bytes and the link
 * itself are then checked in turn.
 */
#include "forms/MsgBox.h"
#include "journal/frmLog.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"
#include "teststore/Journal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using journal::frmLog;
using testsupport::MsgBoxQueue;
using testsupport::ProgramFolder;

// "Очистить журнал" with a link in the journal's place: a journal that cannot be
// written, reported as such; the file the link points to keeps its content.
class TestJournalLink : public QObject {
    Q_OBJECT

private slots:
    void clearingNeverTruncatesALinksTarget()
    {
        ProgramFolder folder;
        ProgramFolder elsewhere;
        const QByteArray outside = journal_tests::JournalBytes(
            {teststore::RunStartRecord(QStringLiteral("Иванов"), QDateTime(QDate(2026, 3, 7), QTime(9, 5)))});
        QVERIFY(elsewhere.WriteFile(QStringLiteral("x"), outside));
        QVERIFY(QFile::link(elsewhere.File(QStringLiteral("x")), folder.File(teststore::JournalFileName)));
        MsgBoxQueue boxes;
        frmLog w(folder.Path());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Both answers are queued before the click, because the question and the error report are
        // over by the time mouseClick returns.
        boxes.Answer(forms::Yes).Answer(forms::Ok);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(boxes.Count(), 2);
        QVERIFY(boxes.LastPrompt().startsWith(QStringLiteral("Не удалось очистить журнал")));
        QCOMPARE(boxes.LastStyle(), int(forms::Critical));
        QFile target(elsewhere.File(QStringLiteral("x")));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), outside);
        // Replacing the link by a new empty file would spare the target too, so the link itself
        // has to be checked as well.
        QVERIFY(QFileInfo(folder.File(teststore::JournalFileName)).isSymLink());
    }
};

ZORVIN_TEST(TestJournalLink)
#include "TestJournalLink.moc"
