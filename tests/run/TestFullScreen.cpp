// The real Zorvin program on a bare X server of the test's own (Xvfb, no window manager,
// as in a kiosk): the run window covers the whole screen, although nobody maximises it
// and the screen is larger than the window's design size.

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "tests/support/RealRunner.h"
#include "tests/support/XSession.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

class TestFullScreen : public QObject {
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

    void runWindowFillsTheScreenWithoutWindowManager()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString programFolder = folder.path();
        QVERIFY(testsupport::CopyProgram(QStringLiteral(ZORVIN_EXECUTABLE), programFolder));
        // The question's text attachment tells the driver that the question is on screen.
        QTemporaryDir sources;
        const QString text = sources.filePath(QStringLiteral("q1.txt"));
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Текст");
        }
        teststore::TestData test;
        test.List8 = {"1", "3", "0", "0", "0", "0", "1", "0", ""};
        teststore::QuestionRecord q = teststore::NewQuestionDefaults(1);
        q[teststore::FieldText] = QStringLiteral("Вопрос");
        q[teststore::FieldType] = QStringLiteral("2");
        q[teststore::FieldKey] = QStringLiteral("1");
        q[teststore::FieldMedia] = text;
        test.table.AppendRow(q);
        test.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        QVERIFY(teststore::WriteTestFolder(teststore::TestFolderPath(programFolder, QStringLiteral("Физика")), test,
                                           QString())
                    .Ok());

        const QString screen = x_->Xdo({QStringLiteral("getdisplaygeometry")});
        QVERIFY2(!screen.isEmpty(), "no screen size");
        // The server's screen is larger than the design size of 1024 x 768.
        QVERIFY2(screen != QStringLiteral("1024 768"), qPrintable(screen));

        testsupport::RealRunner runner(*x_, programFolder, QStringLiteral("3"));
        QVERIFY(runner.Launch());
        const QString run = runner.StartRun(QStringLiteral("Иванов"));
        QVERIFY2(!run.isEmpty(), qPrintable(runner.Failure()));

        // "X Y WIDTH HEIGHT" of the window, as the X server has it.
        const auto geometry = [&] {
            QMap<QString, QString> values;
            for (const QString& line :
                 x_->Xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), run}).split(u'\n'))
                values[line.section(u'=', 0, 0)] = line.section(u'=', 1);
            return QStringList{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]}.join(u' ');
        };
        const QString whole = QStringLiteral("0 0 ") + screen;
        QTRY_COMPARE_WITH_TIMEOUT(geometry(), whole, 30000);

        runner.Process().kill();
        runner.Process().waitForFinished();
    }
};

QTEST_MAIN(TestFullScreen)
#include "TestFullScreen.moc"
