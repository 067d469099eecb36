/*
 * Checks the two predicates that guard names against the journal's format: IsRunnableTestName
 * accepts or refuses the name of a test, and ReadsAsJournalLine tells whether a name would pass
 * for one of the journal's own lines. Both are run over tables of names with the expected answer.
 * The last test feeds real records to the second predicate, so a record line reworded without it
 * fails here.
 */
#include "teststore/Journal.h"
#include "teststore/TestName.h"

#include "tests/support/TestClasses.h"

#include <QTest>

using namespace teststore;

class TestNames : public QObject {
    Q_OBJECT

private slots:
    // A run can be resumed only under a name that the recovery file and the journal
    // give back exactly.
    void runnableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("runnable");
        QTest::newRow("Cyrillic") << QStringLiteral("Физика 9А") << true;
        // None of these signs is ASCII, but code page 1251 has them all, so they survive being
        // written and read.
        QTest::newRow("code page signs") << QStringLiteral("Тест №1 «Ёлка» – €") << true;
        // A comma is allowed although the journal's reader splits entries there.
        QTest::newRow("comma and colon") << QStringLiteral("Физика, 9: класс") << true;
        QTest::newRow("Chinese") << QStringLiteral("Тест 中文") << false;
        // One letter outside the code page is enough to refuse the whole name.
        QTest::newRow("letter the code page lacks") << QStringLiteral("Café") << false;
        QTest::newRow("emoji") << QStringLiteral("Тест 😀") << false;
        // AppendRecord turns a line break into a blank, so such a name would come back changed.
        QTest::newRow("line break") << QStringLiteral("a\nb") << false;
        QTest::newRow("carriage return") << QStringLiteral("a\rb") << false;
        QTest::newRow("tab") << QStringLiteral("a\tb") << false;
        QTest::newRow("slash") << QStringLiteral("a/b") << false;
        QTest::newRow("empty") << QString() << false;
        // Two dots name the parent folder in a path.
        QTest::newRow("dots") << QStringLiteral("..") << false;
    }

    void runnableNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, runnable);
        QCOMPARE(IsRunnableTestName(name), runnable);
    }

    // What the journal's readers and the export would take for a line of another kind.
    void namesThatReadAsJournalLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("forged");
        QTest::newRow("action line") << QStringLiteral("Пользователь Хакер вышел из тестирования") << true;
        QTest::newRow("date line") << QStringLiteral("Дата 01-01-2020. Время 00:00:00.") << true;
        QTest::newRow("separator") << QString(42, u'-') << true;
        // Far fewer than the separator's 42 hyphens already count as one.
        QTest::newRow("short run of hyphens") << QStringLiteral("---") << true;
        QTest::newRow("time line") << QStringLiteral("Время прохождения теста: 0:01") << true;
        QTest::newRow("score line") << QStringLiteral("Набрано баллов 20 из 20") << true;
        QTest::newRow("score after a time-out") << QStringLiteral("Вы набрали балов 5 из 20") << true;
        // The reader cuts the score line at its comma, so its second half is an entry of its own
        // and has to be recognised alone.
        QTest::newRow("percent part") << QStringLiteral("успешность 100%.") << true;
        // Blanks before an entry are dropped on reading, so they must not hide its beginning.
        QTest::newRow("blanks before it") << QStringLiteral("  Дата 01-01-2020.") << true;
        // The part after the comma becomes a separate entry, so each part is tested and not just
        // the start of the name.
        QTest::newRow("a part after a comma") << QStringLiteral("Физика, Дата 01-01-2020.") << true;
        QTest::newRow("hyphens after a comma") << QStringLiteral("Физика, ----") << true;
        // A real surname is refused here because it begins with the four letters of "Дата"; no
        // word end is required.
        QTest::newRow("the readers test beginnings only") << QStringLiteral("Датаев Руслан") << true;
        QTest::newRow("plain name") << QStringLiteral("Иванов Пётр. 9А") << false;
        // Refused since the word begins the part after the comma; in the next row it stands inside
        // a part and does no harm.
        QTest::newRow("word later in the name") << QStringLiteral("Иванов, Дата рождения") << true;
        QTest::newRow("word inside a part") << QStringLiteral("Иванов Пользователь") << false;
        QTest::newRow("other letter case") << QStringLiteral("дата") << false;
        // Differs from "Пользователь" in the last letter only, so the whole word has to match.
        QTest::newRow("other word") << QStringLiteral("Пользователи") << false;
        QTest::newRow("hyphens inside") << QStringLiteral("Иван-Петров - 9") << false;
        QTest::newRow("test name with a comma") << QStringLiteral("Физика, 9 класс") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void namesThatReadAsJournalLines()
    {
        QFETCH(QString, name);
        QFETCH(bool, forged);
        QCOMPARE(ReadsAsJournalLine(name), forged);
    }

    // Every line that a reader tells by its kind is refused as a name: the score line,
    // the time line, the date line, the separator and the action lines. (The names and
    // the bonus line are recognised by no reader; they are taken by their place.)
    void recordLinesAreRecognised()
    {
        const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
        // The one-letter names match no kind of line. The empty bonus text still gives a line, so
        // the record has seven.
        const QStringList result = ResultRecord("Т", "И", "Набрано баллов 1 из 2, успешность 50%.", "", 5, when);
        // Places 0, 1 and 3 are the test name, the user's name and the bonus; 2, 4, 5 and 6 are
        // the score, time, date and separator. A line added to the record shifts these numbers.
        for (int i = 0; i < result.size(); ++i)
            QCOMPARE(ReadsAsJournalLine(result[i]), i != 0 && i != 1 && i != 3);
        // Action records have no line that is taken by place alone, so every line must be
        // recognised.
        for (const QStringList& action : {RunStartRecord("И", when), RestoreRecord("И", when),
                                          RestoreRefusedRecord("И", when), ExitRecord("И", when)})
            for (const QString& line : action)
                QVERIFY(ReadsAsJournalLine(line));
    }
};

ZORVIN_TEST(TestNames)

#include "TestNames.moc"
