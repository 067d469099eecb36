// The second road: the real Zorvin program on an X server of the test's own, driven as a
// testee would. A shuffled, timed psychological test with crash protection is killed in
// the middle of the run, started again, restored and finished; the result screen shows
// the conclusion of the range that holds the result, and the journal, the recovery file,
// the question order and the countdown tell the rest.

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "run/core/RecoveryFile.h"
#include "run/core/RunResult.h"
#include "run/core/Shuffle.h"
#include "tests/support/Pictures.h"
#include "tests/support/RealRunner.h"
#include "tests/support/XSession.h"
#include "teststore/Cp1251.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

namespace {

constexpr int Questions = 6;

// Conclusions that look different on the result screen: one short line, a paragraph and
// a long text that fills the whole result label.
const QString LowConclusion = QStringLiteral("Итог А.");
const QString MiddleConclusion = QStringLiteral("Итог Б. Ваше внимание мягкое и ясное. ").repeated(6);
const QString HighConclusion = QStringLiteral("Итог В. Ваше внимание мягкое и ясное. ").repeated(30);

// True when the part of the picture holds more than one colour (something is drawn there).
bool HoldsInk(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return true;
    return false;
}

}  // namespace

class TestInterrupted : public QObject {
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

    void psychologicalRunKilledRestoredAndFinished()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString programFolder = folder.path();
        QVERIFY(testsupport::CopyProgram(QStringLiteral(ZORVIN_EXECUTABLE), programFolder));

        // Six shuffled questions, three variants, ten minutes, the plain look. On question
        // i only variant 2 counts, with i points (21 at most); each question has a text,
        // whose viewer shows that the question is on screen.
        QTemporaryDir sources;
        teststore::TestData test;
        test.List8 = {"6", "3", "1", "1", "600", "0", "1", "0", "psy"};
        for (int i = 1; i <= Questions; ++i) {
            const QString source = sources.filePath(QStringLiteral("q%1.txt").arg(i));
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("Текст %1").arg(i).toUtf8());
            f.close();
            teststore::QuestionRecord q = teststore::NewQuestionDefaults(i);
            q[teststore::FieldType] = QStringLiteral("4");
            q[teststore::FieldKey] = QStringLiteral("0~%1~0~0~0~0~").arg(i);
            q[teststore::FieldPoints] = QString::number(i);
            q[teststore::FieldMedia] = source;
            test.table.AppendRow(q);
        }
        test.lstTst = {"0", "0-=-33-=-" + LowConclusion, "34-=-66-=-" + MiddleConclusion,
                       "67-=-100-=-" + HighConclusion};
        QImage back(64, 48, QImage::Format_RGB32);
        back.fill(QColor(0xE8, 0xF0, 0xFF));
        const QString background = sources.filePath(QStringLiteral("back.bmp"));
        QVERIFY(testsupport::SavePicture(back, background, "BMP"));
        QVERIFY(teststore::WriteTestFolder(teststore::TestFolderPath(programFolder, QStringLiteral("Темперамент")),
                                           test, background)
                    .Ok());

        testsupport::RealRunner runner(*x_, programFolder, QStringLiteral("3"));
        const auto saved = [&] { return runner.Saved(); };
        const auto answer = [&](const QString& window, int variant, int answeredAfter) {
            return runner.Answer(window, variant, answeredAfter);
        };

        // ---- The first program run ---------------------------------------------------------
        QVERIFY(runner.Launch());
        const QString run1 = runner.StartRun(QStringLiteral("Сидоров"));
        QVERIFY2(!run1.isEmpty(), qPrintable(runner.Failure()));
        QVERIFY(!run::RecoveryFileExists(programFolder));

        // The first answer takes variant 2 whatever the question; the recovery file then
        // tells the order, and each later question is answered for its points while the
        // sum stays at most 11 (it ends between 8 and 11 of 21: 38% to 52%).
        QVERIFY(answer(run1, 1, 1));
        const QStringList afterFirst = saved();
        QCOMPARE(afterFirst.size(), 6 + Questions);
        QCOMPARE(afterFirst[0], QStringLiteral("Темперамент"));
        QCOMPARE(afterFirst[1], QStringLiteral("Сидоров"));
        const QStringList record = afterFirst.mid(6);
        QVERIFY(run::ShuffleRecordFits(record, Questions));
        std::vector<int> moves;
        for (const QString& item : record)
            moves.push_back(item.toInt());
        const std::vector<int> order = run::MoveRowsToEnd(Questions, moves);  // original row of each run row
        const auto points = [&](int row) { return order[std::size_t(row)] + 1; };
        int expected = points(0);
        QCOMPARE(afterFirst[3], QString::number(expected));
        // The next answer for the run row: variant 2 (its points) or variant 1 (none).
        const auto next = [&](int row) {
            const bool take = expected + points(row) <= 11;
            if (take)
                expected += points(row);
            return take ? 1 : 0;
        };

        QVERIFY(answer(run1, next(1), 2));
        QCOMPARE(saved().value(3), QString::number(expected));
        // The countdown moves on before the last answer of this run.
        QVERIFY2(runner.WaitForCountdownTick(run1), "the countdown did not move");
        QVERIFY(answer(run1, next(2), 3));
        const QStringList beforeCrash = saved();
        QCOMPARE(beforeCrash[3], QString::number(expected));
        QCOMPARE(beforeCrash.mid(6), record);
        const int remaining = beforeCrash[5].toInt();
        QVERIFY2(remaining > 0 && remaining < 600, qPrintable(beforeCrash[5]));

        runner.Process().kill();  // SIGKILL: no handler of the program runs
        QVERIFY(runner.Process().waitForFinished(10000));
        QCOMPARE(runner.Process().exitStatus(), QProcess::CrashExit);
        QVERIFY(x_->WaitForNoWindow(QStringLiteral("Zorvin")));
        QCOMPARE(saved(), beforeCrash);

        // ---- The second program run: the offer, the restore, the end ---------------------
        QElapsedTimer restartClock;
        restartClock.start();
        QVERIFY(runner.Launch());
        QVERIFY2(!x_->WaitForWindow(QStringLiteral("Восстановление тестирования")).isEmpty(),
                 "the restore offer did not open");
        QVERIFY(x_->Window(QStringLiteral("Выбор теста.")).isEmpty());
        const QString run2 = runner.Restore();
        QVERIFY2(!run2.isEmpty(), qPrintable(runner.Failure()));
        QVERIFY(x_->Window(QStringLiteral("Восстановление тестирования")).isEmpty());

        // The same order: each answer scores the points of the question the record put there.
        QVERIFY(answer(run2, next(3), 4));
        const QStringList afterRestore = saved();
        QCOMPARE(afterRestore[0], QStringLiteral("Темперамент"));
        QCOMPARE(afterRestore[1], QStringLiteral("Сидоров"));
        QCOMPARE(afterRestore[3], QString::number(expected));
        QCOMPARE(afterRestore.mid(6), record);
        // The countdown goes on from the saved seconds, not from the test's limit.
        const int left = afterRestore[5].toInt();
        QVERIFY2(left <= remaining && left >= remaining - restartClock.elapsed() / 1000 - 2,
                 qPrintable(QStringLiteral("%1 after %2").arg(left).arg(remaining)));
        QVERIFY(answer(run2, next(4), 5));
        QCOMPARE(saved().value(3), QString::number(expected));

        // The last answer ends the run on the result screen.
        const int last = next(5);
        QVERIFY2(expected >= 8 && expected <= 11, qPrintable(QString::number(expected)));
        runner.MarkAndAnswer(run2, last);
        const QString result = x_->WaitForWindow(QStringLiteral("Оценка."));
        QVERIFY2(!result.isEmpty(), "the result screen did not open");
        QVERIFY(x_->Window(QStringLiteral("Zorvin")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(saved().value(3), QString::number(expected), 30000);
        QCOMPARE(saved().mid(6), record);

        // The score the program kept picks the middle range's conclusion, a paragraph (the
        // windows' own tests show that the label shows the conclusion it is given), and the
        // result label on screen is drawn.
        QCOMPARE(run::ConclusionFor(test.lstTst, run::SuccessPercentage(expected, 21)),
                 std::optional<QString>(MiddleConclusion));
        QVERIFY(QTest::qWaitFor([&] { return HoldsInk(x_->Grab(result).copy(runner.Places().result)); }, 30000));

        runner.Exit(result);  // "ВЫХОД"
        QVERIFY(runner.Process().waitForFinished(30000));
        QCOMPARE(runner.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(runner.Process().exitCode(), 0);
        QVERIFY(!run::RecoveryFileExists(programFolder));

        // The run start and the restore; a psychological test leaves no result record.
        QFile journal(programFolder + QStringLiteral("/log.log"));
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QStringList journalLines = teststore::FromCp1251(journal.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(journalLines.size(), 7);
        QCOMPARE(journalLines[0], QStringLiteral("Пользователь Сидоров начал тестирование"));
        QVERIFY(journalLines[1].startsWith(QStringLiteral("Дата ")));
        QCOMPARE(journalLines[2], QString(42, u'-'));
        QCOMPARE(journalLines[3], QStringLiteral("Пользователь восстановил тестирование Сидоров"));
        QVERIFY(journalLines[4].startsWith(QStringLiteral("Дата ")));
        QCOMPARE(journalLines[5], QString(42, u'-'));
        QCOMPARE(journalLines[6], QString());
    }
};

QTEST_MAIN(TestInterrupted)
#include "TestInterrupted.moc"
