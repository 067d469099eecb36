#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include <atomic>
#include <thread>

#include "editor/core/TestFolderDeletion.h"
#include "tests/support/TestClasses.h"

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool IsLink(const QString& path)
{
    struct stat st {};
    return ::lstat(Native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

// Deleting a test while a testee swaps its folder for a link to the author's files.
class TestFolderDeletionRace : public QObject {
    Q_OBJECT

private slots:
    // The testee exchanges the test folder and a link to the author's documents, over
    // and over (renameat2 with RENAME_EXCHANGE), while the author deletes the test: the
    // documents survive every attempt, and the test folder's own files still go.
    void swappedFolderNeverLeadsOutside()
    {
        QTemporaryDir program;
        QTemporaryDir documents;
        const QStringList papers{"thesis.txt", "photo.jpg", "grades.xls"};
        for (const QString& name : papers)
            QVERIFY(WriteFile(documents.filePath(name), "the author's " + name.toUtf8()));
        const QString test = program.filePath("Физика");
        const QString link = program.filePath("Ссылка");

        int swaps = 0;
        int deleted = 0;
        for (int attempt = 0; attempt < 200; ++attempt) {
            // The test folder back at its name, with its files, and the link beside it.
            if (IsLink(test))
                QCOMPARE(::renameat2(AT_FDCWD, Native(test).constData(), AT_FDCWD, Native(link).constData(),
                                     RENAME_EXCHANGE),
                         0);
            if (!IsLink(link)) {
                QVERIFY(!QFileInfo::exists(link) || QDir(link).removeRecursively());
                QVERIFY(QFile::link(documents.path(), link));
            }
            QVERIFY(QDir().mkpath(test));
            for (const char* name : {"data.tzv", "tst.tzv", "1.pzv"})
                QVERIFY(WriteFile(test + u'/' + QString::fromLatin1(name), "test file"));

            std::atomic<bool> stop{false};
            std::atomic<int> done{0};
            std::thread swapper([&] {
                const QByteArray a = Native(test);
                const QByteArray b = Native(link);
                while (!stop.load(std::memory_order_relaxed)) {
                    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
                        done.fetch_add(1, std::memory_order_relaxed);
                }
            });
            // Started swapping before the deletion begins.
            while (done.load() == 0 && QFile::exists(test))
                std::this_thread::yield();
            editor::DeleteTestFolder(program.path(), QStringLiteral("Физика"));
            stop = true;
            swapper.join();
            swaps += done;

            for (const QString& name : papers)
                QVERIFY2(QFile::exists(documents.filePath(name)),
                         qPrintable(QStringLiteral("attempt %1 deleted %2").arg(attempt + 1).arg(name)));
            if (!QFile::exists(test + "/data.tzv") && !QFile::exists(link + "/data.tzv"))
                ++deleted;
        }
        QVERIFY(swaps > 0);
        QVERIFY(deleted > 0);
    }
};

ZORVIN_TEST(TestFolderDeletionRace)
#include "TestFolderDeletionRace.moc"
