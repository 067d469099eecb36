#include "base/RegularFileWriting.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"

#include "tests/support/Children.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/TestClasses.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <set>
#include <vector>

using namespace teststore;

namespace {

using testsupport::MakeFifo;
using testsupport::ReadFile;
using testsupport::WriteFile;

bool IsRegularFile(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

TestData SmallTest(const QString& text)
{
    TestData t;
    t.List8 = {"1", "3", "1", "0", "0", "0", "0", "0", "tst"};
    QuestionRecord q = NewQuestionDefaults(1);
    q[FieldText] = text;
    t.table.AppendRow(q);
    t.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
    return t;
}

// A test whose data.tzv is far larger than its tst.tzv, or the other way round.
TestData BigData()
{
    return SmallTest(QString(20000, u'Я'));  // within a field's bound, beyond 64 KiB coded
}

TestData BigGrading()
{
    TestData t = SmallTest(QStringLiteral("Новый вопрос"));
    t.lstTst = {"0", "0-=-100-=-" + QString(20000, u'ж')};
    return t;
}

using testsupport::FileSizeLimit;

// Everything but the test's own files (a leftover new file of a failed save).
QStringList StrayFiles(const QString& folder, const QStringList& own)
{
    QStringList stray = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : own)
        stray.removeAll(name);
    return stray;
}

// A small file system of its own for one test, where the test may mount one (as root).
class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* size)
    {
        where_ = QFile::encodeName(dir_.path());
        mounted_ = ::mount("tmpfs", where_.constData(), "tmpfs", 0, size) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(where_.constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    QString Path() const { return dir_.path(); }
    // Writes into a file until the file system is full.
    void Fill(const QString& name) const
    {
        const int fd = ::open(QFile::encodeName(dir_.filePath(name)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(fd);
    }

private:
    QTemporaryDir dir_;
    QByteArray where_;
    bool mounted_ = false;
};

// Whole lines of a journal of exactly `size` bytes.
QByteArray JournalOfSize(qsizetype size)
{
    return QByteArray(size - 2, 'x') + "\r\n";
}

}  // namespace

class TestFileWriting : public QObject {
    Q_OBJECT

    const QDateTime when{QDate(2026, 3, 7), QTime(9, 5, 41)};

private slots:
    // A test folder whose files are links to files elsewhere: the save replaces each
    // link by a regular file in the folder and leaves every target as it was.
    void saveReplacesLinksNeverTheirTargets()
    {
        QTemporaryDir program;
        QTemporaryDir elsewhere;
        const QString src = program.path() + "/src";
        QVERIFY(QDir().mkpath(src));
        QVERIFY(WriteFile(src + "/pic.jpg", "new picture"));
        QVERIFY(WriteFile(src + "/back.bmp", "new background"));
        const QString folder = program.path() + "/Тест";
        QVERIFY(QDir().mkpath(folder));
        const QStringList names{"data.tzv", "tst.tzv", "1.pzv", "bck.pzv"};
        for (const QString& name : names) {
            QVERIFY(WriteFile(elsewhere.filePath(name), "outside " + name.toUtf8()));
            QVERIFY(QFile::link(elsewhere.filePath(name), folder + u'/' + name));
        }
        // A link to nothing must not create its target either.
        QVERIFY(QFile::link(elsewhere.filePath("never"), folder + "/2.txt"));
        QVERIFY(WriteFile(src + "/notes.txt", "new text"));

        TestData t = SmallTest(QStringLiteral("Вопрос"));
        t.table.AppendRow(NewQuestionDefaults(2));
        t.table.Set(FieldMedia, 0, src + "/pic.jpg");
        t.table.Set(FieldMedia, 1, src + "/notes.txt");
        QVERIFY(WriteTestFolder(folder, t, src + "/back.bmp").Ok());

        for (const QString& name : names) {
            QCOMPARE(ReadFile(elsewhere.filePath(name)), "outside " + name.toUtf8());
            QVERIFY2(IsRegularFile(folder + u'/' + name), qPrintable(name));
        }
        QVERIFY(!QFileInfo::exists(elsewhere.filePath("never")));
        QCOMPARE(ReadFile(folder + "/data.tzv"), DataFileBytes(t.List8, t.table));
        QCOMPARE(ReadFile(folder + "/tst.tzv"), GradingFileBytes(t.lstTst));
        QCOMPARE(ReadFile(folder + "/1.pzv"), QByteArray("new picture"));
        QCOMPARE(ReadFile(folder + "/2.txt"), QByteArray("new text"));
        QCOMPARE(ReadFile(folder + "/bck.pzv"), QByteArray("new background"));
        QCOMPARE(StrayFiles(folder, names + QStringList{"2.txt"}), QStringList());
    }

    // A FIFO in a file's place is replaced like a link, never opened; a FIFO picked as a
    // source is no file to copy. Neither blocks the save.
    void fifosNeverBlockASave()
    {
        QTemporaryDir program;
        const QString folder = program.path() + "/Тест";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(MakeFifo(folder + "/data.tzv"));
        QVERIFY(MakeFifo(program.path() + "/pipe.jpg"));
        TestData t = SmallTest(QStringLiteral("Вопрос"));
        t.table.Set(FieldMedia, 0, program.path() + "/pipe.jpg");
        const SaveReport report = WriteTestFolder(folder, t, QString());
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].kind, SaveProblem::CopyAttachment);
        QVERIFY(report.DataFilesWritten());
        QVERIFY(IsRegularFile(folder + "/data.tzv"));
        QVERIFY(!QFileInfo::exists(folder + "/1.pzv"));

        // The recovery file's writer shares the replacement.
        QVERIFY(MakeFifo(program.path() + "/save.szv"));
        QVERIFY(base::ReplaceFileContent(program.path() + "/save.szv", "line\r\n"));
        QVERIFY(IsRegularFile(program.path() + "/save.szv"));
        QCOMPARE(ReadFile(program.path() + "/save.szv"), QByteArray("line\r\n"));
    }

    // Either data file failing to be written (a write beyond the file size limit fails
    // as on a full disk): neither is replaced, no copy is, and nothing new is left over.
    void halfSaveReplacesNothing_data()
    {
        QTest::addColumn<bool>("dataTooBig");
        QTest::newRow("data.tzv cannot be written") << true;
        QTest::newRow("tst.tzv cannot be written") << false;
    }

    void halfSaveReplacesNothing()
    {
        QFETCH(bool, dataTooBig);
        QTemporaryDir program;
        const QString folder = program.path() + "/Тест";
        const QString picture = program.path() + "/pic.jpg";
        QVERIFY(WriteFile(picture, "old picture"));
        TestData old = SmallTest(QStringLiteral("Старый вопрос"));
        old.table.Set(FieldMedia, 0, picture);
        QVERIFY(WriteTestFolder(folder, old, picture).Ok());
        const QByteArray oldData = ReadFile(folder + "/data.tzv");
        const QByteArray oldGrading = ReadFile(folder + "/tst.tzv");

        QVERIFY(WriteFile(picture, "new picture"));
        TestData changed = dataTooBig ? BigData() : BigGrading();
        changed.table.Set(FieldMedia, 0, picture);
        SaveReport report;
        {
            FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.ok);
            report = WriteTestFolder(folder, changed, picture);
        }
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].kind, dataTooBig ? SaveProblem::WriteData : SaveProblem::WriteGrading);
        QVERIFY(!report.DataFilesWritten());
        QVERIFY(report.folderUnchanged);
        QCOMPARE(ReadFile(folder + "/data.tzv"), oldData);
        QCOMPARE(ReadFile(folder + "/tst.tzv"), oldGrading);
        QCOMPARE(ReadFile(folder + "/1.pzv"), QByteArray("old picture"));
        QCOMPARE(ReadFile(folder + "/bck.pzv"), QByteArray("old picture"));
        QCOMPARE(StrayFiles(folder, {"data.tzv", "tst.tzv", "1.pzv", "bck.pzv"}), QStringList());

        // Once the test fits, both are replaced.
        QVERIFY(WriteTestFolder(folder, changed, picture).Ok());
        QCOMPARE(ReadFile(folder + "/data.tzv"), DataFileBytes(changed.List8, changed.table));
        QCOMPARE(ReadFile(folder + "/tst.tzv"), GradingFileBytes(changed.lstTst));
    }

    // The files take their places in one order, watched as the folder sees it: the
    // copies, tst.tzv, and data.tzv last, so a reader in between finds the old questions
    // with the new grading lines, never new questions with old grading lines.
    void replacementOrder()
    {
        QTemporaryDir program;
        const QString folder = program.path() + "/Тест";
        const QString picture = program.path() + "/pic.jpg";
        QVERIFY(WriteFile(picture, "picture"));
        TestData t = SmallTest(QStringLiteral("Вопрос"));
        t.table.Set(FieldMedia, 0, picture);
        QVERIFY(WriteTestFolder(folder, t, QString()).Ok());

        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_MOVED_TO) >= 0);
        QVERIFY(WriteTestFolder(folder, BigData(), picture).Ok());
        QStringList placed;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                placed << QFile::decodeName(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        ::close(watch);
        QCOMPARE(placed, QStringList({"bck.pzv", "tst.tzv", "data.tzv"}));
    }

    // The same on a real, small, full file system, where this test may mount one.
    void fullFileSystemReplacesNothing()
    {
        QTemporaryDir mountPoint;
        const QByteArray where = QFile::encodeName(mountPoint.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=96k") != 0)
            QSKIP("no small file system can be mounted here");
        struct Unmount {
            QByteArray where;
            ~Unmount() { ::umount2(where.constData(), MNT_DETACH); }
        } unmount{where};

        const QString folder = mountPoint.path() + "/Тест";
        QVERIFY(WriteTestFolder(folder, SmallTest(QStringLiteral("Старый")), QString()).Ok());
        const QByteArray oldData = ReadFile(folder + "/data.tzv");
        const QByteArray oldGrading = ReadFile(folder + "/tst.tzv");
        // Fills what is left, so the next save finds the disk full.
        WriteFile(mountPoint.path() + "/filler", QByteArray(200 * 1024, 'x'));

        for (const TestData& changed : {BigData(), BigGrading()}) {
            const SaveReport report = WriteTestFolder(folder, changed, QString());
            QVERIFY(!report.DataFilesWritten());
            QVERIFY(report.folderUnchanged);
            QCOMPARE(ReadFile(folder + "/data.tzv"), oldData);
            QCOMPARE(ReadFile(folder + "/tst.tzv"), oldGrading);
            QCOMPARE(StrayFiles(folder, {"data.tzv", "tst.tzv"}), QStringList());
        }
    }

    // Appending and clearing act only on a regular file "log.log": whatever else stands
    // there is a journal that cannot be written, and nothing elsewhere changes.
    void journalOnlyInARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file elsewhere") << "link";
        QTest::newRow("link to nothing") << "dangling";
        QTest::newRow("second hard link of a file elsewhere") << "hardlink";
        QTest::newRow("FIFO without a reader") << "fifo";
        QTest::newRow("FIFO with a reader") << "fifo-read";
        QTest::newRow("folder") << "folder";
    }

    void journalOnlyInARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir program;
        QTemporaryDir elsewhere;
        const QString journal = JournalPath(program.path());
        const QString outside = elsewhere.filePath("thesis.txt");
        QVERIFY(WriteFile(outside, "someone else's file\r\n"));
        int reader = -1;
        if (kind == u"link")
            QVERIFY(QFile::link(outside, journal));
        else if (kind == u"dangling")
            QVERIFY(QFile::link(elsewhere.filePath("never"), journal));
        else if (kind == u"hardlink")
            QVERIFY(::link(QFile::encodeName(outside).constData(), QFile::encodeName(journal).constData()) == 0 ||
                    !QFileInfo(journal).exists());
        else if (kind.startsWith(u"fifo"))
            QVERIFY(MakeFifo(journal));
        else
            QVERIFY(QDir().mkpath(journal));
        if (kind == u"hardlink" && !QFileInfo::exists(journal))
            QSKIP("hard links cannot be made between these folders");
        if (kind == u"fifo-read") {
            reader = ::open(QFile::encodeName(journal).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }

        QVERIFY(!AppendRecord(program.path(), RunStartRecord("Иванов", when)));
        QVERIFY(!ClearJournalFile(program.path()));
        QCOMPARE(ReadFile(outside), QByteArray("someone else's file\r\n"));
        QVERIFY(!QFileInfo::exists(elsewhere.filePath("never")));
        if (reader >= 0) {
            char byte = 0;
            QCOMPARE(::read(reader, &byte, 1), ssize_t(0));  // nothing was written into it
            ::close(reader);
        }
    }

    // A journal cut in the middle of a line gets a line end before the next record, so
    // the record starts on a line of its own.
    void appendEndsAnUnfinishedLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("cut inside a line") << QByteArray("Дата 03-0") << QByteArray("Дата 03-0\r\n");
        QTest::newRow("cut between CR and LF") << QByteArray("---\r") << QByteArray("---\r\n");
        QTest::newRow("ended") << QByteArray("---\r\n") << QByteArray("---\r\n");
        QTest::newRow("ended by LF only") << QByteArray("---\n") << QByteArray("---\n");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void appendEndsAnUnfinishedLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, kept);
        QTemporaryDir program;
        QVERIFY(WriteFile(JournalPath(program.path()), ToCp1251(QString::fromUtf8(before))));
        const QStringList record = ExitRecord("Петров", when);
        QVERIFY(AppendRecord(program.path(), record));
        QCOMPARE(ReadFile(JournalPath(program.path())),
                 ToCp1251(QString::fromUtf8(kept)) + ToCp1251(record.join("\r\n")) + "\r\n");
        QStringList entries;
        QCOMPARE(ReadJournal(program.path(), entries), JournalRead::Ok);
        QCOMPARE(entries.mid(entries.size() - 3), record);
    }

    // A disk that takes only the first part of a record: the part goes again, so the
    // journal keeps its length before the append, and the next record follows the last
    // whole one. Made by a file size limit (writes beyond it fail as on a full disk) and
    // by a small file system that is full.
    void halfRecordIsCutBack_data()
    {
        QTest::addColumn<bool>("fullFileSystem");
        QTest::newRow("file size limit") << false;
        QTest::newRow("full file system") << true;
    }

    void halfRecordIsCutBack()
    {
        QFETCH(bool, fullFileSystem);
        QTemporaryDir plain;
        SmallFileSystem small("size=64k");
        if (fullFileSystem && !small.Mounted())
            QSKIP("no small file system can be mounted here");
        const QString program = fullFileSystem ? small.Path() : plain.path();
        // The journal's last page has room for 40 bytes of the record, no more.
        const QByteArray before = JournalOfSize(4096 - 40);
        QVERIFY(WriteFile(JournalPath(program), before));
        const QStringList record = RunStartRecord(QStringLiteral("Иванов"), when);
        QVERIFY(ToCp1251(record.join("\r\n")).size() > 40);
        bool appended = true;
        if (fullFileSystem) {
            small.Fill(QStringLiteral("filler"));
            appended = AppendRecord(program, record);
        } else {
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok);
            appended = AppendRecord(program, record);
        }
        QVERIFY(!appended);
        QCOMPARE(ReadFile(JournalPath(program)), before);

        if (fullFileSystem)
            QVERIFY(QFile::remove(small.Path() + "/filler"));
        QVERIFY(AppendRecord(program, record));
        QCOMPARE(ReadFile(JournalPath(program)), before + ToCp1251(record.join("\r\n")) + "\r\n");
    }

    // Twelve runners appending at once in one folder: every record whole, in one piece,
    // and no stray empty line between two of them.
    void racingAppendsStayWhole()
    {
        QTemporaryDir program;
        constexpr int runners = 12;
        constexpr int records = 150;
        int gate[2];
        QCOMPARE(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int c = 0; c < runners; ++c) {
            children.push_back(testsupport::StartChild([&, c] {
                ::close(gate[1]);
                char byte;
                while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
                }
                for (int i = 0; i < records; ++i) {
                    const QString testee = QStringLiteral("Ученик %1-%2").arg(c).arg(i);
                    if (!AppendRecord(program.path(), ExitRecord(testee, when)))
                        return 1;
                }
                return 0;
            }));
        }
        // Closing the gate's last writer lets every runner go at once.
        ::close(gate[0]);
        ::close(gate[1]);
        for (pid_t child : children)
            QCOMPARE(testsupport::WaitChild(child), 0);

        const QStringList lines = FromCp1251(ReadFile(JournalPath(program.path()))).split("\r\n");
        QCOMPARE(lines.count(QString()), 1);  // the one after the last line end
        QCOMPARE(lines.size(), runners * records * 3 + 1);
        std::set<QString> seen;
        for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
            QVERIFY2(lines[i].startsWith(UserBeginning) && lines[i].endsWith(u" вышел из тестирования"),
                     qPrintable(lines[i]));
            QCOMPARE(lines[i + 1], DateLine(when));
            QCOMPARE(lines[i + 2], SeparatorLine);
            seen.insert(lines[i]);
        }
        QCOMPARE(int(seen.size()), runners * records);
    }

    // A program of a testee's own can hold the journal's lock for ever: an append then
    // waits a moment and goes on without it, whole.
    void heldLockOnlyDelaysTheRecord()
    {
        QTemporaryDir program;
        QVERIFY(AppendRecord(program.path(), ExitRecord(QStringLiteral("Иванов"), when)));
        const int holder = ::open(QFile::encodeName(JournalPath(program.path())).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        QVERIFY(AppendRecord(program.path(), ExitRecord(QStringLiteral("Петров"), when)));
        QCOMPARE(JournalEntries(ReadFile(JournalPath(program.path()))).size(), 6);
        QVERIFY(ClearJournalFile(program.path()));
        ::close(holder);
        QVERIFY(AppendRecord(program.path(), ExitRecord(QStringLiteral("Сидоров"), when)));
        QStringList entries;
        QCOMPARE(ReadJournal(program.path(), entries), JournalRead::Ok);
        QCOMPARE(entries, ExitRecord(QStringLiteral("Сидоров"), when));
    }

    // The in-place rewrite, for a file that cannot be replaced by rename, writes only a
    // regular file with a single hard link at the name; the same file keeps the new
    // content.
    void rewriteInPlaceOnlyARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("regular file") << "file";
        QTest::newRow("link to a file elsewhere") << "link";
        QTest::newRow("second hard link of a file elsewhere") << "hardlink";
        QTest::newRow("FIFO") << "fifo";
    }

    void rewriteInPlaceOnlyARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir program;
        const QString outside = program.filePath("outside");
        const QString path = program.filePath("save.szv");
        QVERIFY(WriteFile(outside, "someone else's file"));
        if (kind == u"file")
            QVERIFY(WriteFile(path, "an older and longer content"));
        else if (kind == u"link")
            QVERIFY(QFile::link(outside, path));
        else if (kind == u"hardlink")
            QCOMPARE(::link(QFile::encodeName(outside).constData(), QFile::encodeName(path).constData()), 0);
        else
            QVERIFY(MakeFifo(path));
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &before), 0);
        QCOMPARE(base::RewriteFileInPlace(path, "new"), kind == u"file");
        QCOMPARE(ReadFile(outside), QByteArray("someone else's file"));
        if (kind == u"file") {
            struct stat after {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(ReadFile(path), QByteArray("new"));
        }
    }
};

ZORVIN_TEST(TestFileWriting)

#include "TestFileWriting.moc"
