/*
 * Pins the exact text of the journal's records and the way they are read back. The record builders
 * turn names, results and a time into lists of lines; AppendRecord writes them to a file in code
 * page 1251, and ReadJournal splits that file into entries at line ends and at commas. A record
 * can therefore give more entries than it has lines, which the round trip checks by exact
 * positions. The tests share one constant time, and those that need a journal file make it in a
 * temporary folder of their own.
 */
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include "tests/support/Files.h"
#include "tests/support/TestClasses.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace teststore;

namespace {

using testsupport::ReadFile;

// Month, day, hour and minute have one digit each, so a lost leading zero shows.
const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));

}  // namespace

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void closingLines()
    {
        QCOMPARE(DateLine(when), QStringLiteral("Дата 03-07-2026. Время 09:05:41."));
        // Day 21 can be no month, which fixes the order as month, day, year; zero seconds are
        // still written as 00.
        QCOMPARE(DateLine(QDateTime(QDate(2026, 12, 21), QTime(23, 59, 0))),
                 QStringLiteral("Дата 12-21-2026. Время 23:59:00."));
        QCOMPARE(SeparatorLine.size(), 42);
        // With the size of 42 this leaves room for nothing but hyphens.
        QVERIFY(SeparatorLine.count(u'-') == 42);
    }

    // Qt Test calls this first and then runs minutesSeconds once for each row.
    void minutesSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0:00";
        QTest::newRow("9") << 9 << "0:09";
        QTest::newRow("60") << 60 << "1:00";
        QTest::newRow("65") << 65 << "1:05";
        QTest::newRow("754") << 754 << "12:34";
        // Minutes are not carried into hours: 3725 = 62 * 60 + 5 gives 62:05.
        QTest::newRow("over an hour") << 3725 << "62:05";
    }
    void minutesSeconds()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(MinutesSeconds(seconds), text);
    }

    void recordsWordForWord()
    {
        // The name is not trimmed: the blank of the sentence and the two of the name make three.
        QCOMPARE(RunStartRecord("  Иванов", when).first(), QStringLiteral("Пользователь   Иванов начал тестирование"));
        QCOMPARE(RestoreRecord("Петров", when).first(), QStringLiteral("Пользователь восстановил тестирование Петров"));
        QCOMPARE(RestoreRefusedRecord("Петров", when).first(),
                 QStringLiteral("Пользователь отказался от восстановления тестирования Петров"));
        QCOMPARE(ExitRecord("Сидоров", when),
                 QStringList({"Пользователь Сидоров вышел из тестирования", DateLine(when), SeparatorLine}));
        // An empty bonus text selects the line that says the bonus is off.
        QCOMPARE(ResultRecord("Физика", "Иванов", "Набрано баллов 15 из 20, успешность 75%.", "", 754, when),
                 QStringList({"Физика", "Иванов", "Набрано баллов 15 из 20, успешность 75%.",
                              "Бонус за быстрое прохождение отключен", "Время прохождения теста: 12:34", DateLine(when),
                              SeparatorLine}));
        // A bonus text that is given takes the same fourth place, word for word.
        QCOMPARE(ResultRecord("T", "N", "R", "Бонус за быстрое прохождение 3 очков.", 0, when)[3],
                 QStringLiteral("Бонус за быстрое прохождение 3 очков."));
    }

    void appendAndReadBack()
    {
        QTemporaryDir program;
        QStringList entries;
        QCOMPARE(ReadJournal(program.path(), entries), JournalRead::Missing);
        QVERIFY(entries.isEmpty());

        // No journal exists yet, so the first append has to create it.
        QVERIFY(AppendRecord(program.path(), RunStartRecord("  Иванов", when)));
        QVERIFY(AppendRecord(program.path(), ResultRecord("Физика", "Иванов",
                                                          "Набрано баллов 15 из 20, успешность 75%.", "", 65, when)));
        const QByteArray bytes = ReadFile(JournalPath(program.path()));
        QVERIFY(bytes.startsWith(ToCp1251(u"Пользователь   Иванов начал тестирование\r\nДата 03-07-2026.")));
        QVERIFY(bytes.endsWith(ToCp1251(SeparatorLine) + "\r\n"));
        // Three lines of the action and seven of the result, each ended by CR LF.
        QCOMPARE(bytes.count("\r\n"), 10);

        QCOMPARE(ReadJournal(program.path(), entries), JournalRead::Ok);
        QCOMPARE(entries.size(), 11);  // three of the action, eight of the result
        QCOMPARE(entries[0], QStringLiteral("Пользователь   Иванов начал тестирование"));
        // The comma splits the score line in two. The result starts at entry 3, so its third line
        // gives entries 5 and 6, and the lines after it stand one place later than in the record.
        QCOMPARE(entries[5], QStringLiteral("Набрано баллов 15 из 20"));
        QCOMPARE(entries[6], QStringLiteral("успешность 75%."));
        QCOMPARE(entries[8], QStringLiteral("Время прохождения теста: 1:05"));
        QCOMPARE(entries[10], SeparatorLine);

        QVERIFY(ClearJournalFile(program.path()));
        // A cleared journal is an empty file and not a missing one, hence Ok; the eleven entries
        // still in the list must go.
        QCOMPARE(ReadJournal(program.path(), entries), JournalRead::Ok);
        QVERIFY(entries.isEmpty());
    }

    void lineBreaksInsideALineBecomeBlanks()
    {
        QTemporaryDir program;
        // CR and LF become one blank each: two inside the name, and one at its end beside the
        // blank of the sentence. A break left in would add entries to the record.
        QVERIFY(AppendRecord(program.path(), ExitRecord("Ива\r\nнов\n", when)));
        QStringList entries;
        QCOMPARE(ReadJournal(program.path(), entries), JournalRead::Ok);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0], QStringLiteral("Пользователь Ива  нов  вышел из тестирования"));
    }

    void entryReader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        // The blank inside "a b" stays, and the last CR LF opens no further entry.
        QTest::newRow("blanks around dropped")
            << QByteArray("  a b  ,\t c \r\nd\r\n") << QStringList({"a b", "c", "d"});
        QTest::newRow("quotes and numbers stay text") << QByteArray("\"x\",007\r\n") << QStringList({"\"x\"", "007"});
        // The comma still opens a part, which is empty here; "b" counts without a line end.
        QTest::newRow("comma at line end") << QByteArray("a,\r\nb") << QStringList({"a", "", "b"});
        QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << QStringList({"a", "", "b"});
        QTest::newRow("lone LF and CR") << QByteArray("a\nb\rc") << QStringList({"a", "b", "c"});
        // No bytes give no entries, whereas an empty line gives one empty entry.
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void entryReader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QCOMPARE(JournalEntries(bytes), entries);
    }
};

ZORVIN_TEST(TestJournal)

#include "TestJournal.moc"
