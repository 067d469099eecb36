/*
 * Checks the rules that turn the answer controls into a stored type, key and points, and the
 * parsers that take a key apart again. Plain values go through AnswerControls into
 * BuildStoredAnswer, so no window is opened. The two helpers build the row arrays that serve both
 * as input and as expected results. Typed-answer keys are run in both directions from the same
 * data row, so builder and parser must agree on the format; the last test feeds the parsers
 * damaged keys as well.
 */
#include <QTest>

#include "editor/core/QuestionRules.h"
#include "tests/support/TestClasses.h"

using namespace editor;

Q_DECLARE_METATYPE(editor::RowTexts)
Q_DECLARE_METATYPE(editor::RowFlags)

namespace {

// QStringList::value gives an empty string past the end, so a short list is padded with empty
// texts and entries beyond VariantRows are dropped.
RowTexts Boxes(const QStringList& texts)
{
    RowTexts boxes;
    for (int i = 0; i < VariantRows; ++i)
        boxes[i] = texts.value(i);
    return boxes;
}

// Takes row numbers counted from 1, as the keys write them: Rows({1, 3}) sets flags 0 and 2.
// Nothing here checks the range, so a 0 or a number beyond the last row would index outside the
// flags.
RowFlags Rows(std::initializer_list<int> ticked)
{
    // The empty braces start the flags at false, so rows not named in the list are unticked.
    RowFlags flags{};
    for (int n : ticked)
        flags[n - 1] = true;
    return flags;
}

}  // namespace

// The key and points a store builds, and how the page reads a key back.
class TestQuestionRules : public QObject {
    Q_OBJECT
private slots:
    void weightedPoints_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("largest");
        // The sum is 2 + 3 = 5; adding the -1 as well would give 4.
        QTest::newRow("negative and zero do not count") << QStringList{"2", "-1", "3", "0", "0", "0"} << "5"
                                                        << "3";
        // "5" and "05" tie in value, the later one wins, and its text comes back unnormalised. The
        // sum counts both: 2 + 5 + 5 + 1 = 13.
        QTest::newRow("later of equal values, as typed") << QStringList{"2", "5", "05", "1", "0", "0"} << "13"
                                                         << "05";
        // The two results part here: the sum leaves negatives out and ends at 0, while the largest
        // may itself be negative.
        QTest::newRow("all negative") << QStringList{"-2", "-2", "-2", "-2", "-2", "-2"} << "0"
                                      << "-2";
        // Comma and point both parse, giving 1.5 + 1.5 = 3, written without a fraction. The tie
        // again goes to the later box, so the text with the point is returned.
        QTest::newRow("fractions, either separator") << QStringList{"1,5", "1.5", "0", "0", "0", "0"} << "3"
                                                     << "1.5";
        // Texts that are no numbers count as 0; a winner without a number gives "0".
        QTest::newRow("empty and letters count as 0") << QStringList{"", "abc", "3", "", "", ""} << "3"
                                                      << "3";
        QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "0"
                                   << "0";
        QTest::newRow("letters beat negatives as 0") << QStringList{"-1", "x", "-3", "-1", "-1", "-1"} << "0"
                                                     << "0";
    }

    void weightedPoints()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, sum);
        QFETCH(QString, largest);
        const RowTexts points = Boxes(boxes);
        QCOMPARE(WeightedSumPoints(points), sum);
        QCOMPARE(WeightedMaxPoints(points), largest);
        // Every box goes into the key as typed and is followed by "~", the last one included; six
        // empty boxes give six "~". The closing "~" matters because KeyFields does not count text
        // after the last one.
        QCOMPARE(WeightedKey(points), boxes.join(u'~') + u'~');

        // Navigation stores the sum for "3", the saves the largest; "4" the largest always.
        AnswerControls page;
        page.points = points;
        // No data row expects 9, so a weighted type that took its points from this box would fail
        // below.
        page.questionPoints = QStringLiteral("9");
        for (const auto& [index, mode, expected] :
             {std::tuple{MultipleChoiceWeightedIndex, StoreMode::Navigation, sum},
              std::tuple{MultipleChoiceWeightedIndex, StoreMode::Save, largest},
              std::tuple{SingleChoiceWeightedIndex, StoreMode::Navigation, largest},
              std::tuple{SingleChoiceWeightedIndex, StoreMode::Save, largest}}) {
            page.typeIndex = index;
            const std::optional<StoredAnswer> stored = BuildStoredAnswer(page, mode);
            // QVERIFY leaves the test function on failure, so the optional is not dereferenced
            // when empty.
            QVERIFY(stored);
            QCOMPARE(stored->points, expected);
            // The stored type counts from 1, the index from 0.
            QCOMPARE(stored->type, QString::number(index + 1));
            QCOMPARE(stored->key, WeightedKey(points));
        }
    }

    void typedAnswers_data()
    {
        QTest::addColumn<bool>("caseMatters");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("questionPoints");
        // The case flag is written even when the list is empty, and the points of an empty list
        // are "0".
        QTest::newRow("no answer") << true << QStringList{} << QStringList{} << "1~"
                                   << "0";
        // The flag comes first, then answers and their points in turn. Answers that differ only in
        // case stay separate entries even when case does not matter.
        QTest::newRow("letter case differs")
            << false << QStringList{"Москва", "москва"} << QStringList{"3", "-2"} << "0~Москва~3~москва~-2~"
            << "3";
        QTest::newRow("only negative") << true << QStringList{"a", "b"} << QStringList{"-1", "0"} << "1~a~-1~b~0~"
                                       << "0";
        // The key keeps "2,5" as typed, but the question's points are written as the number "2.5";
        // the weighted largest, in contrast, keeps the typed text.
        QTest::newRow("blanks and a fraction")
            << true << QStringList{" ", "x"} << QStringList{"2,5", "1"} << "1~ ~2,5~x~1~"
            << "2.5";
        // Repeated answers are neither merged nor added up: both pairs stay, and the points are
        // the larger 2, not 3.
        QTest::newRow("same answer twice")
            << false << QStringList{"да", "да"} << QStringList{"1", "2"} << "0~да~1~да~2~"
            << "2";
    }

    void typedAnswers()
    {
        QFETCH(bool, caseMatters);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, points);
        QFETCH(QString, key);
        QFETCH(QString, questionPoints);
        AnswerControls page;
        page.typeIndex = TypedAnswerIndex;
        page.caseMatters = caseMatters;
        page.answers = answers;
        page.answerPoints = points;
        page.questionPoints = QStringLiteral("7");  // the disabled box counts for nothing
        const std::optional<StoredAnswer> stored = BuildStoredAnswer(page, StoreMode::Navigation);
        QVERIFY(stored);
        QCOMPARE(stored->key, key);
        QCOMPARE(stored->type, QStringLiteral("5"));
        QCOMPARE(stored->points, questionPoints);

        // And back: the same list, row for row.
        const TypedAnswerList back = TypedAnswerFromKey(key);
        // QCOMPARE needs the same type on both sides, hence the bool wrapped in an optional.
        QCOMPARE(back.caseMatters, std::optional<bool>(caseMatters));
        QCOMPARE(back.answers, answers);
        QCOMPARE(back.points, points);
    }

    void markedKeys()
    {
        AnswerControls page;
        page.questionPoints = QStringLiteral("4");
        page.typeIndex = MultipleChoiceIndex;
        // The flags hold no order, so ticking 3 before 1 still gives the key "13", in row order.
        page.ticked = Rows({3, 1});
        QCOMPARE(BuildStoredAnswer(page, StoreMode::Navigation)->key, QStringLiteral("13"));
        QCOMPARE(BuildStoredAnswer(page, StoreMode::Navigation)->points, QStringLiteral("4"));
        page.ticked = Rows({});
        // Without a tick there is still a stored answer, only its key is empty. QString() compares
        // equal to any empty string.
        QCOMPARE(BuildStoredAnswer(page, StoreMode::Navigation)->key, QString());

        page.typeIndex = SingleChoiceIndex;
        page.chosenRow = 4;
        QCOMPARE(BuildStoredAnswer(page, StoreMode::Save)->key, QStringLiteral("4"));
        QCOMPARE(BuildStoredAnswer(page, StoreMode::Save)->type, QStringLiteral("2"));
        // Row 0 means that no option is chosen; it must give an empty key, not "0".
        page.chosenRow = 0;
        QCOMPARE(BuildStoredAnswer(page, StoreMode::Save)->key, QString());

        // No type chosen: nothing can be built.
        page.typeIndex = -1;
        QVERIFY(!BuildStoredAnswer(page, StoreMode::Navigation));
    }

    // Keys read back onto the page, the damaged ones included.
    void keysReadBack()
    {
        // A "~" ends a field rather than separating two, so this key has two fields and no empty
        // third.
        QCOMPARE(KeyFields(QStringLiteral("4~2~")), (QStringList{"4", "2"}));
        QCOMPARE(KeyFields(QStringLiteral("a~b")), QStringList{"a"});  // text after the last "~" is no field
        QCOMPARE(KeyFields(QStringLiteral("~~")), (QStringList{"", ""}));
        QCOMPARE(KeyFields(QStringLiteral("abc")), QStringList{});

        QCOMPARE(TicksFromKey(QStringLiteral("13")), Rows({1, 3}));
        QCOMPARE(TicksFromKey(QString()), Rows({}));
        // 0, 7, 8 and 9 name no row and are passed over without spoiling the key.
        QCOMPARE(TicksFromKey(QStringLiteral("0789")), Rows({}));
        // The key is read character by character: 6 and 2 tick their rows in whatever order they
        // come, "x" and "-" are skipped.
        QCOMPARE(TicksFromKey(QStringLiteral("6x2-")), Rows({2, 6}));

        QCOMPARE(OptionFromKey(QStringLiteral("4")), std::optional<int>(4));
        QCOMPARE(OptionFromKey(QStringLiteral(" 2 ")), std::optional<int>(2));
        // The whole text has to be one row number. "12" is refused here, although TicksFromKey
        // takes digits one at a time.
        for (const char* key : {"0", "7", "", "abc", "2.5", "12"})
            QCOMPARE(OptionFromKey(QString::fromLatin1(key)), std::nullopt);

        QCOMPARE(WeightedPointsFromKey(QStringLiteral("4~2~")), Boxes({"4", "2", "0", "0", "0", "0"}));
        QCOMPARE(WeightedPointsFromKey(QStringLiteral("1~2~3~4~5~6~7~8")), Boxes({"1", "2", "3", "4", "5", "6"}));
        // A field that is present but empty stays empty, while a missing one becomes "0". The 3
        // has no "~" after it, so it is no field and row three gets "0".
        QCOMPARE(WeightedPointsFromKey(QStringLiteral("1~~3")), Boxes({"1", "", "0", "0", "0", "0"}));
        QCOMPARE(WeightedPointsFromKey(QStringLiteral("13")), Boxes({"0", "0", "0", "0", "0", "0"}));

        // A typed-answer key without "~" leaves the case box; an unknown flag too; an
        // answer without its points gets empty points, so the two lists stay in step.
        const TypedAnswerList none = TypedAnswerFromKey(QStringLiteral("abc"));
        QCOMPARE(none.caseMatters, std::nullopt);
        QVERIFY(none.answers.isEmpty() && none.points.isEmpty());
        const TypedAnswerList odd = TypedAnswerFromKey(QStringLiteral("x~a~1~b~"));
        QCOMPARE(odd.caseMatters, std::nullopt);
        QCOMPARE(odd.answers, (QStringList{"a", "b"}));
        QCOMPARE(odd.points, (QStringList{"1", ""}));

        // The reverse of the index + 1 used on storing: "1" to "5" give 0 to 4, and anything else
        // gives no index.
        QCOMPARE(AnswerTypeIndexOf(QStringLiteral("1")), std::optional<int>(0));
        QCOMPARE(AnswerTypeIndexOf(QStringLiteral("5")), std::optional<int>(4));
        for (const char* type : {"0", "6", "", "x", "2.5"})
            QCOMPARE(AnswerTypeIndexOf(QString::fromLatin1(type)), std::nullopt);
    }
};

ZORVIN_TEST(TestQuestionRules)
#include "TestQuestionRules.moc"
