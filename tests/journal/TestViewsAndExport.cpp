// The view rules and the export rows, without widgets.

#include "journal/core/ExportJournal.h"
#include "journal/core/JournalViews.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/TestClasses.h"
#include "teststore/Journal.h"

#include <QTest>

using namespace journal;
using namespace journal_tests;

// Works on plain lists of entries: the fixtures build records, EntriesOf joins them into journal
// entries, BuildJournalViews sorts those into views, and ExportJournal writes the result view into
// a sheet that only records its calls.
class TestViewsAndExport : public QObject {
    Q_OBJECT
private slots:
    void beginnings_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("begins");
        QTest::newRow("exact") << "Дата"
                               << "Дата" << true;
        QTest::newRow("longer entry") << "Дата 03-07-2026."
                                      << "Дата" << true;
        // The second argument is the beginning looked for, so an entry shorter than it can never
        // match, even when it agrees as far as it goes.
        QTest::newRow("shorter entry") << "Дат"
                                       << "Дата" << false;
        QTest::newRow("letter case counts") << "пользователь Иванов"
                                            << "Пользователь" << false;
        QTest::newRow("a blank in front") << " Время"
                                          << "Время" << false;
        QTest::newRow("empty entry") << ""
                                     << "Время" << false;
    }
    void beginnings()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(bool, begins);
        QCOMPARE(BeginsWith(entry, text), begins);
    }

    void entriesOutsideTheListAreEmpty()
    {
        // Valid places are 0 and 1; -1 and 2 lie just outside either end. QString compares null
        // and empty as equal, so the checks do not tell the two apart.
        const QStringList entries{"a", "b"};
        QCOMPARE(EntryAt(entries, -1), QString());
        QCOMPARE(EntryAt(entries, 2), QString());
        QCOMPARE(EntryAt(entries, 1), QStringLiteral("b"));
    }

    // Both result rules give the same view 1 for intact journals, whatever they hold.
    void bothRulesGiveTheSameResults_data()
    {
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("actions");

        const QStringList start = Start("Иванов");
        const QStringList result = Result("Физика", "Иванов", 15, 20, 75, 754);
        QTest::newRow("one start, one result") << QList<QStringList>{start, result} << ResultBlock(result) << start;

        const QStringList timedOut = Result("Химия", "Петров", 5, 20, 25, 600, true);
        QTest::newRow("a result after a time-out")
            << QList<QStringList>{result, timedOut} << ResultBlock(result) + ResultBlock(timedOut) << QStringList();

        // Blocks are counted from their anchor: the first part of the name falls out.
        const QStringList comma = Result("Физика, 9 класс", "Сидоров", 3, 4, 75, 65);
        // The comma splits the name into two entries, "Физика" and "9 класс". A block has a fixed
        // length counted backwards, so only the part next to the testee still fits in.
        QStringList shifted = ResultBlock(comma);
        QCOMPARE(shifted.first(), QStringLiteral("9 класс"));
        QTest::newRow("a comma in the test name") << QList<QStringList>{start, comma} << shifted << start;

        // A test name beginning like a time line is followed by its testee, not by a date.
        const QStringList lookalike = Result("Время реакции", "Дмитриев", 1, 2, 50, 9);
        QTest::newRow("a name that begins like a time line")
            << QList<QStringList>{lookalike} << ResultBlock(lookalike) << QStringList();

        // The result stands between two actions, so this row shows that the action view closes
        // over it and keeps the journal's order.
        const QStringList restore = teststore::RestoreRecord("Иванов", When);
        const QStringList exit = teststore::ExitRecord("Иванов", When);
        QTest::newRow("every action kind, in order")
            << QList<QStringList>{restore, result, exit} << ResultBlock(result) << restore + exit;

        QTest::newRow("empty journal") << QList<QStringList>{} << QStringList() << QStringList();
    }
    void bothRulesGiveTheSameResults()
    {
        QFETCH(QList<QStringList>, records);
        QFETCH(QStringList, results);
        QFETCH(QStringList, actions);
        const QStringList entries = EntriesOf(records);
        // Both rules are held to the same expected lists, so a change to one rule that shifts a
        // block shows up here as a difference from the other.
        for (ResultRule rule : {ResultRule::ByTimeLine, ResultRule::ByScoreLine}) {
            const JournalViewLists views = BuildJournalViews(entries, rule);
            QCOMPARE(views.all, entries);
            QCOMPARE(views.results, results);
            QCOMPARE(views.actions, actions);
        }
    }

    // The journal begins with the tail of a record: what lies before the file counts as
    // empty, so the first block of the opening's rule begins with empty entries.
    void cutOffFirstRecord()
    {
        // Dropping two entries takes away the test name and the testee. Counted back from the rest
        // of the block they would lie at places -2 and -1, which read as empty, while the score
        // line sits at place 0.
        const QStringList result = Result("Физика", "Иванов", 15, 20, 75, 65);
        const QStringList tail = result.mid(2);  // from the score line on
        QStringList entries = EntriesOf({tail, Start("Петров")});
        QCOMPARE(entries.first(), QStringLiteral("Набрано баллов 15 из 20"));
        const JournalViewLists views = BuildJournalViews(entries, ResultRule::ByTimeLine);
        QCOMPARE(views.results, QStringList({"", ""}) + ResultBlock(result).mid(2));
        // The three entries are those of the start record alone; the cut-off result adds nothing
        // to the actions.
        QCOMPARE(views.actions.size(), 3);
        // The score line is still there, so the refresh's rule finds the same block.
        QCOMPARE(BuildJournalViews(entries, ResultRule::ByScoreLine).results, views.results);

        // A last entry that begins an action has only the empty text after it.
        entries = EntriesOf({Start("Петров")});
        // With two entries taken off, fewer than the three of a start record are left, and the
        // view stays empty instead of showing part of an action.
        entries.removeLast();
        entries.removeLast();
        QVERIFY(BuildJournalViews(entries, ResultRule::ByTimeLine).actions.isEmpty());
    }

    // The part starts at the n-th blank, includes that blank and holds ten characters at most. "
    // 100 из 200" has eleven, so its last zero is lost and " 100 из 20" remains.
    void partAtBlank_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("part");
        QTest::newRow("score") << "Набрано баллов 15 из 20" << 2 << " 15 из 20";
        QTest::newRow("three-digit score is cut at ten") << "Набрано баллов 100 из 200" << 2 << " 100 из 20";
        QTest::newRow("percent") << "успешность 75%." << 1 << " 75%.";
        QTest::newRow("time") << "Время прохождения теста: 12:34" << 3 << " 12:34";
        // One blank where three are asked for gives an empty part; the last blank found is not
        // used in its place.
        QTest::newRow("too few blanks") << "Время прохождения" << 3 << "";
        QTest::newRow("no blank at all") << "Физика" << 1 << "";
        // The part begins with the blank itself, so here it is one blank and not empty.
        QTest::newRow("the blank is the last character") << "успешность " << 1 << " ";
        QTest::newRow("empty") << "" << 1 << "";
    }
    void partAtBlank()
    {
        QFETCH(QString, entry);
        QFETCH(int, n);
        QFETCH(QString, part);
        QCOMPARE(PartAtBlank(entry, n), part);
    }

    void scoreCellOfBothEnds()
    {
        // The score follows the second blank in this wording but the third in the next one.
        // Cutting the next one at its second blank would give " балов 15 " instead of the score.
        QCOMPARE(ScoreCell("Набрано баллов 15 из 20"), QStringLiteral(" 15 из 20"));
        QCOMPARE(ScoreCell("Вы набрали балов 15 из 20"), QStringLiteral(" 15 из 20"));
        QCOMPARE(ScoreCell("Вы набрали балов 100 из 200"), QStringLiteral(" 100 из 20"));
    }

    void exportsHeadersAndOneRowPerRecord()
    {
        // The start record between the results must not take up a row: the three results fill rows
        // 2 to 4 without a gap.
        const QList<QStringList> records{Result("Физика", "Иванов", 15, 20, 75, 754), Start("Петров"),
                                         Result("Химия", "Петров", 100, 200, 50, 65),
                                         Result("История", "Сидоров", 5, 20, 25, 3725, true)};
        const QStringList results = BuildJournalViews(EntriesOf(records), ResultRule::ByTimeLine).results;
        // The log is shared with the sheet, so the test can read the recorded calls while the
        // export writes through the sheet.
        auto log = std::make_shared<SpreadsheetLog>();
        RecordingSpreadsheet sheet(log);
        QVERIFY(ExportJournal(results, sheet));

        QCOMPARE(log->calls.first(), QStringLiteral("AddWorkbook"));
        QCOMPARE(log->calls.last(), QStringLiteral("MakeVisible"));
        QCOMPARE(log->calls.mid(1, 7),
                 QStringList({"A1=Название теста:", "B1=Даные о тестируемом:", "C1=Баллы:", "D1=Успешность:",
                              "E1=Бонус:", "F1=Время прохождения:", "G1=Дата и время тестирования:"}));
        // One AddWorkbook, seven cells for the header and each of three records, one MakeVisible:
        // 30 calls.
        QCOMPARE(log->calls.size(), 1 + 7 * 4 + 1);
        const QString date = teststore::DateLine(When);
        const QString noBonus = QStringLiteral("Бонус за быстрое прохождение отключен");
        // Call 0 is AddWorkbook and calls 1 to 7 are the headers, so row 2 starts at call 8. The
        // blanks in front of score, percent and time come from the cut at a blank and are part of
        // the expected text.
        QCOMPARE(log->calls.mid(8, 7), QStringList({"A2=Физика", "B2=Иванов", "C2= 15 из 20", "D2= 75%.",
                                                    "E2=" + noBonus, "F2= 12:34", "G2=" + date}));
        QCOMPARE(log->cells["A3"], QStringLiteral("Химия"));
        QCOMPARE(log->cells["C3"], QStringLiteral(" 100 из 20"));
        // 65 seconds are 1:05: seconds are padded to two digits, minutes are not.
        QCOMPARE(log->cells["F3"], QStringLiteral(" 1:05"));
        QCOMPARE(log->cells["C4"], QStringLiteral(" 5 из 20"));
        QCOMPARE(log->cells["D4"], QStringLiteral(" 25%."));
        // 3725 seconds are 62 minutes and 5 seconds; minutes run past 59 and no hours are split
        // off.
        QCOMPARE(log->cells["F4"], QStringLiteral(" 62:05"));
        QVERIFY(!log->cells.contains("A5"));
    }

    void exportOfAnEmptyViewHasTheHeadersOnly()
    {
        auto log = std::make_shared<SpreadsheetLog>();
        RecordingSpreadsheet sheet(log);
        QVERIFY(ExportJournal({}, sheet));
        // AddWorkbook, seven headers and MakeVisible: the workbook is shown even when there is no
        // record to put into it.
        QCOMPARE(log->calls.size(), 9);
        QCOMPARE(log->cells.keys(), QStringList({"A1", "B1", "C1", "D1", "E1", "F1", "G1"}));
    }

    // Cells of a damaged block: entries before the list are empty, an entry without
    // enough blanks leaves its cell empty, the other cells keep their own entries.
    void damagedBlocks()
    {
        const QString sep = teststore::SeparatorLine;
        // The first block has five entries instead of eight, so its name, testee and score would
        // lie at places -3 to -1. The second starts at place 5 and is complete in number, but
        // "Иванов" stands where the score belongs and has no blank to cut at.
        const QStringList results{
            "успешность 75%.", "Бонус", "Время прохождения теста: 1:05", "Дата", sep, "Физика", "9 класс", "Иванов",
            "успешность 75%.", "Бонус", "Время прохождения теста: 1:05", "Дата", sep};
        const QList<ExportRow> rows = ExportRows(results);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], ExportRow({"", "", "", " 75%.", "Бонус", " 1:05", "Дата"}));
        QCOMPARE(rows[1], ExportRow({"Физика", "9 класс", "", " 75%.", "Бонус", " 1:05", "Дата"}));
    }

    // Rows beyond the sheet's last are left out and only counted; a sheet that holds
    // them all takes them all.
    void exportStopsAtTheSheetsLastRow_data()
    {
        // The header takes one of the sheet's rows, so the number written is the smaller of 5 and
        // sheetRows - 1: 4 rows hold 3 records.
        QTest::addColumn<int>("sheetRows");
        QTest::addColumn<int>("written");
        QTest::newRow("three of five") << 4 << 3;
        QTest::newRow("one row short") << 5 << 4;
        QTest::newRow("exactly five") << 6 << 5;
        QTest::newRow("room to spare") << 100 << 5;
        QTest::newRow("the header row only") << 1 << 0;
    }
    void exportStopsAtTheSheetsLastRow()
    {
        QFETCH(int, sheetRows);
        QFETCH(int, written);
        QStringList results;
        for (int i = 0; i < 5; ++i)
            results += ResultBlock(Result("Физика", QStringLiteral("Ученик %1").arg(i), 15, 20, 75, 754));
        auto log = std::make_shared<SpreadsheetLog>();
        log->sheetRows = sheetRows;
        RecordingSpreadsheet sheet(log);
        ExportedRows rows;
        // Left-out records do not make the export fail. The caller learns of them only from the
        // counts, for instance 5 records and 3 written.
        QVERIFY(ExportJournal(results, sheet, &rows));
        QCOMPARE(rows.records, 5);
        QCOMPARE(rows.written, written);
        QCOMPARE(log->calls.size(), 1 + 7 * (1 + written) + 1);
        QCOMPARE(log->calls.last(), QStringLiteral("MakeVisible"));
        // Row written + 1 is the last one filled. With 3 written that is B4, holding "Ученик 2"
        // since the pupils count from 0; with none written it is the header in B1.
        QCOMPARE(log->cells.value(QStringLiteral("B%1").arg(written + 1)),
                 written == 0 ? QStringLiteral("Даные о тестируемом:") : QStringLiteral("Ученик %1").arg(written - 1));
        QVERIFY(!log->cells.contains(QStringLiteral("A%1").arg(written + 2)));
    }

    void aFailingCallStopsTheExport()
    {
        auto log = std::make_shared<SpreadsheetLog>();
        // The refused call is recorded too, so C1 is the last entry of the log. Neither D1 nor
        // MakeVisible may follow it.
        log->failAt = QStringLiteral("C1");
        RecordingSpreadsheet sheet(log);
        QVERIFY(!ExportJournal({}, sheet));
        QCOMPARE(log->calls.last(), QStringLiteral("C1=Баллы:"));
    }
};

ZORVIN_TEST(TestViewsAndExport)

#include "TestViewsAndExport.moc"
