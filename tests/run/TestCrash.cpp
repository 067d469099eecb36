// The real Zorvin program on an X server of the test's own (Xvfb), driven with xdotool as
// a testee would: a run with crash protection is killed after some answers, the program
// is started again in the same folder, the run is restored and finished.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "run/core/RecoveryFile.h"
#include "run/core/RunResult.h"
#include "run/core/Shuffle.h"
#include "tests/support/RealRunner.h"
#include "tests/support/XSession.h"
#include "teststore/Cp1251.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

class TestCrash : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::XSession> x_;

private slots:
    void initTestCase()
    {
        if (!testsupport::XSession::Available() || !testsupport::XSession::CanGrab())
            QSKIP("Xvfb, xdotool or ImageMagick's import is not installed");
        x_ = std::make_unique<testsupport::XSession>();
        QVERIFY2(x_->Start(), "Xvfb did not start");
    }

    void killedRunIsRestoredAndFinished()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString programFolder = folder.path();
        QVERIFY(QFile::copy(QStringLiteral(ZORVIN_EXECUTABLE), programFolder + QStringLiteral("/Zorvin")));

        // Five shuffled questions with a time limit; question i has its right variant
        // i mod 3 + 1, i points and a text attachment, whose viewer shows that the
        // question is on screen.
        QTemporaryDir sources;
        teststore::TestData test;
        test.List8 = {"5", "3", "1", "1", "600", "0", "1", "0", ""};
        for (int i = 1; i <= 5; ++i) {
            const QString source = sources.filePath(QStringLiteral("q%1.txt").arg(i));
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("Текст %1").arg(i).toUtf8());
            f.close();
            teststore::QuestionRecord q = teststore::NewQuestionDefaults(i);
            q[teststore::FieldText] = QStringLiteral("Вопрос %1").arg(i);
            q[teststore::FieldType] = QStringLiteral("2");
            q[teststore::FieldKey] = QString::number(i % 3 + 1);
            q[teststore::FieldPoints] = QString::number(i);
            q[teststore::FieldMedia] = source;
            test.table.AppendRow(q);
        }
        test.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        QVERIFY(teststore::WriteTestFolder(teststore::TestFolderPath(programFolder, QStringLiteral("Физика")), test,
                                           QString())
                    .Ok());

        testsupport::RealRunner runner(*x_, programFolder, QStringLiteral("3"));
        const auto saved = [&] { return runner.Saved(); };
        const auto answer = [&](const QString& window, int variant, int answeredAfter) {
            return runner.Answer(window, variant, answeredAfter);
        };

        // ---- The first program run -------------------------------------------------------
        QVERIFY(runner.Launch());
        const QString run1 = runner.StartRun(QStringLiteral("Иванов"));
        QVERIFY2(!run1.isEmpty(), qPrintable(runner.Failure()));

        // The first answer marks variant 1 whatever the question; the recovery file then
        // tells the order, and the rest are answered right or wrong on purpose.
        QVERIFY(answer(run1, 0, 1));
        const QStringList afterFirst = saved();
        QCOMPARE(afterFirst.size(), 11);
        QCOMPARE(afterFirst[0], QStringLiteral("Физика"));
        QCOMPARE(afterFirst[1], QStringLiteral("Иванов"));
        const QStringList record = afterFirst.mid(6);
        QVERIFY(run::ShuffleRecordFits(record, 5));
        std::vector<int> moves;
        for (const QString& item : record)
            moves.push_back(item.toInt());
        const std::vector<int> order = run::MoveRowsToEnd(5, moves);  // original row of each run row
        const auto key = [&](int row) { return (order[std::size_t(row)] + 1) % 3 + 1; };
        const auto points = [&](int row) { return order[std::size_t(row)] + 1; };
        const auto rightVariant = [&](int row) { return key(row) - 1; };
        const auto wrongVariant = [&](int row) { return key(row) % 3; };

        int expected = key(0) == 1 ? points(0) : 0;
        QCOMPARE(afterFirst[3], QString::number(expected));
        QVERIFY(answer(run1, wrongVariant(1), 2));
        // The countdown moves on before the last answer of this run.
        QVERIFY2(runner.WaitForCountdownTick(run1), "the countdown did not move");
        QVERIFY(answer(run1, rightVariant(2), 3));
        expected += points(2);
        const QStringList beforeCrash = saved();
        QCOMPARE(beforeCrash[3], QString::number(expected));
        QCOMPARE(beforeCrash[4], QStringLiteral("3"));
        QCOMPARE(beforeCrash.mid(6), record);
        const int remaining = beforeCrash[5].toInt();
        QVERIFY2(remaining > 0 && remaining < 600, qPrintable(beforeCrash[5]));

        runner.Process().kill();
        QVERIFY(runner.Process().waitForFinished(10000));
        QCOMPARE(runner.Process().exitStatus(), QProcess::CrashExit);
        QVERIFY(x_->Window(QStringLiteral("Zorvin")).isEmpty());
        QCOMPARE(saved(), beforeCrash);

        // ---- The second program run: the offer, the restore, the end ---------------------
        QElapsedTimer restartClock;
        restartClock.start();
        QVERIFY(runner.Launch());
        QVERIFY2(!x_->WaitForWindow(QStringLiteral("Восстановление тестирования")).isEmpty(),
                 "the restore offer did not open");
        QVERIFY(x_->Window(QStringLiteral("Выбор теста.")).isEmpty());
        QVERIFY(x_->Window(QStringLiteral("Zorvin")).isEmpty());
        const QString run2 = runner.Restore();
        QVERIFY2(!run2.isEmpty(), qPrintable(runner.Failure()));
        QVERIFY(x_->Window(QStringLiteral("Восстановление тестирования")).isEmpty());

        QVERIFY(answer(run2, rightVariant(3), 4));
        expected += points(3);
        const QStringList afterRestore = saved();
        QCOMPARE(afterRestore[1], QStringLiteral("Иванов"));
        QCOMPARE(afterRestore[3], QString::number(expected));
        QCOMPARE(afterRestore.mid(6), record);
        // The countdown goes on from the saved seconds, not from the test's limit.
        const int left = afterRestore[5].toInt();
        QVERIFY2(left <= remaining && left >= remaining - restartClock.elapsed() / 1000 - 2,
                 qPrintable(QStringLiteral("%1 after %2").arg(left).arg(remaining)));

        QVERIFY(answer(run2, wrongVariant(4), 5));
        const QString result = x_->WaitForWindow(QStringLiteral("Оценка."));
        QVERIFY2(!result.isEmpty(), "the result screen did not open");
        QVERIFY(x_->Window(QStringLiteral("Zorvin")).isEmpty());
        QCOMPARE(saved().value(3), QString::number(expected));

        runner.Exit(result);
        QVERIFY(runner.Process().waitForFinished(30000));
        QCOMPARE(runner.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(runner.Process().exitCode(), 0);
        QVERIFY(!run::RecoveryFileExists(programFolder));

        QFile journal(programFolder + QStringLiteral("/log.log"));
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QStringList lines = teststore::FromCp1251(journal.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("Пользователь Иванов начал тестирование"));
        QCOMPARE(lines.value(3), QStringLiteral("Пользователь восстановил тестирование Иванов"));
        QCOMPARE(lines.value(6), QStringLiteral("Физика"));
        QCOMPARE(lines.value(7), QStringLiteral("Иванов"));
        QCOMPARE(lines.value(8), QStringLiteral("Набрано баллов %1 из 15, успешность %2%.")
                                     .arg(expected)
                                     .arg(run::SuccessPercentage(expected, 15)));
        QVERIFY(lines.value(10).startsWith(QStringLiteral("Время прохождения теста: ")));
        QCOMPARE(lines.value(12), QString(42, u'-'));
    }
};

QTEST_MAIN(TestCrash)
#include "TestCrash.moc"
