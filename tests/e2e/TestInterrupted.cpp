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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "forms/Twips.h"
#include "run/RecoveryFile.h"
#include "run/RunLogic.h"
#include "teststore/Cp1251.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"
#include "tests/support/Pictures.h"
#include "tests/support/XSession.h"

namespace {

// The tops of the three variant rows and the plain answer button of a test with three
// variants, in twips (the run window's layout).
constexpr int VariantTops[3] = {4095, 4560, 5040};
constexpr int AnswerLeft = 180, AnswerTop = 5430;
constexpr int Questions = 6;

// Conclusions that look different on the result screen: one short line, a paragraph of
// four to seven lines and a long text that fills the whole result label (the score text
// shown when no range holds the result takes one or two). The words have no letters that
// reach below the line, so the lines of a paragraph stay apart on screen.
const QString LowConclusion = QStringLiteral("Итог А.");
const QString MiddleConclusion = QStringLiteral("Итог Б. Ваше внимание мягкое и ясное. ").repeated(6);
const QString HighConclusion = QStringLiteral("Итог В. Ваше внимание мягкое и ясное. ").repeated(30);

// The result label of the result screen, in twips.
constexpr int ResultLeft = 60, ResultTop = 1980, ResultWidth = 6255, ResultHeight = 1815;

// The number of text lines drawn inside a rectangle of a window's picture: runs of pixel
// rows that hold dark pixels.
int TextLines(const QImage& picture, const QRect& area)
{
    int lines = 0;
    bool inLine = false;
    for (int y = area.top(); y <= area.bottom() && y < picture.height(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && x < picture.width() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < 110;
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

}  // namespace

class TestInterrupted : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::XSession> x_;
    QString import_;

    // What the window shows now, as the X server has it.
    QImage Grab(const QString& window) const
    {
        QProcess p;
        p.setProcessEnvironment(x_->Environment());
        p.start(import_, {QStringLiteral("-window"), window, QStringLiteral("png:-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QImage();
        return QImage::fromData(p.readAllStandardOutput(), "PNG");
    }

private slots:
    void initTestCase()
    {
        import_ = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (!testsupport::XSession::Available() || import_.isEmpty())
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

        const auto saved = [&] {
            QStringList lines;
            run::ReadRecoveryFile(programFolder, lines);
            return lines;
        };
        // Marks a variant (0-based) of the question on screen and answers; the answer is
        // through once the recovery file counts it.
        const auto answer = [&](const QString& window, int variant, int answeredAfter) {
            x_->Click(window, 120, VariantTops[variant], 30);
            x_->Click(window, AnswerLeft, AnswerTop, 40, 12);
            return QTest::qWaitFor([&] { return saved().value(4) == QString::number(answeredAfter); }, 30000);
        };

        // ---- The first program run ---------------------------------------------------------
        std::unique_ptr<QProcess> zorvin = x_->Start(programFolder + QStringLiteral("/Zorvin"));
        QVERIFY(zorvin->waitForStarted(10000));
        const QString choice = x_->WaitForWindow(QStringLiteral("Выбор теста."));
        QVERIFY2(!choice.isEmpty(), "the test choice did not open");
        x_->Click(choice, 60, 720);
        x_->Type(QStringLiteral("Сидоров"));
        x_->Click(choice, 70, 1860);
        QElapsedTimer runClock;
        runClock.start();
        const QString run1 = x_->WaitForWindow(QStringLiteral("Zorvin"));
        QVERIFY2(!run1.isEmpty(), "the run window did not open");
        QVERIFY2(!x_->WaitForWindow(QStringLiteral("Прикрепленный текст")).isEmpty(), "the first question did not show");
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
        // Some seconds of the countdown go by before the last answer of this run.
        QVERIFY(QTest::qWaitFor([&] { return runClock.elapsed() >= 3000; }, 10000));
        QVERIFY(answer(run1, next(2), 3));
        const QStringList beforeCrash = saved();
        QCOMPARE(beforeCrash[3], QString::number(expected));
        QCOMPARE(beforeCrash.mid(6), record);
        const int remaining = beforeCrash[5].toInt();
        QVERIFY2(remaining > 0 && remaining < 600, qPrintable(beforeCrash[5]));

        zorvin->kill();  // SIGKILL: no handler of the program runs
        QVERIFY(zorvin->waitForFinished(10000));
        QCOMPARE(zorvin->exitStatus(), QProcess::CrashExit);
        QVERIFY(x_->WaitForNoWindow(QStringLiteral("Zorvin")));
        QCOMPARE(saved(), beforeCrash);

        // ---- The second program run: the offer, the restore, the end ---------------------
        QElapsedTimer restartClock;
        restartClock.start();
        zorvin = x_->Start(programFolder + QStringLiteral("/Zorvin"));
        QVERIFY(zorvin->waitForStarted(10000));
        const QString offer = x_->WaitForWindow(QStringLiteral("Восстановление тестирования"));
        QVERIFY2(!offer.isEmpty(), "the restore offer did not open");
        QVERIFY(x_->Window(QStringLiteral("Выбор теста.")).isEmpty());
        x_->Click(offer, 2520, 2100, 80);  // "Восстановить"
        const QString run2 = x_->WaitForWindow(QStringLiteral("Zorvin"));
        QVERIFY2(!run2.isEmpty(), "the restored run did not open");
        QVERIFY2(!x_->WaitForWindow(QStringLiteral("Прикрепленный текст")).isEmpty(), "the restored question did not show");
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
        x_->Click(run2, 120, VariantTops[last], 30);
        x_->Click(run2, AnswerLeft, AnswerTop, 40, 12);
        const QString result = x_->WaitForWindow(QStringLiteral("Оценка."));
        QVERIFY2(!result.isEmpty(), "the result screen did not open");
        QVERIFY(x_->Window(QStringLiteral("Zorvin")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(saved().value(3), QString::number(expected), 30000);
        QCOMPARE(saved().mid(6), record);

        // The result label shows the middle range's conclusion: a paragraph, neither the
        // one line of the low range or the score text, nor the full label of the high one.
        // (Its top rows are left out: the caption "Результат:" above may reach into them.)
        const QRect label(forms::Px(ResultLeft) + 2, forms::Px(ResultTop) + 3, forms::Px(ResultWidth) - 4,
                          forms::Px(ResultHeight) - 3);
        int lines = -1;
        const bool middle = QTest::qWaitFor(
            [&] {
                lines = TextLines(Grab(result), label);
                return lines >= 4 && lines <= 7;
            },
            30000);
        QVERIFY2(middle, qPrintable(QStringLiteral("the result label shows %1 lines").arg(lines)));

        x_->Click(result, 60, 3840, 200);  // "ВЫХОД"
        QVERIFY(zorvin->waitForFinished(30000));
        QCOMPARE(zorvin->exitStatus(), QProcess::NormalExit);
        QCOMPARE(zorvin->exitCode(), 0);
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

QTEST_GUILESS_MAIN(TestInterrupted)
#include "TestInterrupted.moc"
