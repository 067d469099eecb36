#include "base/FolderDescriptor.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

#include "tests/support/Files.h"
#include "tests/support/TestClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include <atomic>
#include <thread>

using namespace teststore;

namespace {

using testsupport::WriteFile;

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

TestData OneQuestion(const QString& media = QStringLiteral("0"))
{
    TestData t;
    t.List8 = {"1", "3", "1", "0", "0", "0", "0", "0", ""};
    QuestionRecord q = NewQuestionDefaults(1);
    q[FieldMedia] = media;
    t.table.AppendRow(q);
    t.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
    return t;
}

// Everything in a folder, hidden entries included.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Swaps two names of one folder (a folder and a link) as fast as it can, the way a testee
// would race a save, until it is stopped.
class Swapper {
public:
    Swapper(const QString& folder, const QString& a, const QString& b)
        : a_(Native(folder + u'/' + a)), b_(Native(folder + u'/' + b)), thread_([this] {
              while (!stop_.load(std::memory_order_relaxed)) {
                  if (::renameat2(AT_FDCWD, a_.constData(), AT_FDCWD, b_.constData(), RENAME_EXCHANGE) == 0)
                      swaps.fetch_add(1, std::memory_order_relaxed);
              }
          })
    {
    }
    ~Swapper() { Stop(); }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    std::atomic<int> swaps{0};

private:
    QByteArray a_, b_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

// A test folder is a folder of the program folder itself: saves and the test list never
// go through a link, copies are made only of what the author picked, within bounds, and
// a save is on the disk before it counts as done.
class TestFolderSafety : public QObject {
    Q_OBJECT

private slots:
    // A link at the test's name is a folder that cannot be written: the save says so and
    // the folder it points to gets nothing.
    void saveRefusesALinkAsTheFolder()
    {
        QTemporaryDir program;
        QTemporaryDir outside;
        QVERIFY(QFile::link(outside.path(), program.filePath("Тест")));
        const SaveReport report = WriteTestFolder(program.filePath("Тест"), OneQuestion(), QString());
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].kind, SaveProblem::CreateFolder);
        QCOMPARE(report.problems[0].target, program.filePath("Тест"));
        QVERIFY(report.folderUnchanged);
        QCOMPARE(Entries(outside.path()), QStringList());
    }

    // A testee swapping the test folder and a link to a folder elsewhere while the
    // author saves: every file lands in the test folder or nowhere, never elsewhere.
    void saveRacingASwapStaysInTheFolder()
    {
        QTemporaryDir program;
        QTemporaryDir outside;
        QVERIFY(QDir(program.path()).mkdir("T"));
        QVERIFY(QFile::link(outside.path(), program.filePath("L")));
        Swapper swapper(program.path(), "T", "L");
        int saved = 0;
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (WriteTestFolder(program.filePath("T"), OneQuestion(), QString()).Ok())
                ++saved;
            QCOMPARE(Entries(outside.path()), QStringList());
        }
        swapper.Stop();
        QVERIFY(swapper.swaps > 0);
        QVERIFY(saved > 0);
        QCOMPARE(Entries(outside.path()), QStringList());
    }

    // Which copies a save makes. References in data.tzv are paths anyone who writes
    // there may have planted (the author's key, a huge file): only a row picked now is
    // copied from its reference; the others keep the copy in the folder, or take the
    // loaded folder's copy when the test is saved under another name.
    void copiesComeOnlyFromPicksOrTheLoadedFolder()
    {
        QTemporaryDir program;
        QTemporaryDir home;
        QVERIFY(WriteFile(home.filePath("id_rsa.txt"), "PRIVATE KEY"));
        QVERIFY(WriteFile(home.filePath("picked.jpg"), "picked picture"));
        const QString old = program.filePath("Старый");
        QVERIFY(QDir().mkpath(old));
        QVERIFY(WriteFile(old + "/1.txt", "copy of question 1"));
        QVERIFY(WriteFile(old + "/3.pzv", "copy of question 3"));

        TestData t = OneQuestion(home.filePath("id_rsa.txt"));
        t.table.Resize(4);
        t.table.Set(FieldMedia, 1, home.filePath("picked.jpg"));
        t.table.Set(FieldMedia, 2, "0");  // removed: its old copy stays
        t.table.Set(FieldMedia, 3, home.filePath("id_rsa.txt"));
        AttachmentSources sources;
        sources.picked = {1};
        sources.loadedFolder = "Старый";

        // Saved where it was loaded from: only the pick is copied.
        QVERIFY(WriteTestFolder(old, t, QString(), sources).Ok());
        QCOMPARE(ReadFile(old + "/1.txt"), QByteArray("copy of question 1"));
        QCOMPARE(ReadFile(old + "/2.pzv"), QByteArray("picked picture"));
        QCOMPARE(ReadFile(old + "/3.pzv"), QByteArray("copy of question 3"));
        QVERIFY(!QFileInfo::exists(old + "/4.txt"));

        // Under a new name: the pick again, the rest from the old folder, where question
        // 4 has no copy to take (and its reference is not read instead).
        const QString renamed = program.filePath("Новый");
        const SaveReport report = WriteTestFolder(renamed, t, QString(), sources);
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].kind, SaveProblem::CopyAttachment);
        QCOMPARE(report.problems[0].row, 3);
        QCOMPARE(report.problems[0].source, old + "/4.txt");
        QVERIFY(report.DataFilesWritten());
        QCOMPARE(ReadFile(renamed + "/1.txt"), QByteArray("copy of question 1"));
        QCOMPARE(ReadFile(renamed + "/2.pzv"), QByteArray("picked picture"));
        QVERIFY(!QFileInfo::exists(renamed + "/3.pzv"));
        QVERIFY(!QFileInfo::exists(renamed + "/4.txt"));

        // A copy in the old folder is taken only as a file: a link there is refused.
        QVERIFY(QFile::remove(old + "/1.txt"));
        QVERIFY(QFile::link(home.filePath("id_rsa.txt"), old + "/1.txt"));
        QVERIFY(QFile::remove(renamed + "/1.txt"));
        t.table.Resize(2);  // a lowered count: rows 1 and 2 stay whole
        const SaveReport linked = WriteTestFolder(renamed, t, QString(), sources);
        QCOMPARE(linked.problems.size(), 1);
        QCOMPARE(linked.problems[0].row, 0);
        QVERIFY(!QFileInfo::exists(renamed + "/1.txt"));
    }

    // What a picked file must be to be copied: a regular file, no link, FIFO or device,
    // no larger than its kind's bound, copied no further than the size it had when the
    // copy began. Nothing is waited on, and nothing is left over.
    void pickedSourceRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("copy");  // "(missing)" when it is refused
        QTest::newRow("regular file") << "file" << QByteArray("text");
        QTest::newRow("link to a file") << "link" << QByteArray("(missing)");
        QTest::newRow("FIFO") << "fifo" << QByteArray("(missing)");
        QTest::newRow("device") << "device" << QByteArray("(missing)");
        QTest::newRow("picture above its bound") << "sparse picture" << QByteArray("(missing)");
        QTest::newRow("video of 3 GiB") << "sparse video" << QByteArray("(missing)");
        // The system's files tell the size 0 and go on: none of it is copied.
        QTest::newRow("file that tells the size 0") << "proc" << QByteArray();
    }

    void pickedSourceRules()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, copy);
        QTemporaryDir program;
        QTemporaryDir home;
        QVERIFY(WriteFile(home.filePath("real.txt"), "text"));
        QString reference = home.filePath("source.txt");
        if (kind == u"file") {
            QVERIFY(WriteFile(reference, "text"));
        } else if (kind == u"link") {
            QVERIFY(QFile::link(home.filePath("real.txt"), reference));
        } else if (kind == u"fifo") {
            reference = home.filePath("source.wav");
            QVERIFY(::mkfifo(Native(reference).constData(), 0600) == 0);
        } else if (kind == u"device") {
            reference = QStringLiteral("/dev/zero");
        } else if (kind.startsWith(u"sparse")) {
            const bool video = kind == u"sparse video";
            reference = home.filePath(video ? "source.avi" : "source.jpg");
            QFile sparse(reference);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(video ? qint64(3) << 30 : MaxPictureCopyBytes + 1));
        } else {
            reference = QStringLiteral("/proc/self/environ");
        }
        const QString folder = program.filePath("Тест");
        const SaveReport report = WriteTestFolder(folder, OneQuestion(reference), QString());
        QCOMPARE(ReadFile(folder + u'/' + MediaCopyName(0, reference)), copy);
        QCOMPARE(report.Ok(), copy != "(missing)");
        QVERIFY(report.DataFilesWritten());
        QCOMPARE(Entries(folder).filter(".new-"), QStringList());
    }

    // A copy replacing a file another user put there (a testee's placeholder, open to
    // all) gets the program's own mode, not the placeholder's.
    void copyTakesNoModeFromAnotherOwnersFile()
    {
        if (::geteuid() != 0)
            QSKIP("a file of another owner needs root to be made");
        QTemporaryDir program;
        QTemporaryDir home;
        QVERIFY(WriteFile(home.filePath("notes.txt"), "the author's notes"));
        const QString folder = program.filePath("Тест");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(WriteFile(folder + "/1.txt", "placeholder"));
        QVERIFY(::chmod(Native(folder + "/1.txt").constData(), 0666) == 0);
        QVERIFY(::chown(Native(folder + "/1.txt").constData(), 65534, 65534) == 0);
        // The program's own old file keeps its mode.
        QVERIFY(WriteFile(folder + "/2.txt", "own"));
        QVERIFY(::chmod(Native(folder + "/2.txt").constData(), 0640) == 0);

        TestData t = OneQuestion(home.filePath("notes.txt"));
        t.table.Resize(2);
        t.table.Set(FieldMedia, 1, home.filePath("notes.txt"));
        const mode_t oldMask = ::umask(022);
        const bool ok = WriteTestFolder(folder, t, QString()).Ok();
        ::umask(oldMask);
        QVERIFY(ok);
        struct stat st {};
        QVERIFY(::stat(Native(folder + "/1.txt").constData(), &st) == 0);
        QCOMPARE(ReadFile(folder + "/1.txt"), QByteArray("the author's notes"));
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 0022, mode_t(0));
        QVERIFY(::stat(Native(folder + "/2.txt").constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    // The list offers folders of the program folder itself, by names that name them.
    void testListOffersOnlyRealFoldersByTheirNames()
    {
        QTemporaryDir program;
        QTemporaryDir outside;
        QVERIFY(QDir(program.path()).mkdir("Физика"));
        QVERIFY(QDir(program.path()).mkdir(".скрытый"));
        QVERIFY(QFile::link(outside.path(), program.filePath("Ссылка")));
        QVERIFY(QFile::link(program.filePath("Физика"), program.filePath("Ссылка на свой")));
        QVERIFY(WriteFile(program.filePath("log.log"), ""));
        // A byte that is no UTF-8 is shown as U+FFFD, which names another folder: that
        // one, really named so, is listed once.
        const QByteArray invalid = Native(program.path()) + "/\xff";
        QVERIFY(::mkdir(invalid.constData(), 0777) == 0);
        QVERIFY(QDir(program.path()).mkdir(QString(QChar(0xFFFD))));
        const QStringList listed = TestList(program.path());
        ::rmdir(invalid.constData());  // which QTemporaryDir, going by the shown name, cannot
        QCOMPARE(listed, QStringList({QStringLiteral("Физика"), QString(QChar(0xFFFD))}));
    }

    // A reported save lasts through a power cut: after the last rename the test folder
    // is synced, and the program folder too when the save created the test folder. The
    // calls are watched with strace on a small program that saves once.
    void saveSyncsTheFolderAfterTheLastRename()
    {
        const QString strace = QStandardPaths::findExecutable("strace");
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        QTemporaryDir program;
        const QString base = QFileInfo(program.path()).canonicalFilePath();
        const QString folder = base + "/T";

        for (const bool creates : {true, false}) {
            const QString log = base + "/strace.log";
            QProcess probe;
            probe.start(strace, {"-f", "-qq", "-y", "-o", log, "-e",
                                 "trace=rename,renameat,renameat2,fsync,fdatasync,mkdir,mkdirat",
                                 QStringLiteral(ZORVIN_SAVE_PROBE), folder});
            QVERIFY(probe.waitForFinished(60000));
            if (probe.exitCode() != 0 && probe.readAllStandardError().contains("ptrace"))
                QSKIP("this machine does not let strace trace");
            QCOMPARE(probe.exitCode(), 0);

            // One event per call: "rename <new name>" or "fsync <path of the descriptor>".
            QStringList events;
            const QRegularExpression call(R"(^\d+\s+(\w+)\((?:(\d+)<([^>]*)>)?(.*)\)\s+= 0)");
            for (const QByteArray& line : ReadFile(log).split('\n')) {
                const QRegularExpressionMatch m = call.match(QString::fromUtf8(line));
                if (!m.hasMatch())
                    continue;
                const QString fn = m.captured(1);
                if (fn.startsWith(u"rename")) {
                    const QStringList quoted = m.captured(4).split(u'"');
                    events << "rename " + (quoted.size() >= 2 ? quoted.at(quoted.size() - 2) : QString());
                } else if (fn == u"fsync" || fn == u"fdatasync") {
                    events << "fsync " + m.captured(3);
                }
            }
            QVERIFY(QFile::remove(log));
            const qsizetype lastRename = events.lastIndexOf(QRegularExpression("rename .*"));
            QVERIFY2(lastRename >= 0, qPrintable(events.join(u'\n')));
            QVERIFY2(events.at(lastRename).endsWith(u"data.tzv"), qPrintable(events.join(u'\n')));
            QStringList after = events.mid(lastRename + 1);
            QStringList expected{"fsync " + folder};
            if (creates)
                expected << "fsync " + base;
            QCOMPARE(after, expected);
        }
    }
};

ZORVIN_TEST(TestFolderSafety)

#include "TestFolderSafety.moc"
