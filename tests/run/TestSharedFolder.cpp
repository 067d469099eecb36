// One program folder for a class, as the README sets it up: sticky, writable by every
// testee (by all, or by a class group), where a file of another account can neither be
// renamed over nor removed. Two testees and the author take turns in it, each a forked
// child with an account of its own (as root; no account needs to exist), and the kernel's
// refusal of O_CREAT opens of another account's file in such a folder stands in every
// child (tests/support/Children.h).

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "run/core/RecoveryFile.h"
#include "tests/support/Children.h"
#include "teststore/Journal.h"

using testsupport::ChildAccount;
using testsupport::RunInChild;

namespace {

constexpr gid_t ClassGroup = 61000;

const QDateTime when(QDate(2026, 3, 14), QTime(9, 30, 0));

run::RecoveryState Saved(const QString& testee, const QString& answered)
{
    run::RecoveryState s;
    s.testName = QStringLiteral("Физика");
    s.testee = testee;
    s.dateLine = QStringLiteral("Дата 03-14-2026.");
    s.score = QStringLiteral("1");
    s.answered = answered;
    s.remaining = QStringLiteral("0");
    return s;
}

struct stat Stat(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("the testees' accounts are taken by forked children as root");
    }

    void twoTesteesAndTheAuthor_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("classGroup");
        QTest::addColumn<int>("fileMode");
        QTest::newRow("sticky, written by all (1777)") << 01777 << false << 0666;
        QTest::newRow("sticky, a class group, its files in the group (3770)") << 03770 << true << 0660;
    }

    void twoTesteesAndTheAuthor()
    {
        QFETCH(int, folderMode);
        QFETCH(bool, classGroup);
        QFETCH(int, fileMode);
        QTemporaryDir base;
        QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                       QFile::ExeGroup));
        const QString program = base.filePath(QStringLiteral("Zorvin"));
        QVERIFY(QDir().mkdir(program));
        const QByteArray where = QFile::encodeName(program);
        QCOMPARE(::chown(where.constData(), 0, ClassGroup), 0);
        QCOMPARE(::chmod(where.constData(), mode_t(folderMode)), 0);
        const QString journal = teststore::JournalPath(program);
        const QString recovery = run::RecoveryFilePath(program);

        const auto account = [&](uid_t id, mode_t umask) {
            ChildAccount a;
            a.uid = id;
            a.gid = id;
            if (classGroup)
                a.groups = {ClassGroup};
            a.umask = umask;
            a.refuseSharedCreate = true;
            return a;
        };
        // The first testee keeps everything private by its umask; the author reads anyway.
        const ChildAccount first = account(61001, 077);
        const ChildAccount second = account(61002, 022);
        const ChildAccount author = account(61003, 022);

        // The first testee's runner creates the journal and the recovery file, with the
        // write bits (and the read bits) the folder grants.
        QCOMPARE(
            RunInChild(
                [&] { return teststore::AppendRecord(program, teststore::RunStartRecord("Иванов", when)) ? 0 : 1; },
                first),
            0);
        QCOMPARE(Stat(journal).st_uid, uid_t(61001));
        QCOMPARE(int(Stat(journal).st_mode & 07777), fileMode);
        QCOMPARE(RunInChild([&] { return run::SaveRecoveryFile(program, Saved("Иванов", "1")) ? 0 : 1; }, first), 0);
        QCOMPARE(int(Stat(recovery).st_mode & 07777), fileMode);

        // The second testee's records are written, not skipped.
        QCOMPARE(
            RunInChild(
                [&] { return teststore::AppendRecord(program, teststore::RunStartRecord("Петров", when)) ? 0 : 1; },
                second),
            0);
        // Its runner cannot rename over the first one's recovery file: rewritten in place.
        QCOMPARE(RunInChild([&] { return run::SaveRecoveryFile(program, Saved("Петров", "2")) ? 0 : 1; }, second), 0);
        QCOMPARE(Stat(recovery).st_uid, uid_t(61001));
        QCOMPARE(Bytes(recovery), run::RecoveryFileBytes(Saved("Петров", "2")));
        QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden).size(), 2);  // nothing left beside them
        // Nor remove it: emptied, it counts as removed and offers nothing.
        QCOMPARE(RunInChild(
                     [&] {
                         return run::RemoveRecoveryFile(program) == run::RemoveResult::Removed &&
                                        !run::RecoveryFileExists(program)
                                    ? 0
                                    : 1;
                     },
                     second),
                 0);
        QVERIFY(QFile::exists(recovery));
        QCOMPARE(Stat(recovery).st_size, off_t(0));
        QVERIFY(!run::RecoveryFileExists(program));
        QCOMPARE(
            RunInChild([&] { return run::RemoveRecoveryFile(program) == run::RemoveResult::Missing ? 0 : 1; }, first),
            0);

        // The author reads the journal that the first testee's umask would have kept
        // private, and clears it in place.
        QCOMPARE(RunInChild(
                     [&] {
                         QStringList entries;
                         if (teststore::ReadJournal(program, entries) != teststore::JournalRead::Ok ||
                             entries.size() != 6 || !entries[3].contains(u"Петров"))
                             return 1;
                         return teststore::ClearJournalFile(program) ? 0 : 2;
                     },
                     author),
                 0);
        QCOMPARE(Stat(journal).st_size, off_t(0));
        QCOMPARE(Stat(journal).st_uid, uid_t(61001));
        QCOMPARE(
            RunInChild([&] { return teststore::AppendRecord(program, teststore::ExitRecord("Петров", when)) ? 0 : 1; },
                       second),
            0);
        QCOMPARE(Bytes(journal).count("\r\n"), 3);
    }
};

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "TestSharedFolder.moc"
