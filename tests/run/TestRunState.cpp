/*
 * Checks the state behind a test run by driving it through free functions that load, order,
 * answer, save and finish it, and comparing its fields after each step. A run is built from
 * settings and question rows, put in order by StartRunOrder or by TakeRestoredRun followed by
 * ResumeRunOrder, moved on by TakeAnswer, and read out by RecoveryStateOf, WriteRecoveryFile and
 * ResultOf. The table, the question numbers and the shuffle record have to stay in step, since
 * media paths and resumed runs depend on them. Scripted draws replace chance wherever an order is
 * compared, so the expected orders are exact.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/Clock.h"
#include "run/core/RunState.h"
#include "tests/run/RunCases.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

using namespace run;
using namespace runtest;
using teststore::QuestionRecord;

namespace {

// A state as LoadRunTest leaves it: each row's question number is its row + 1.
RunState Loaded(const QStringList& settings, const QList<QuestionRecord>& questions)
{
    // Builds the state in memory, so a case needs no folder on disk. No order is set yet:
    // forMaxBall and the shuffle record are left for StartRunOrder or ResumeRunOrder to fill.
    RunState state;
    state.List8 = settings;
    for (const QuestionRecord& q : questions)
        state.table.AppendRow(q);
    // The numbers have to be given while the rows are still in file order. A shuffle moves them
    // along with the rows, and afterwards they are the link back to a question's original place.
    for (int row = 0; row < state.table.RowCount(); ++row)
        state.questionNumber.append(row + 1);
    return state;
}

// Rows "A" to "D", each worth its place (1 to 4 points), with an attachment.
RunState Lettered(const QStringList& settings)
{
    // The key of each row is "1", so marks "1" are right and "2" wrong. The different points make
    // a score tell which rows were answered rightly: 8 can be 1 + 3 + 4, and all four give a
    // maximum of 10.
    QList<QuestionRecord> rows;
    int points = 0;
    for (const QString& letter : QStringList{"A", "B", "C", "D"})
        rows.append(Question(letter, "2", "1", QString::number(++points), letter + QStringLiteral(".wav")));
    return Loaded(settings, rows);
}

// Joins the question texts in their present row order. With one letter per question, the whole
// order compares as a single string such as "CADB".
QString Order(const RunState& state)
{
    return state.table.lstQ().join(QString());
}

// The blanks around the second caption are deliberate test input: the recovery state, the recovery
// file and the result are all expected to carry them through untrimmed.
const RunCaptions Names{QStringLiteral("История"), QStringLiteral(" Иванов Пётр "), QStringLiteral("95")};

}  // namespace

// Qt Test runs each private slot as a test and calls a slot with the suffix _data first to supply
// its rows. Each test builds its own RunState, so none relies on another having run before. A
// failed QCOMPARE or QVERIFY leaves the function at once, and the checks after it are not reached.
class TestRunState : public QObject {
    Q_OBJECT

private slots:
    // ---- Loading ----------------------------------------------------------------------

    void loadAndClear()
    {
        QTemporaryDir dir;
        teststore::TestData data;
        data.List8 = Settings({{teststore::QuestionShuffle, "1"}});
        data.table.AppendRow(Question("Один", "2", "1", "1"));
        data.table.AppendRow(Question("Два", "2", "1", "1"));
        data.lstTst = {"1", "91-=-100"};
        const QString folder = teststore::TestFolderPath(dir.path(), QStringLiteral("Тест"));
        QVERIFY(teststore::WriteTestFolder(folder, data, QString()).Ok());

        RunState state;
        // These two values are set before loading, so that the last two checks can show that
        // neither loading, a failed load nor clearing touches them.
        state.ElapsedSeconds = 40;
        state.saveFailed = -1;
        QVERIFY(LoadRunTest(state, folder));
        QCOMPARE(state.List8, data.List8);
        QCOMPARE(state.table, data.table);
        QCOMPARE(state.lstTst, data.lstTst);
        QCOMPARE(state.questionNumber, (QList<int>{1, 2}));

        // A folder that cannot be read leaves nothing of the test before it.
        QVERIFY(!LoadRunTest(state, dir.filePath(QStringLiteral("Нет"))));
        // A failed load has to empty the state as well as return false. Otherwise the rows and
        // numbers of the earlier test could be run under the new name.
        QVERIFY(state.List8.isEmpty() && state.table.IsEmpty() && state.lstTst.isEmpty());
        QVERIFY(state.questionNumber.isEmpty());

        // Clearing puts back what a start or a restore sets, and keeps the program run's
        // own values.
        QVERIFY(LoadRunTest(state, folder));
        // The record fits the two rows: draw 1 takes the second row, draw 0 the one left. A record
        // that does not fit would be refused and leave nothing for the clearing to undo.
        QVERIFY(TakeRestoredRun(state, {"Тест", "Иванов", "5", "1", "0", {"1", "0"}}));
        // Values other than the cleared ones are put in by hand, so that a field the clearing
        // forgets shows up below.
        state.currentQuestion = 1;
        state.score = 5;
        state.forNowQ = state.forMaxBall = QStringLiteral("2");
        ClearLoadedRun(state);
        QVERIFY(state.List8.isEmpty() && state.List8Tag.isEmpty() && state.table.IsEmpty());
        QVERIFY(state.questionNumber.isEmpty() && state.lstTst.isEmpty() && state.lstShuff.isEmpty());
        // QCOMPARE needs both sides to have the same type, hence the casts to the 16-bit type of
        // the fields here and further down.
        QCOMPARE(state.currentQuestion, std::int16_t(0));
        QCOMPARE(state.score, std::int16_t(0));
        // The labels go back to the text "0", not to an empty string.
        for (const QString* label : {&state.forNowQ, &state.forNowBall, &state.forMaxBall})
            QCOMPARE(*label, QStringLiteral("0"));
        QCOMPARE(state.ElapsedSeconds, qint64(40));
        QCOMPARE(state.saveFailed, std::int16_t(-1));
    }

    // ---- Start, restore and resume ----------------------------------------------------

    void startOrder()
    {
        RunState plain = Lettered(Settings());
        // With the shuffle off no draw is asked for, so the script can be empty. The order, the
        // record and the numbers stay as loaded, but the maximum score is still added up.
        StartRunOrder(plain, Scripted({}));
        QCOMPARE(Order(plain), QStringLiteral("ABCD"));
        QVERIFY(plain.lstShuff.isEmpty());
        QCOMPARE(plain.questionNumber, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(plain.forMaxBall, QStringLiteral("10"));

        RunState shuffled = Lettered(Settings({{teststore::QuestionShuffle, "1"}}));
        // Each draw is a position among the rows not yet taken, not a row of the file. From ABCD,
        // 2 takes C; from ABD, 0 takes A; from BD, 1 takes D; the last 0 takes B. The record
        // therefore has one entry per question, the last one being 0.
        StartRunOrder(shuffled, Scripted({2, 0, 1, 0}));
        QCOMPARE(Order(shuffled), QStringLiteral("CADB"));
        QCOMPARE(shuffled.lstShuff, (QStringList{"2", "0", "1", "0"}));
        // Each question keeps its number, and with it its media copy.
        QCOMPARE(shuffled.questionNumber, (QList<int>{3, 1, 4, 2}));
        QCOMPARE(shuffled.forMaxBall, QStringLiteral("10"));
    }

    // A resumed run replays the record into the order the interrupted run had, the
    // question numbers with it, and picks up at the saved row and score.
    void resumeFollowsTheSavedOrder()
    {
        const QStringList settings = Settings({{teststore::QuestionShuffle, "1"}});
        RunState started = Lettered(settings);
        // The draws give BDAC: 1 takes B, 2 takes D out of ACD, then A and C follow.
        StartRunOrder(started, Scripted({1, 2, 0, 0}));

        // The replay needs a freshly loaded table in file order, because the record holds
        // positions and not questions. The same draws applied to BDAC would give DCBA.
        RunState resumed = Lettered(settings);
        // The restore has to come first: it checks the saved values and stores the score and the
        // record, which ResumeRunOrder then reads. The row it returns is counted from 0, so 2 is
        // the third question.
        QCOMPARE(TakeRestoredRun(resumed, {"Тест", "Иванов", "4", "2", "0", started.lstShuff}), std::optional<int>(2));
        QCOMPARE(ResumeRunOrder(resumed, QStringLiteral("2")), RunNext::Question);
        QCOMPARE(Order(resumed), Order(started));
        QCOMPARE(resumed.questionNumber, started.questionNumber);
        QCOMPARE(resumed.lstShuff, started.lstShuff);
        QCOMPARE(resumed.currentQuestion, std::int16_t(2));
        QCOMPARE(resumed.score, std::int16_t(4));
        QCOMPARE(resumed.forNowBall, QStringLiteral("4"));
        QCOMPARE(resumed.forMaxBall, QStringLiteral("10"));

        // Without the shuffle a saved record is kept, but orders nothing.
        RunState plain = Lettered(Settings());
        // Two entries for four rows would not fit a shuffled test. With the shuffle off the
        // record's length is not checked either.
        QVERIFY(TakeRestoredRun(plain, {"Тест", "Иванов", "0", "1", "0", {"3", "0"}}));
        QCOMPARE(ResumeRunOrder(plain, QStringLiteral("1")), RunNext::Question);
        QCOMPARE(Order(plain), QStringLiteral("ABCD"));
        QCOMPARE(plain.lstShuff, (QStringList{"3", "0"}));
    }

    void resumeRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("over");
        QTest::newRow("first") << "0" << 0 << false;
        QTest::newRow("last") << "3" << 3 << false;
        // Saved after the last answer: straight to the result, its points not counted twice.
        QTest::newRow("after the last answer") << "4" << 4 << true;
        // A row past the end is pulled back to the number of rows, here 9 to 4, and a negative or
        // unreadable one becomes 0. TakeRestoredRun is stricter and refuses such a row.
        QTest::newRow("beyond the test") << "9" << 4 << true;
        QTest::newRow("below the test") << "-2" << 0 << false;
        QTest::newRow("no number") << "x" << 0 << false;
    }

    void resumeRow()
    {
        QFETCH(QString, row);
        QFETCH(int, current);
        QFETCH(bool, over);
        RunState state = Lettered(Settings());
        state.forNowQ = QStringLiteral("keep");
        // The saved score waits in List8Tag as text until ResumeRunOrder turns it into the number.
        // A negative one is valid, since weighted marks can take points away.
        state.List8Tag = QStringLiteral("-3");
        QCOMPARE(ResumeRunOrder(state, row), over ? RunNext::Result : RunNext::Question);
        QCOMPARE(int(state.currentQuestion), current);
        QCOMPARE(state.score, std::int16_t(-3));
        // The label for the answered questions is written here only when the run goes straight to
        // the result; otherwise it keeps its text.
        QCOMPARE(state.forNowQ, over ? QStringLiteral("4") : QStringLiteral("keep"));
    }

    void restoredValuesMustFit_data()
    {
        QTest::addColumn<QString>("shuffle");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<int>("resumeAt");  // -1: refused
        // Draws 3, 2, 0, 0 are the largest possible at the first two steps: four rows allow 0 to
        // 3, the three left allow 0 to 2.
        QTest::newRow("fits") << "1"
                              << "7"
                              << "2" << QStringList{"3", "2", "0", "0"} << 2;
        // The row may equal the number of questions, which means all were answered. Only 5 and
        // above is beyond a test of four.
        QTest::newRow("every question answered") << "0"
                                                 << "7"
                                                 << "4" << QStringList{} << 4;
        QTest::newRow("row beyond the test") << "0"
                                             << "7"
                                             << "5" << QStringList{} << -1;
        QTest::newRow("row no whole number") << "0"
                                             << "7"
                                             << "1.5" << QStringList{} << -1;
        QTest::newRow("score no number") << "0"
                                         << "sieben"
                                         << "1" << QStringList{} << -1;
        // The score is kept in a signed 16-bit field, whose largest value is 32767.
        QTest::newRow("score beyond 16 bits") << "0"
                                              << "40000"
                                              << "1" << QStringList{} << -1;
        // Three entries cannot order four questions, so the record's length must equal the row
        // count when the shuffle is on.
        QTest::newRow("record of another test") << "1"
                                                << "7"
                                                << "1" << QStringList{"3", "2", "0"} << -1;
        // After the first draw three rows are left, at positions 0 to 2, so a second draw of 3
        // names none of them.
        QTest::newRow("record naming a drawn row") << "1"
                                                   << "7"
                                                   << "1" << QStringList{"0", "3", "0", "0"} << -1;
        QTest::newRow("record not read without the shuffle") << "0"
                                                             << "7"
                                                             << "1" << QStringList{"x"} << 1;
    }

    void restoredValuesMustFit()
    {
        QFETCH(QString, shuffle);
        QFETCH(QString, score);
        QFETCH(QString, row);
        QFETCH(QStringList, record);
        QFETCH(int, resumeAt);
        RunState state = Lettered(Settings({{teststore::QuestionShuffle, shuffle}}));
        const std::optional<int> taken = TakeRestoredRun(state, {"Тест", "Иванов", score, row, "0", record});
        // No resume row can be negative, so -1 is free to stand for a refusal.
        QCOMPARE(taken.value_or(-1), resumeAt);
        if (taken) {
            QCOMPARE(state.forNowBall, score);
            QCOMPARE(state.List8Tag, score);
            QCOMPARE(state.lstShuff, record);
        } else {
            // A refusal is all or nothing: even when only the row or the record is bad, the score
            // beside it must not reach the state.
            QCOMPARE(state.forNowBall, QStringLiteral("0"));
            QVERIFY(state.List8Tag.isEmpty() && state.lstShuff.isEmpty());
        }
    }

    // ---- Answering --------------------------------------------------------------------

    void answer_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("wrongRow");
        QTest::newRow("right") << "1"
                               << "13"
                               << "13"
                               << "1" << 7 << false;
        QTest::newRow("wrong, report on") << "1"
                                          << "13"
                                          << "1"
                                          << "1" << 5 << true;
        QTest::newRow("wrong, report off") << "1"
                                           << "13"
                                           << "1"
                                           << "0" << 5 << false;
        // The report setting is compared as text, so "1.0" counts as off. Crash protection, tested
        // further down, is read as a number instead.
        QTest::newRow("report set to no exact 1") << "2"
                                                  << "2"
                                                  << "3"
                                                  << "1.0" << 5 << false;
        // A weighted mark is not recorded as wrong merely because it earns 0. Marking nothing is,
        // as the next row shows.
        QTest::newRow("weighted mark worth nothing is no wrong answer") << "4"
                                                                        << "0~5~0~"
                                                                        << "1"
                                                                        << "1" << 5 << false;
        QTest::newRow("weighted, nothing marked") << "3"
                                                  << "1~-2~0~3~0~0~"
                                                  << ""
                                                  << "1" << 5 << true;
        // Marks 1, 2 and 4 pick the key's first, second and fourth fields: 1 - 2 + 3 = 2, which
        // takes the score from 5 to 7.
        QTest::newRow("weighted adds every mark") << "3"
                                                  << "1~-2~0~3~0~0~"
                                                  << "124"
                                                  << "1" << 7 << false;
        // A typed answer is scored and recorded before, by ScoreTypedAnswer.
        QTest::newRow("typed") << "5"
                               << "0~a~2~"
                               << ""
                               << "1" << 5 << false;
    }

    void answer()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, marks);
        QFETCH(QString, report);
        QFETCH(int, score);
        QFETCH(bool, wrongRow);
        RunState state =
            Loaded(Settings({{teststore::WrongAnswerReport, report}}),
                   {Question("Один", "2", "1", "1"), Question("Два", type, key, "2"), Question("Три", "2", "1", "1")});
        // The middle row leaves a question to come, so the answer cannot end the run. Starting at
        // 5 points shows that scores are added to, not replaced; a right answer to this two-point
        // question gives 7.
        state.currentQuestion = 1;
        state.score = 5;
        QCOMPARE(TakeAnswer(state, MarksOf(marks)), RunNext::Question);
        QCOMPARE(int(state.score), score);
        QCOMPARE(state.forNowBall, QString::number(score));
        QCOMPARE(state.currentQuestion, std::int16_t(2));
        QCOMPARE(state.forNowQ, QStringLiteral("2"));
        // The record must name the row that was answered, 1, although currentQuestion has already
        // moved on to 2.
        QCOMPARE(state.wrongAnswers,
                 wrongRow ? WrongAnswerRecord{WrongAnswerFrom(state.table, 1)} : WrongAnswerRecord{});
        // Only the two weighted types leave their split key in lstWithAns; for the other types it
        // stays empty.
        const bool weighted = type == u"3" || type == u"4";
        QCOMPARE(state.lstWithAns, weighted ? KeyFields(key) : QStringList{});
    }

    // One row on per answer, right or wrong; the last answer ends the run, and the
    // recovery file's line 5 then holds the number of questions.
    void answersRunToTheEnd()
    {
        RunState state = Lettered(Settings());
        QStringList nexts;
        // The second answer is wrong and loses B's 2 points, yet the run moves on by one row just
        // as after a right one.
        for (const QString& marks : QStringList{"1", "2", "1"}) {
            QCOMPARE(TakeAnswer(state, MarksOf(marks)), RunNext::Question);
            nexts.append(state.forNowQ);
        }
        QCOMPARE(nexts, (QStringList{"1", "2", "3"}));
        QCOMPARE(TakeAnswer(state, MarksOf("1")), RunNext::Result);
        QCOMPARE(state.currentQuestion, std::int16_t(4));
        QCOMPARE(state.forNowQ, QStringLiteral("4"));
        QCOMPARE(state.score, std::int16_t(1 + 3 + 4));
        QCOMPARE(state.forNowBall, QStringLiteral("8"));

        // A test without questions ends at its first answer.
        RunState empty = Loaded(Settings(), {});
        // No row is read here, so an empty table must not be indexed. The label shows 0 answered,
        // the number of questions.
        QCOMPARE(TakeAnswer(empty, {}), RunNext::Result);
        QCOMPARE(empty.forNowQ, QStringLiteral("0"));
    }

    void typedAnswer()
    {
        RunState state =
            Loaded(Settings({{teststore::WrongAnswerReport, "1"}}),
                   {Question("Река?", "5", "0~Волга~2~волга~3~", "2"),
                    Question("Город?", "5", "1~Москва~4~Moscow~", "2"), Question("Без ключа", "5", "", "1")});
        // The key's first field is the case flag, and pairs of answer and points follow it. Each
        // question needs its key taken before ScoreTypedAnswer, which compares against these
        // lists.
        TakeTypedAnswerKey(state, 0);
        QCOMPARE(state.lstDeVarTag, QStringLiteral("0"));
        QCOMPARE(state.lstDeVar, (QStringList{"Волга", "волга"}));
        QCOMPARE(state.lstDeBal, (QStringList{"2", "3"}));
        // Both accepted answers match without case: the later one's points, once.
        ScoreTypedAnswer(state, QStringLiteral("ВОЛГА"));
        // The match gives 3, neither the first pair's 2 nor the sum 5.
        QCOMPARE(state.score, std::int16_t(3));
        // For a typed question TakeAnswer only moves on. The call is still needed between two
        // questions, or the next wrong answer would be recorded under the row before.
        QCOMPARE(TakeAnswer(state, {}), RunNext::Question);
        QCOMPARE(state.score, std::int16_t(3));
        QVERIFY(state.wrongAnswers.isEmpty());

        TakeTypedAnswerKey(state, 1);
        QCOMPARE(state.lstDeVarTag, QStringLiteral("1"));
        QCOMPARE(state.lstDeVar, (QStringList{"Москва", "Moscow"}));
        QCOMPARE(state.lstDeBal, QStringList{"4"});
        // With case, and as typed: a blank before it is no match; one row, not two.
        ScoreTypedAnswer(state, QStringLiteral(" Москва"));
        QCOMPARE(TakeAnswer(state, {}), RunNext::Question);
        QCOMPARE(state.score, std::int16_t(3));
        // Both ScoreTypedAnswer and TakeAnswer have now handled this row, and the record must
        // still hold it once.
        QCOMPARE(state.wrongAnswers, WrongAnswerRecord{WrongAnswerFrom(state.table, 1)});

        // A key without "~" leaves the case flag of the question before.
        TakeTypedAnswerKey(state, 2);
        QCOMPARE(state.lstDeVarTag, QStringLiteral("1"));
        QVERIFY(state.lstDeVar.isEmpty() && state.lstDeBal.isEmpty());
        // The report is switched off in the middle of the run, so the unmatched answer below adds
        // nothing and the record stays at its one entry.
        state.List8[teststore::WrongAnswerReport] = QStringLiteral("0");
        ScoreTypedAnswer(state, QStringLiteral("что-то"));
        QCOMPARE(state.wrongAnswers.size(), 1);
    }

    void mediaCopyPath()
    {
        RunState state = Lettered(Settings({{teststore::QuestionShuffle, "1"}}));
        // Both "0" and an empty field mean that a question has no attachment, and the path is then
        // empty.
        state.table.Set(teststore::FieldMedia, 1, QStringLiteral("0"));
        state.table.Set(teststore::FieldMedia, 2, QString());
        const QString folder = QStringLiteral("/школа");
        // The copy's name is the question number with the attachment's extension: row 0 has number
        // 1 and "A.wav", which gives "1.wav".
        QCOMPARE(MediaCopyPath(state, folder, "Тест", 0), QStringLiteral("/школа/Тест/1.wav"));
        QCOMPARE(MediaCopyPath(state, folder, "Тест", 1), QString());
        QCOMPARE(MediaCopyPath(state, folder, "Тест", 2), QString());
        // A test name that climbs out of the folder gives no path, and neither does a row beyond
        // the table.
        QCOMPARE(MediaCopyPath(state, folder, "../Тест", 0), QString());
        QCOMPARE(MediaCopyPath(state, folder, "Тест", 9), QString());

        // Shuffled, a question's copy is the one saved under its number, and a row
        // without an attachment keeps having none.
        StartRunOrder(state, Scripted({0, 2, 0, 0}));
        QCOMPARE(Order(state), QStringLiteral("ADBC"));
        // Row 1 now holds D, the fourth question of the file, so its copy is 4.wav and not 2.wav.
        QCOMPARE(MediaCopyPath(state, folder, "Тест", 1), QStringLiteral("/школа/Тест/4.wav"));
        QCOMPARE(MediaCopyPath(state, folder, "Тест", 2), QString());
    }

    // ---- The recovery file and the result ---------------------------------------------

    void recoveryLines()
    {
        RunState state = Lettered(Settings({{teststore::QuestionShuffle, "1"}}));
        StartRunOrder(state, Scripted({2, 0, 1, 0}));
        // The shuffled order is CADB, so the first answer is to C and earns 3 points.
        TakeAnswer(state, MarksOf("1"));
        const RecoveryState saved = RecoveryStateOf(state, Names, QDate(2024, 3, 14));
        QCOMPARE(saved.testName, Names.testName);
        QCOMPARE(saved.testee, Names.testee);
        // The month comes before the day in this line.
        QCOMPARE(saved.dateLine, QStringLiteral("Дата 03-14-2024."));
        QCOMPARE(saved.score, QStringLiteral("3"));
        QCOMPARE(saved.answered, QStringLiteral("1"));
        QCOMPARE(saved.remaining, QStringLiteral("95"));
        // The whole record is saved, not just the draws still to come, because a resumed run has
        // to rebuild the order from the first row.
        QCOMPARE(saved.shuffle, (QStringList{"2", "0", "1", "0"}));
    }

    void recoveryWrite_data()
    {
        QTest::addColumn<QString>("protection");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("saveFailed");
        QTest::newRow("on") << "1" << true << 0;
        // A decimal comma is accepted, so "1,0" equals 1 and switches the protection on. Any other
        // number, such as 2, leaves it off without marking a failure.
        QTest::newRow("on as a number") << "1,0" << true << 0;
        QTest::newRow("off") << "0" << false << 0;
        QTest::newRow("another number") << "2" << false << 0;
        QTest::newRow("empty counts as a failed write") << "" << false << -1;
    }

    void recoveryWrite()
    {
        QFETCH(QString, protection);
        QFETCH(bool, written);
        QFETCH(int, saveFailed);
        // The clock is not passed to WriteRecoveryFile, yet the date line expected below is its
        // date. It has to exist before the write and outlive it.
        base::ManualClock clock(QDateTime(QDate(2025, 12, 1), QTime(8, 0)));
        QTemporaryDir dir;
        RunState state = Lettered(Settings({{teststore::CrashProtection, protection}}));
        TakeAnswer(state, MarksOf("1"));
        WriteRecoveryFile(state, dir.path(), Names);
        QCOMPARE(int(state.saveFailed), saveFailed);
        QStringList lines;
        QCOMPARE(ReadRecoveryFile(dir.path(), lines), written ? RecoveryRead::Ok : RecoveryRead::Missing);
        // The lines are name, testee, date, score, answered and remaining. No shuffle lines
        // follow, since this run has no record.
        if (written)
            QCOMPARE(lines, (QStringList{"История", " Иванов Пётр ", "Дата 12-01-2025.", "1", "1", "95"}));
    }

    // A write that fails ends the protection for the program run: no later answer tries
    // again, even where it would succeed.
    void failedWriteIsTheLast()
    {
        QTemporaryDir dir;
        RunState state = Lettered(Settings({{teststore::CrashProtection, "1"}}));
        // A directory with the recovery file's name makes the write fail, because a file cannot be
        // opened for writing in its place.
        QVERIFY(QDir(dir.path()).mkdir(RecoveryFileName));
        WriteRecoveryFile(state, dir.path(), Names);
        QCOMPARE(state.saveFailed, std::int16_t(-1));
        QVERIFY(QDir(dir.path()).rmdir(RecoveryFileName));
        WriteRecoveryFile(state, dir.path(), Names);
        // The name is free again, so the only thing holding this second write back is saveFailed
        // at -1.
        QVERIFY(!QFile::exists(RecoveryFilePath(dir.path())));
        QCOMPARE(state.saveFailed, std::int16_t(-1));
    }

    void result_data()
    {
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("bonusText");  // "-": none
        QTest::addColumn<bool>("narrowExit");
        QTest::newRow("plain") << "0"
                               << "0" << false << "Набрано баллов 7 из 9, успешность 77%."
                               << "-" << false;
        // Running out of time changes only the opening words; the points and the percentage are
        // worked out as usual.
        QTest::newRow("time-out") << "0"
                                  << "0" << true << "Вы набрали балов 7 из 9, успешность 77%."
                                  << "-" << false;
        QTest::newRow("bonus on") << "10"
                                  << "0" << false << "Набрано баллов 7 из 9, успешность 77%."
                                  << "Бонус за быстрое прохождение 9 очков." << false;
        QTest::newRow("report on") << "0"
                                   << "1" << false << "Набрано баллов 7 из 9, успешность 77%."
                                   << "-" << true;
    }

    void result()
    {
        QFETCH(QString, bonus);
        QFETCH(QString, report);
        QFETCH(bool, timeOut);
        QFETCH(QString, result);
        QFETCH(QString, bonusText);
        QFETCH(bool, narrowExit);
        RunState state =
            Loaded(Settings({{teststore::FastCompletionBonus, bonus}, {teststore::WrongAnswerReport, report}}), {});
        state.ElapsedSeconds = 125;
        // The result is taken from the label texts: state.score is left alone and the table is
        // empty, yet 7 out of 9 is reported.
        state.forNowBall = QStringLiteral("7");
        state.forMaxBall = QStringLiteral("9");
        const ResultHandover handover = ResultOf(state, Names, timeOut);
        QCOMPARE(handover.testName, Names.testName);
        QCOMPARE(handover.testee, Names.testee);
        QCOMPARE(handover.elapsedSeconds, qint64(125));
        QCOMPARE(handover.result, result);
        // 7 of 9 is 77.7 percent; the fraction is dropped, not rounded up to 78.
        QCOMPARE(handover.percentage, 77);
        QCOMPARE(handover.bonus.value_or(QStringLiteral("-")), bonusText);
        // narrowExit follows the wrong answer report setting and does not depend on a wrong answer
        // having been recorded.
        QCOMPARE(handover.narrowExit, narrowExit);
    }

    // Every question worth nothing: no division by zero.
    void resultOfNothingToScore()
    {
        RunState state = Loaded(Settings(), {Question("Один", "2", "1", "0")});
        // This sets the maximum to "0", the sum of the points. The shuffle is off, so the order
        // does not depend on chance although no draws are scripted.
        StartRunOrder(state);
        TakeAnswer(state, MarksOf("1"));
        const ResultHandover handover = ResultOf(state, Names, false);
        QCOMPARE(handover.percentage, 0);
        QCOMPARE(handover.result, QStringLiteral("Набрано баллов 0 из 0, успешность 0%."));
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestRunState)
#include "TestRunState.moc"
