// The real Zorvin program on an X server of the test's own takes its media module from its
// own folder only: a copy whose module is refused or missing loads none from anywhere
// else (the build's program folder among them) and plays no sound.

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

#include "tests/e2e/MediaClips.h"
#include "tests/support/RealRunner.h"
#include "tests/support/XSession.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

namespace {

const QString Module = QStringLiteral(ZORVIN_MEDIA_MODULE_PATH);

// The files named zorvin_media.so that the process has mapped.
QSet<QString> MappedModules(qint64 pid)
{
    QSet<QString> paths;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return paths;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.endsWith("/zorvin_media.so"))
            paths.insert(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
    return paths;
}

}  // namespace

class TestModuleFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::XSession> x_;

private slots:
    void initTestCase()
    {
        if (!testsupport::XSession::Available())
            QSKIP("Xvfb or xdotool is not installed");
        x_ = std::make_unique<testsupport::XSession>();
        QVERIFY2(x_->Start(), "Xvfb did not start");
    }

    // The module is loaded, from the program's folder, only when it passes the check there.
    void moduleOnlyFromTheProgramFolder_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("its own module") << "own";
        QTest::newRow("a module writable by the group") << "group-writable";
        QTest::newRow("no module") << "none";
    }
    void moduleOnlyFromTheProgramFolder()
    {
        QFETCH(QString, module);
        QTemporaryDir folder;
        QVERIFY(testsupport::CopyProgram(QStringLiteral(ZORVIN_EXECUTABLE), folder.path()));
        const QString placed = folder.filePath(QStringLiteral("zorvin_media.so"));
        if (module != QStringLiteral("none")) {
            QVERIFY(QFile::copy(Module, placed));
            const mode_t mode = module == QStringLiteral("own") ? 0755 : 0775;
            QVERIFY(::chmod(QFile::encodeName(placed).constData(), mode) == 0);
        }

        // Three questions, the second with a sound; the others have a text, whose viewer
        // shows that the question is on screen. The runner loads the media module when
        // the second question shows, before it can be answered.
        QTemporaryDir sources;
        const QString sound = sources.filePath(QStringLiteral("tone.wav"));
        QVERIFY2(e2e::MakeSound(sound), "sox could not make the sound");
        teststore::TestData test;
        test.List8 = {"3", "3", "1", "0", "0", "0", "1", "0", ""};
        for (int i = 1; i <= 3; ++i) {
            QString media = sound;
            if (i != 2) {
                media = sources.filePath(QStringLiteral("q%1.txt").arg(i));
                QFile f(media);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("Текст");
            }
            teststore::QuestionRecord q = teststore::NewQuestionDefaults(i);
            q[teststore::FieldText] = QStringLiteral("Вопрос %1").arg(i);
            q[teststore::FieldType] = QStringLiteral("2");
            q[teststore::FieldKey] = QStringLiteral("1");
            q[teststore::FieldMedia] = media;
            test.table.AppendRow(q);
        }
        test.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        QVERIFY(teststore::WriteTestFolder(teststore::TestFolderPath(folder.path(), QStringLiteral("Физика")), test,
                                           QString())
                    .Ok());

        testsupport::RealRunner runner(*x_, folder.path(), QStringLiteral("3"));
        QVERIFY(runner.Launch());
        const QString run = runner.StartRun(QStringLiteral("Иванов"));
        QVERIFY2(!run.isEmpty(), qPrintable(runner.Failure()));
        QVERIFY(runner.Answer(run, 0, 1));
        QVERIFY(runner.Answer(run, 0, 2));
        const QSet<QString> mapped = MappedModules(runner.Process().processId());
        runner.Process().kill();
        runner.Process().waitForFinished();
        QCOMPARE(mapped, module == QStringLiteral("own") ? QSet<QString>{placed} : QSet<QString>{});
    }
};

QTEST_MAIN(TestModuleFolder)
#include "TestModuleFolder.moc"
