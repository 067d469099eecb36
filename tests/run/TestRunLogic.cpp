/*
 * Checks the rules behind a test run without any window: wrapping question text, shuffling and
 * replaying question order, scoring answers, and turning scores and settings into results, texts
 * and positions. Slots with a _data partner are table driven: Qt Test calls the partner first,
 * then runs the slot once per row, which fetches its columns by name. Shuffles are checked against
 * fixed draws and against a slow model that moves one row at a time. The random generators made
 * here have fixed seeds, so a failing round comes back on the next run.
 */
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>

#include <numeric>

#include "run/core/QuestionWrap.h"
#include "run/core/RunResult.h"
#include "run/core/RunSettings.h"
#include "run/core/Scoring.h"
#include "run/core/Shuffle.h"
#include "run/core/ViewerPlace.h"
#include "tests/run/RunCases.h"

using namespace run;
using runtest::MarksOf;
using runtest::Scripted;
using teststore::QuestionRecord;
using teststore::QuestionTable;

namespace {

// A table whose rows carry their letter in every field, so a field left behind shows.
QuestionTable Letters(const QString& letters)
{
    // Row B holds B0, B1, B2 and so on, one value per field, which lets Order see a field that
    // stayed behind when its row moved.
    QuestionTable table;
    for (QChar c : letters) {
        QuestionRecord r;
        for (int f = 0; f < teststore::QuestionFieldCount; ++f)
            r[f] = QString(c) + QString::number(f);
        table.AppendRow(r);
    }
    return table;
}

// Reads the letters of the rows from top to bottom, as in "CADB". If a field does not match its
// row's letter, the message returned instead makes the caller's comparison fail and names the row.
QString Order(const QuestionTable& table)
{
    QString out;
    for (int row = 0; row < table.RowCount(); ++row) {
        const QString first = table.Get(0, row).left(1);
        for (int f = 0; f < teststore::QuestionFieldCount; ++f)
            if (table.Get(f, row) != first + QString::number(f))
                return QStringLiteral("row %1 torn apart").arg(row);
        out += first;
    }
    return out;
}

}  // namespace

class TestRunLogic : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a text with the lines expected from it. A line holds up to 41 characters, and
    // blanks and line ends stay on the line they finish.
    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short") << QStringLiteral("Сколько будет 2") << QStringList{QStringLiteral("Сколько будет 2")};
        const QString full(41, u'x');
        QTest::newRow("exactly 41") << full << QStringList{full};
        // Fifty characters with a blank at every fifth: the last blank within the first 41 is at
        // 40, so the lines are 40 and 10 long.
        QTest::newRow("cut after the blank at 40")
            << QString("abcd ").repeated(10) << QStringList{QString("abcd ").repeated(8), QString("abcd ").repeated(2)};
        // A line end at the very end of the text opens one more, empty line, while an empty text
        // gives no line at all.
        QTest::newRow("two lines ended by CR LF")
            << QStringLiteral("abcdefgh\r\nijklmnop\r\n")
            << QStringList{QStringLiteral("abcdefgh\r\n"), QStringLiteral("ijklmnop\r\n"), QString()};
        // The blank is at 40 and the CR at 42. The width limit is met first, so the cut falls
        // after the blank and the CR LF ends the second line.
        QTest::newRow("CR beyond the cut")
            << QString(39, u'a') + QStringLiteral(" b\r\ncdef")
            << QStringList{QString(39, u'a') + u' ', QStringLiteral("b\r\n"), QStringLiteral("cdef")};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("word longer than a line is cut at 41")
            << QString(50, u'w') << QStringList{QString(41, u'w'), QString(9, u'w')};
        // The blank itself may fill the last column: 40 letters and the blank make a line of
        // exactly 41.
        QTest::newRow("blank in column 41")
            << QString(40, u'a') + QStringLiteral(" bc") << QStringList{QString(40, u'a') + u' ', QStringLiteral("bc")};
        // The short word is cut off at its blank first; only then is the long one split, 45 into
        // 41 and 4.
        QTest::newRow("long word after a short one")
            << QStringLiteral("ab ") + QString(45, u'z')
            << QStringList{QStringLiteral("ab "), QString(41, u'z'), QString(4, u'z')};
    }

    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(WrapQuestionText(text), lines);
    }

    // Whatever the text, the lines give it back and none is wider than the label.
    void wrapKeepsEveryCharacter()
    {
        QRandomGenerator gen(7);
        // The alphabet has blanks, a double blank, and CR and LF as separate characters, so the
        // texts also contain lone or reversed line ends.
        const QString alphabet = QStringLiteral("абв где  ёжз\r\nxyz");
        for (int round = 0; round < 300; ++round) {
            QString text;
            const int n = gen.bounded(200);
            for (int i = 0; i < n; ++i)
                text += alphabet.at(gen.bounded(int(alphabet.size())));
            const QStringList lines = WrapQuestionText(text);
            // Joining with nothing between must restore the text, so wrapping may neither drop a
            // blank nor add a break.
            QCOMPARE(lines.join(QString()), text);
            for (const QString& line : lines)
                QVERIFY2(line.size() <= WrapColumns, qPrintable(line));
        }
    }

    void shuffleAndReplay()
    {
        QuestionTable table = Letters(QStringLiteral("ABCD"));
        QStringList record;
        // A draw is an index into the rows not yet drawn. 2 takes C from ABCD, 0 takes A from ABD,
        // 1 takes D from BD and 0 takes B. The returned order names the old row now at each place.
        const std::vector<int> order = ShuffleQuestions(table, record, Scripted({2, 0, 1, 0}));
        QCOMPARE(Order(table), QStringLiteral("CADB"));
        QCOMPARE(record, (QStringList{"2", "0", "1", "0"}));
        QCOMPARE(order, (std::vector<int>{2, 0, 3, 1}));

        // Replaying moves row k to the end for each item: ABCD, ABDC, BDCA, BCAD, CADB. The drawn
        // rows gather at the end, so after as many moves as rows they stand in drawing order.
        QuestionTable again = Letters(QStringLiteral("ABCD"));
        QCOMPARE(ReplayShuffle(again, record), order);
        QCOMPARE(Order(again), QStringLiteral("CADB"));
        QCOMPARE(record.size(), 4);
    }

    void shuffleEdges()
    {
        QuestionTable one = Letters(QStringLiteral("A"));
        QStringList record;
        // The generator is handed the number of rows left and answers with the highest index
        // allowed, here 0.
        ShuffleQuestions(one, record, [](int r) { return r - 1; });
        QCOMPARE(record, QStringList{"0"});
        QCOMPARE(Order(one), QStringLiteral("A"));

        QuestionTable none;
        // A table without rows adds nothing to the record, which came in holding one item.
        ShuffleQuestions(none, record);
        QCOMPARE(record.size(), 1);
        QCOMPARE(none.RowCount(), 0);

        // A draw out of range is held to the rows not yet drawn.
        QuestionTable three = Letters(QStringLiteral("ABC"));
        QStringList clamped;
        // With 3, 2 and 1 rows left, 99 is held to 2, 1 and 0, so the last row is taken each time.
        // The record keeps the held value, not the 99, or a replay would go wrong.
        ShuffleQuestions(three, clamped, [](int) { return 99; });
        QCOMPARE(clamped, (QStringList{"2", "1", "0"}));
        QCOMPARE(Order(three), QStringLiteral("CBA"));
    }

    // The random shuffle's record is exact: moving its rows one at a time rebuilds the
    // order, also across many 64-row words and with record items of up to five digits.
    void clockShuffleIsReplayed_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one word") << 52;
        QTest::newRow("many words") << 1500;
        QTest::newRow("largest test") << teststore::MaxRows;
    }

    void clockShuffleIsReplayed()
    {
        QFETCH(int, rows);
        QuestionTable table;
        for (int row = 0; row < rows; ++row) {
            QuestionRecord r;
            r[teststore::FieldText] = QString::number(row);
            r[teststore::FieldPoints] = QStringLiteral("p%1").arg(row);
            table.AppendRow(r);
        }
        // Taken before the shuffle, since ShuffleQuestions reorders the table in place and the
        // replay needs the original order.
        const QuestionTable fileOrder = table;
        QStringList record;
        const std::vector<int> order = ShuffleQuestions(table, record);
        QCOMPARE(record.size(), rows);
        std::vector<int> slow(static_cast<std::size_t>(rows));
        // slow is the plain model: it starts as 0, 1, 2 and so on, and each item moves one entry
        // to its end.
        std::iota(slow.begin(), slow.end(), 0);
        for (qsizetype s = 0; s < record.size(); ++s) {
            bool number = false;
            const int k = record.at(s).toInt(&number);
            // After s moves the last s places hold drawn rows, so a valid item must lie below rows
            // - s.
            QVERIFY(number && k >= 0 && k < rows - s);
            // Comparing the text as well rules out other spellings of the same number, such as a
            // leading zero or plus sign.
            QCOMPARE(record.at(s), QString::number(k));
            // Erasing from the front part shifts the rest each time, so the model's cost grows
            // with the square of the rows. The largest table is therefore checked only by the
            // order returned and by the replay.
            if (rows <= 1500) {
                const int row = slow[std::size_t(k)];
                slow.erase(slow.begin() + k);
                slow.push_back(row);
            }
        }
        if (rows <= 1500)
            QCOMPARE(order, slow);
        for (int row = 0; row < rows; ++row) {
            // The two fields filled must both follow the order, or a question would end up with
            // the points of another.
            QCOMPARE(table.Get(teststore::FieldText, row), QString::number(order[std::size_t(row)]));
            QCOMPARE(table.Get(teststore::FieldPoints, row), QStringLiteral("p%1").arg(order[std::size_t(row)]));
        }
        QuestionTable again = fileOrder;
        QCOMPARE(ReplayShuffle(again, record), order);
        QCOMPARE(again, table);
    }

    // The fast moves give exactly what moving one row at a time gives: shuffle records of
    // tables of many 64-row words, and records that do not fit the table (a test changed
    // since the run was interrupted: rows beyond it, more items than rows, no numbers).
    void movesMatchOneAtATime()
    {
        QRandomGenerator gen(11);
        for (int round = 0; round < 120; ++round) {
            // The first 60 rounds use tables of 0 to 11 rows, the others 60 to 699, enough to
            // cross from one word of 64 rows into the next.
            const int rows = round < 60 ? gen.bounded(12) : gen.bounded(60, 700);
            // Even rounds build a proper shuffle record. Odd ones draw from -2 to rows + 2 and may
            // have up to 19 items more than there are rows.
            const bool fits = round % 2 == 0;
            std::vector<int> slow(static_cast<std::size_t>(rows));
            std::iota(slow.begin(), slow.end(), 0);
            QStringList record;
            const int count = fits ? rows : gen.bounded(rows + 20);
            for (int i = 0; i < count; ++i) {
                const int k = fits ? gen.bounded(rows - i) : gen.bounded(-2, rows + 3);
                record.append(QString::number(k));
                // An item outside the table moves nothing. In odd rounds an item may also hit a
                // row that was moved before, which simply moves again.
                if (k >= 0 && k < rows) {
                    const int row = slow[std::size_t(k)];
                    slow.erase(slow.begin() + k);
                    slow.push_back(row);
                }
            }
            record.append(QStringLiteral("x"));  // no number: moves nothing
            QuestionTable table;
            for (int row = 0; row < rows; ++row) {
                QuestionRecord r;
                for (int f = 0; f < teststore::QuestionFieldCount; ++f)
                    r[f] = QStringLiteral("%1/%2").arg(row).arg(f);
                table.AppendRow(r);
            }
            // Compares the order returned, while the loop below compares the table itself, field
            // by field.
            QCOMPARE(ReplayShuffle(table, record), slow);
            for (int row = 0; row < rows; ++row)
                for (int f = 0; f < teststore::QuestionFieldCount; ++f)
                    QCOMPARE(table.Get(f, row), QStringLiteral("%1/%2").arg(slow[std::size_t(row)]).arg(f));
        }
    }

    void reorderRefusesWhatIsNoPermutation()
    {
        QuestionTable table = Letters(QStringLiteral("ABC"));
        // Three rows need three different indexes from 0 to 2: the first list is too short, the
        // second repeats 1 and the third goes beyond the table. After a refusal the rows must
        // stand as before.
        QVERIFY(!table.Reorder({0, 1}));
        QVERIFY(!table.Reorder({0, 1, 1}));
        QVERIFY(!table.Reorder({0, 1, 3}));
        QCOMPARE(Order(table), QStringLiteral("ABC"));
        // A table shared with a copy: the copy keeps its order.
        const QuestionTable copy = table;
        // Each entry names the old row for that place, so 2, 0, 1 turns ABC into CAB.
        QVERIFY(table.Reorder({2, 0, 1}));
        QCOMPARE(Order(table), QStringLiteral("CAB"));
        QCOMPARE(Order(copy), QStringLiteral("ABC"));
    }

    void scoreMarks_data()
    {
        // marks lists the numbers of the marked variants, start is the score before the question
        // and score the one after it. answered is separate from the points: it can be true
        // although the score does not rise.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("answered");
        QTest::newRow("multiple right") << "1"
                                        << "135"
                                        << "2"
                                        << "135" << 0 << 2 << true;
        // Type 1 is all or nothing: one variant missing or one too many earns no points.
        QTest::newRow("multiple too few") << "1"
                                          << "135"
                                          << "2"
                                          << "13" << 0 << 0 << false;
        QTest::newRow("multiple too many") << "1"
                                           << "135"
                                           << "2"
                                           << "1356" << 0 << 0 << false;
        // With an empty key, marking nothing is the right answer and earns the points, 1 + 3 = 4;
        // any mark spoils it.
        QTest::newRow("empty key, nothing marked") << "1"
                                                   << ""
                                                   << "3"
                                                   << "" << 1 << 4 << true;
        QTest::newRow("empty key, one marked") << "1"
                                               << ""
                                               << "3"
                                               << "4" << 1 << 1 << false;
        QTest::newRow("single right") << "2"
                                      << "2"
                                      << "1"
                                      << "2" << 5 << 6 << true;
        QTest::newRow("single wrong") << "2"
                                      << "2"
                                      << "1"
                                      << "3" << 5 << 5 << false;
        // A half goes to the even neighbour, so both 2.5 and 1.5 points count as 2.
        QTest::newRow("half to even") << "2"
                                      << "1"
                                      << "2.5"
                                      << "1" << 0 << 2 << true;
        QTest::newRow("half up to even") << "2"
                                         << "1"
                                         << "1.5"
                                         << "1" << 0 << 2 << true;
        // A decimal comma reads like a point: 1,5 is 1.5 and rounds to 2.
        QTest::newRow("comma decimal") << "2"
                                       << "1"
                                       << "1,5"
                                       << "1" << 0 << 2 << true;
        // Points that are no number count as 0, yet the right choice still counts as answered.
        QTest::newRow("points no number") << "2"
                                          << "1"
                                          << "abc"
                                          << "1" << 3 << 3 << true;
        // In a weighted key field n is the weight of variant n. Marks 2 and 4 give -2 + 3 = 1, and
        // the points column plays no part.
        QTest::newRow("weighted sum") << "3"
                                      << "1~-2~0~3~0~0~"
                                      << "3"
                                      << "24" << 0 << 1 << true;
        QTest::newRow("weighted negative") << "3"
                                           << "1~-2~0~3~0~0~"
                                           << "3"
                                           << "2" << 0 << -2 << true;
        // For weighted types answered only tells whether something was marked, so a mark worth 0
        // or less still counts and an empty answer does not.
        QTest::newRow("weighted nothing marked") << "3"
                                                 << "1~-2~0~3~0~0~"
                                                 << "3"
                                                 << "" << 0 << 0 << false;
        QTest::newRow("single weighted zero") << "4"
                                              << "0~5~0~0~0~0~"
                                              << "5"
                                              << "1" << 0 << 0 << true;
        // Variant 3 has no field in this key and adds 0, so the score stays at 2.
        QTest::newRow("weighted short key") << "4"
                                            << "4~"
                                            << "4"
                                            << "3" << 2 << 2 << true;
        QTest::newRow("weighted field no number") << "3"
                                                  << "x~2~"
                                                  << "2"
                                                  << "12" << 0 << 2 << true;
        // Unknown types, and type 5 with its typed answers, neither score nor count as answered
        // here.
        QTest::newRow("type beyond 5") << "7"
                                       << "1"
                                       << "1"
                                       << "1" << 0 << 0 << false;
        QTest::newRow("type no number") << "a"
                                        << "1~"
                                        << "1"
                                        << "1" << 0 << 0 << false;
        QTest::newRow("typed scores nothing here") << "5"
                                                   << "1~a~1~"
                                                   << "1"
                                                   << "1" << 0 << 0 << false;
        // The score is held to 16 bits instead of wrapping: 32770 becomes 32767, and -32770
        // becomes -32768 below.
        QTest::newRow("saturates high") << "2"
                                        << "1"
                                        << "10"
                                        << "1" << 32760 << 32767 << true;
        QTest::newRow("saturates low") << "2"
                                       << "1"
                                       << "-10"
                                       << "1" << -32760 << -32768 << true;
    }

    void scoreMarks()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, points);
        QFETCH(QString, marks);
        QFETCH(int, start);
        QFETCH(int, score);
        QFETCH(bool, answered);
        const Scored s = ScoreMarks(AnswerTypeOf(type), key, points, MarksOf(marks), std::int16_t(start));
        QCOMPARE(int(s.score), score);
        QCOMPARE(s.answered, answered);
    }

    void typedKey()
    {
        // The key is a case flag followed by pairs of answer and points, each field closed by ~.
        TypedAnswerKey two = ParseTypedAnswerKey(QStringLiteral("0~abc~2~def~1~"));
        QCOMPARE(two.caseFlag, std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(two.answers, (QStringList{"abc", "def"}));
        QCOMPARE(two.points, (QStringList{"2", "1"}));

        TypedAnswerKey noPoints = ParseTypedAnswerKey(QStringLiteral("1~abc~"));
        QCOMPARE(noPoints.answers, QStringList{"abc"});
        QVERIFY(noPoints.points.isEmpty());

        // Without a single ~ no field is closed, so there is not even a flag.
        TypedAnswerKey none = ParseTypedAnswerKey(QStringLiteral("1abc"));
        QVERIFY(!none.caseFlag);
        QVERIFY(none.answers.isEmpty());

        // The unclosed tail yields no points.
        QCOMPARE(ParseTypedAnswerKey(QStringLiteral("1~a~2~tail")).points, QStringList{"2"});
    }

    void typedMatch_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("caseFlag");
        QTest::addColumn<QString>("typed");
        // match is the index of the accepted answer, or -1 if none fits. The index is what links
        // an answer to its points.
        QTest::addColumn<int>("match");
        const QStringList moscow{QStringLiteral("Москва")};
        QTest::newRow("any case, lower") << moscow << "0" << QStringLiteral("москва") << 0;
        QTest::newRow("any case, upper") << moscow << "0" << QStringLiteral("МОСКВА") << 0;
        QTest::newRow("any case, ё") << QStringList{QStringLiteral("ёлка")} << "0" << QStringLiteral("ЁЛКА") << 0;
        QTest::newRow("case matters") << moscow << "1" << QStringLiteral("москва") << -1;
        QTest::newRow("case matters, exact") << moscow << "1" << QStringLiteral("Москва") << 0;
        QTest::newRow("no trimming") << moscow << "0" << QStringLiteral(" Москва") << -1;
        // Ignoring case, the first two answers both match, and the later index 1 is the result.
        QTest::newRow("last match wins") << QStringList{"Да", "да", "нет"} << "0" << QStringLiteral("ДА") << 1;
        // Only flag 1 among these rows makes case matter; x behaves like 0.
        QTest::newRow("flag no number compares any case") << moscow << "x" << QStringLiteral("москва") << 0;
        QTest::newRow("empty typed, empty answer") << QStringList{""} << "1" << QString() << 0;
        QTest::newRow("no answers") << QStringList{} << "0" << QStringLiteral("a") << -1;
    }

    void typedMatch()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, caseFlag);
        QFETCH(QString, typed);
        QFETCH(int, match);
        QCOMPARE(MatchTypedAnswer(answers, caseFlag, typed), match);
    }

    void maximumScore()
    {
        QCOMPARE(int(MaximumScore({"1", "2", "3"})), 6);
        // Rounding happens per question, not on the sum: two times 1.5 gives 4, where the plain
        // sum would be 3.
        QCOMPARE(int(MaximumScore({"1.5", "1.5"})), 4);
        QCOMPARE(int(MaximumScore({"2.5"})), 2);
        // The limit also applies on the way: 40000 is held to 32767 before -100 brings it to
        // 32667.
        QCOMPARE(int(MaximumScore({"20000", "20000", "-100"})), 32667);
        QCOMPARE(int(MaximumScore({"x", "", "4"})), 4);
        QCOMPARE(int(MaximumScore({})), 0);
    }

    void percentage_data()
    {
        QTest::addColumn<int>("got");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("p");
        QTest::newRow("7 of 9") << 7 << 9 << 77;
        QTest::newRow("2 of 3") << 2 << 3 << 66;
        // -33.3 goes down to -34; cutting off the fraction would give -33.
        QTest::newRow("negative floors down") << -1 << 3 << -34;
        // In doubles 0.29 * 100 comes out just below 29 and would floor to 28, so the result has
        // to be exact.
        QTest::newRow("exact where floating is not") << 29 << 100 << 29;
        QTest::newRow("all") << 5 << 5 << 100;
        QTest::newRow("above the maximum") << 6 << 5 << 120;
        // A maximum of 0 gives 0 instead of a division by zero.
        QTest::newRow("maximum 0") << 5 << 0 << 0;
        QTest::newRow("nothing of 0") << 0 << 0 << 0;
        QTest::newRow("negative maximum") << 1 << -3 << -34;
        // The quotient is just above -100 and floors to it. The product with 100 does not fit in
        // 16 bits.
        QTest::newRow("16-bit ends") << 32767 << -32768 << -100;
    }

    void percentage()
    {
        QFETCH(int, got);
        QFETCH(int, max);
        QFETCH(int, p);
        QCOMPARE(SuccessPercentage(got, max), p);
    }

    void bonus_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("text");
        const auto text = [](int b) { return QStringLiteral("Бонус за быстрое прохождение %1 очков.").arg(b); };
        // Setting 0 turns the bonus off and gives no text at all, while 0 seconds left still gives
        // the sentence with 0 points.
        QTest::newRow("off") << "0"
                             << "95" << QString();
        // Remaining seconds divided by the setting, rounded down: 95 / 30 gives 3, and 89 / 30
        // further down gives 2.
        QTest::newRow("30 seconds a point") << "30"
                                            << "95" << text(3);
        QTest::newRow("the test's own seconds") << "10"
                                                << "95" << text(9);
        QTest::newRow("fraction of a second") << "2.5"
                                              << "95" << text(38);
        QTest::newRow("no time limit") << "10"
                                       << "0" << text(0);
        // A setting that is negative or no number gives the same 3 points as a setting of 30.
        QTest::newRow("setting no number") << "abc"
                                           << "95" << text(3);
        QTest::newRow("setting negative") << "-5"
                                          << "95" << text(3);
        QTest::newRow("just below a point") << "30"
                                            << "89" << text(2);
    }

    void bonus()
    {
        QFETCH(QString, setting);
        QFETCH(QString, remaining);
        QFETCH(QString, text);
        QCOMPARE(BonusText(setting, remaining), text);
    }

    void resultText()
    {
        // The flag selects the wording. Score and maximum go in as text, so a minus sign shows up
        // unchanged.
        QCOMPARE(ResultText(false, "7", "9", 77), QStringLiteral("Набрано баллов 7 из 9, успешность 77%."));
        QCOMPARE(ResultText(true, "-2", "9", -23), QStringLiteral("Вы набрали балов -2 из 9, успешность -23%."));
    }

    void knowledgeGrade_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("p");
        QTest::addColumn<QString>("shown");  // o5..o1 as 1/0
        // After a first line that is no band, the bands run from the best grade to the worst, as
        // lower-=-upper with both bounds included.
        const QStringList standard{"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        QTest::newRow("100") << standard << 100.0 << "10000";
        QTest::newRow("91") << standard << 91.0 << "10000";
        QTest::newRow("90") << standard << 90.0 << "01000";
        QTest::newRow("60") << standard << 60.0 << "00100";
        QTest::newRow("16") << standard << 16.0 << "00010";
        QTest::newRow("15") << standard << 15.0 << "00001";
        // Percentages beyond the scale still get a grade: 120 the best one and -10 the worst,
        // although neither lies within a band.
        QTest::newRow("above 100") << standard << 120.0 << "10000";
        QTest::newRow("below 0") << standard << -10.0 << "00001";
        const QStringList gap{"1", "91-=-100", "61-=-85", "31-=-60", "16-=-30", "0-=-15"};
        // 88 lies between 85 and 91, so no grade is shown; where bands overlap, as in the next
        // set, both are.
        QTest::newRow("gap") << gap << 88.0 << "00000";
        const QStringList overlap{"1", "80-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        QTest::newRow("overlap") << overlap << 85.0 << "11000";
        QTest::newRow("three bands only") << QStringList{"1", "91-=-100", "61-=-90", "31-=-60"} << 10.0 << "00000";
        // An unreadable bound disables its band, and 95 fits none of the others.
        QTest::newRow("bound no number") << QStringList{"1", "x-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"}
                                         << 95.0 << "00000";
    }

    void knowledgeGrade()
    {
        QFETCH(QStringList, lines);
        QFETCH(double, p);
        QFETCH(QString, shown);
        const std::array<bool, 5> grade = KnowledgeGrade(lines, p);
        QString got;
        for (bool b : grade)
            got += b ? u'1' : u'0';
        QCOMPARE(got, shown);
    }

    void conclusion()
    {
        const QStringList lines{"0", "0-=-50-=-Спокойный", "40-=-100-=-Тревожный"};
        // 45 lies in both bands, and the later line wins. Bounds are included, so 100 still has a
        // conclusion and 101 has none.
        QCOMPARE(ConclusionFor(lines, 45), std::optional<QString>(QStringLiteral("Тревожный")));
        QCOMPARE(ConclusionFor(lines, 20), std::optional<QString>(QStringLiteral("Спокойный")));
        QCOMPARE(ConclusionFor(lines, 100), std::optional<QString>(QStringLiteral("Тревожный")));
        QVERIFY(!ConclusionFor(lines, 101));
        QVERIFY(!ConclusionFor(QStringList{"0"}, 50));
    }

    void settingsAsRead()
    {
        QCOMPARE(VariantRows("3"), 3);
        QCOMPARE(VariantRows("6"), 6);
        // The count is held between 0 and 6, and text that is no number counts as 6.
        QCOMPARE(VariantRows("9"), 6);
        QCOMPARE(VariantRows("abc"), 6);
        QCOMPARE(VariantRows("-1"), 0);

        const auto tops = [](const QString& n) {
            const AnswerControlTops t = AnswerControlPlace(n);
            return QList<int>{t.image3, t.command1, t.label3};
        };
        // From one count to the next the tops grow by 480, except that command1 grows by 510 from
        // 5 to 6. The values must therefore be looked up per count and not computed from a single
        // step.
        QCOMPARE(tops("2"), (QList<int>{4920, 4950, 5040}));
        QCOMPARE(tops("3"), (QList<int>{5400, 5430, 5520}));
        QCOMPARE(tops("4"), (QList<int>{5880, 5910, 6000}));
        QCOMPARE(tops("5"), (QList<int>{6360, 6390, 6480}));
        QCOMPARE(tops("6"), (QList<int>{6840, 6900, 6960}));
        QCOMPARE(tops("x"), (QList<int>{6840, 6900, 6960}));

        QCOMPARE(CountdownSeconds("185"), std::optional<int>(185));
        QCOMPARE(CountdownSeconds("1"), std::optional<int>(1));
        QCOMPARE(CountdownSeconds("abc"), std::nullopt);
        // No countdown starts without at least one whole second: 00 and 0.4 give nothing, while
        // 60.5 gives 60.
        QCOMPARE(CountdownSeconds("00"), std::nullopt);
        QCOMPARE(CountdownSeconds("-5"), std::nullopt);
        QCOMPARE(CountdownSeconds("0.4"), std::nullopt);
        QCOMPARE(CountdownSeconds("60.5"), std::optional<int>(60));
    }

    void picturePlace()
    {
        // Picture size first, then the area it has to fit. 45 units too large is still tolerated,
        // so the picture keeps its size and left becomes 15360 - 15405 = -45.
        const ViewerPlace own = PicturePlace(15405, 11565, 15360, 11520);
        QCOMPARE(own.left, -45);
        QCOMPARE(own.width, 15405);
        QCOMPARE(own.caption, QStringLiteral("Картинка к вопросу"));
        // 60 units too wide is beyond the tolerance. One side is enough to halve both, and the
        // result sits in the lower right corner, at 7650 and 10020.
        const ViewerPlace half = PicturePlace(15420, 3000, 15360, 11520);
        QCOMPARE(half.width, 7710);
        QCOMPARE(half.height, 1500);
        QCOMPARE(half.left, 15360 - 7710);
        QCOMPARE(half.top, 11520 - 1500);
        QCOMPARE(half.caption, QStringLiteral("Картинка к вопросу (размер уменьшен)"));
        // The height alone can trigger it too: 11580 is halved to 5790.
        QCOMPARE(PicturePlace(300, 11580, 15360, 11520).height, 5790);
    }
};

// Runs on a QCoreApplication without a GUI, so no slot of this class may create a widget.
QTEST_GUILESS_MAIN(TestRunLogic)
#include "TestRunLogic.moc"
