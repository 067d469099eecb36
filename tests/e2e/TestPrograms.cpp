// Both programs as a school installs them: each executable alone in its program folder,
// started with nothing but that folder, in an empty and in a filled program folder. On
// the offscreen platform they must come up and keep running; on an X server of the test's
// own their first window must be on screen, and they must keep running once idle. The
// build's install makes such a folder.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "base/CodeModule.h"
#include "forms/MediaEngine.h"
#include "journal/core/XlsxSpreadsheet.h"
#include "tests/support/WaitUntilIdle.h"
#include "tests/support/XSession.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

namespace {

const QString Runner = QStringLiteral(ZORVIN_EXECUTABLE);
const QString Editor = QStringLiteral(ZORVIN_EDITOR_EXECUTABLE);

// Starts a program offscreen, from elsewhere than its folder, until it waits for its user;
// false when it ends by itself or does not come up.
bool StartsOffscreen(QProcess& p, const QString& path, const QString& runtimeFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    // Started from elsewhere: the program finds its folder by itself.
    p.setWorkingDirectory(QDir::tempPath());
    p.start(path, {});
    return p.waitForStarted(10000) && testsupport::WaitUntilIdle(p);
}

// Two tests, a journal with a record, and (for the runner's restore offer) a recovery
// file of an interrupted run.
void Fill(const QString& folder, bool interruptedRun)
{
    for (const QString& name : {QStringLiteral("Физика"), QStringLiteral("Психология")}) {
        teststore::TestData t;
        t.List8 = {"2", "3", "1", "0", "0", "0", "0", "0", ""};
        t.table.Resize(2);
        t.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        QVERIFY(teststore::WriteTestFolder(teststore::TestFolderPath(folder, name), t, QString()).Ok());
    }
    QVERIFY(teststore::AppendRecord(folder,
                                    teststore::RunStartRecord(QStringLiteral("Иванов"), QDateTime::currentDateTime())));
    if (interruptedRun) {
        QFile f(folder + QStringLiteral("/save.szv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(
            "\xD4\xE8\xE7\xE8\xEA\xE0\r\n\xC8\xE2\xE0\xED\xEE\xE2\r\n12-21-2026 10:00:00\r\n1\r\n1\r\n0\r\n"));
    }
}

}  // namespace

class TestPrograms : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::XSession> x_;

private slots:
    void initTestCase()
    {
        if (testsupport::XSession::Available()) {
            x_ = std::make_unique<testsupport::XSession>();
            QVERIFY2(x_->Start(), "Xvfb did not start");
        }
    }

    void startsOffscreen_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("filled");
        QTest::newRow("runner, empty folder") << Runner << false;
        QTest::newRow("runner, filled folder") << Runner << true;
        QTest::newRow("editor, empty folder") << Editor << false;
        QTest::newRow("editor, filled folder") << Editor << true;
    }
    void startsOffscreen()
    {
        QFETCH(QString, program);
        QFETCH(bool, filled);
        QTemporaryDir folder;
        QVERIFY(testsupport::CopyProgram(program, folder.path()));
        if (filled)
            Fill(folder.path(), true);
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        QVERIFY2(StartsOffscreen(p, folder.path() + u'/' + QFileInfo(program).fileName(), runtime.path()),
                 "the program ended by itself or did not come up");
        p.kill();
        p.waitForFinished();
        // Starting wrote nothing into the folder.
        QCOMPARE(QFile::exists(folder.path() + QStringLiteral("/log.log")), filled);
    }

    // The build's install makes a program folder of its own: exactly both programs and
    // both modules, regular files of the installing user that nobody else may write, even
    // under a umask that lets everyone write; the programs load those modules and start.
    void installMakesAProgramFolder()
    {
        QTemporaryDir target;
        const QString folder = target.path() + QStringLiteral("/Zorvin");
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        install.setStandardOutputFile(QProcess::nullDevice());
        install.setChildProcessModifier([] { ::umask(0); });
        install.start(
            QStringLiteral(ZORVIN_CMAKE_COMMAND),
            {QStringLiteral("--install"), QStringLiteral(ZORVIN_BUILD_DIR), QStringLiteral("--prefix"), folder});
        QVERIFY(install.waitForFinished(120000));
        QCOMPARE(install.exitStatus(), QProcess::NormalExit);
        QCOMPARE(install.exitCode(), 0);

        const QStringList programs{QStringLiteral("Zorvin"), QStringLiteral("ZorvinEditor")};
        const QStringList modules{QStringLiteral("zorvin_media.so"), QStringLiteral("zorvin_xlsx.so")};
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 programs + modules);
        for (const QString& name : programs + modules) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(folder + u'/' + name).constData(), &st) == 0);
            QVERIFY2(S_ISREG(st.st_mode), qPrintable(name));
            QVERIFY2((st.st_mode & (S_IWGRP | S_IWOTH)) == 0, qPrintable(name));
            QCOMPARE(st.st_uid, ::geteuid());
            if (programs.contains(name))
                QVERIFY2((st.st_mode & S_IXUSR) != 0, qPrintable(name));
        }

        base::SetModuleFoldersForTests({folder});
        QVERIFY(base::ModuleFunction(modules[0], forms::MakeMediaEngineName));
        QVERIFY(base::ModuleFunction(modules[1], journal::OpenXlsxName));
        base::SetModuleFoldersForTests({});

        for (const QString& program : programs) {
            QTemporaryDir runtime;
            QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QProcess p;
            QVERIFY2(StartsOffscreen(p, folder + u'/' + program, runtime.path()), qPrintable(program));
            p.kill();
            p.waitForFinished();
        }
    }

    void firstWindowOnScreen_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("caption");
        QTest::newRow("runner, empty folder") << Runner << false << "Выбор теста.";
        QTest::newRow("runner, interrupted run") << Runner << true << "Восстановление тестирования";
        QTest::newRow("editor, empty folder") << Editor << false << "Zorvin v1.6 Редактор";
        QTest::newRow("editor, filled folder") << Editor << true << "Zorvin v1.6 Редактор";
    }
    void firstWindowOnScreen()
    {
        if (!x_)
            QSKIP("Xvfb or xdotool is not installed");
        QFETCH(QString, program);
        QFETCH(bool, filled);
        QFETCH(QString, caption);
        QTemporaryDir folder;
        QVERIFY(testsupport::CopyProgram(program, folder.path()));
        if (filled)
            Fill(folder.path(), true);
        auto p = x_->Start(folder.path() + u'/' + QFileInfo(program).fileName());
        QVERIFY(p->waitForStarted(10000));
        const QString window = x_->WaitForWindow(caption);
        QVERIFY2(!window.isEmpty(), qPrintable(caption));
        QVERIFY2(testsupport::WaitUntilIdle(*p), "the program ended by itself");
        // The hidden main windows stay hidden behind the first one.
        QVERIFY(x_->Window(QStringLiteral("Zorvin")).isEmpty());
        QVERIFY(x_->Window(QStringLiteral("Zorvin: Редактор")).isEmpty());
        p->kill();
        p->waitForFinished();
        QVERIFY(x_->WaitForNoWindow(caption));
    }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "TestPrograms.moc"
