/*
 * Checks the logic of a run without any window: the recovery file, the parsing of its fields, the
 * shuffle record, the review marks, the lights puzzle and the ball. A RecoveryState becomes bytes
 * through RecoveryFileBytes and comes back through RecoveryFileLines as text lines, six with a
 * fixed place and then one for each shuffle draw. ResumeRow, RestoredScore and ShuffleRecordFits
 * then judge parts of what was read. The puzzle and ball functions change the object passed to
 * them, so each expected number depends on the calls made before it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "run/core/BallPhysics.h"
#include "run/core/LightsOut.h"
#include "run/core/RecoveryFile.h"
#include "run/core/Review.h"
#include "run/core/Shuffle.h"
#include "teststore/Cp1251.h"

using namespace run;

namespace {

// A state with four shuffle draws, which gives a file of ten lines. Tests copy it and change
// single fields, so a change here shifts the line counts they expect.
RecoveryState Sample()
{
    RecoveryState s;
    s.testName = QStringLiteral("История");
    s.testee = QStringLiteral("Иванов Пётр");
    s.dateLine = QStringLiteral("Дата 03-14-2024.");
    s.score = QStringLiteral("7");
    s.answered = QStringLiteral("3");
    s.remaining = QStringLiteral("65");
    s.shuffle = {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")};
    return s;
}

// Lights 1 to 9 in order, "#" for Dark and "." for every other colour.
QString Board(const lightsout::Board& b)
{
    QString s;
    for (quint32 c : b)
        s += c == lightsout::Dark ? u'#' : u'.';
    return s;
}

}  // namespace

class TestRecoveryLogic : public QObject {
    Q_OBJECT

private slots:
    // ---- The file ---------------------------------------------------------------------

    void fileLayout()
    {
        // Month, day, year, with the year padded to four digits: 987 becomes 0987.
        QCOMPARE(RecoveryDateLine(QDate(2024, 3, 14)), QStringLiteral("Дата 03-14-2024."));
        QCOMPARE(RecoveryDateLine(QDate(987, 12, 1)), QStringLiteral("Дата 12-01-0987."));

        const QByteArray bytes = RecoveryFileBytes(Sample());
        // The file is in code page 1251, and its last line ends in CR LF too. That final break
        // must not count as an eleventh, empty line when the bytes are split again.
        QCOMPARE(bytes,
                 teststore::ToCp1251(QStringLiteral("История\r\nИванов Пётр\r\nДата 03-14-2024.\r\n7\r\n3\r\n65\r\n"
                                                    "2\r\n0\r\n1\r\n0\r\n")));
        const QStringList lines = RecoveryFileLines(bytes);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.mid(6), Sample().shuffle);

        // Without a shuffle the file has its six lines; a line break inside a value
        // cannot shift the lines after it.
        RecoveryState plain = Sample();
        plain.shuffle.clear();
        // CR and LF are each replaced by a space, hence the two spaces in the expected name. Were
        // they written as they are, the name would take two lines and the score would no longer be
        // at index 3.
        plain.testee = QStringLiteral("Иванов\r\nПётр");
        const QStringList six = RecoveryFileLines(RecoveryFileBytes(plain));
        QCOMPARE(six.size(), 6);
        QCOMPARE(six[1], QStringLiteral("Иванов  Пётр"));
        QCOMPARE(six[3], QStringLiteral("7"));
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // CR LF ends a line and does not separate two: "a" with a break is one line, and two
        // breaks alone are two empty lines. Text after the last break still counts as a line.
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("one line") << QByteArray("a\r\n") << QStringList{"a"};
        QTest::newRow("last line without CR LF") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QStringList{"", ""};
        QTest::newRow("a lone CR or LF stays inside its line")
            << QByteArray("a\rb\r\nc\nd\r\n") << QStringList{"a\rb", "c\nd"};
    }

    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(RecoveryFileLines(bytes), lines);
    }

    void saveAndRead()
    {
        QTemporaryDir dir;
        QStringList lines;
        QCOMPARE(ReadRecoveryFile(dir.path(), lines), RecoveryRead::Missing);

        QVERIFY(SaveRecoveryFile(dir.path(), Sample()));
        RecoveryState shorter = Sample();
        shorter.shuffle = {QStringLiteral("0")};
        // Every write replaces the whole file.
        QVERIFY(SaveRecoveryFile(dir.path(), shorter));
        // Seven lines are the six fixed ones and a single draw. Had the second save left the end
        // of the longer first file in place, there would be more.
        QCOMPARE(ReadRecoveryFile(dir.path(), lines), RecoveryRead::Ok);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("История"));
        // Hidden files are listed as well, so a temporary file left beside save.szv would show up
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"save.szv"});

        // A link in the file's place is replaced; what it pointed to stays untouched.
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("other.txt"));
        {
            QFile other(target);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("keep");
        }
        // QFile::link does not overwrite an existing name, so the saved file has to go first.
        QVERIFY(QFile::remove(RecoveryFilePath(dir.path())));
        QVERIFY(QFile::link(target, RecoveryFilePath(dir.path())));
        QVERIFY(SaveRecoveryFile(dir.path(), Sample()));
        // The save has put a regular file under the name. Writing through the link would have kept
        // the link and overwritten "keep" in the other folder.
        QVERIFY(!QFileInfo(RecoveryFilePath(dir.path())).isSymLink());
        QCOMPARE(ReadRecoveryFile(dir.path(), lines), RecoveryRead::Ok);
        QCOMPARE(lines.size(), 10);
        QFile other(target);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("keep"));

        // A folder in the way: nothing written, nothing left behind, nothing readable.
        QVERIFY(QFile::remove(RecoveryFilePath(dir.path())));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("save.szv")));
        QVERIFY(!SaveRecoveryFile(dir.path(), Sample()));
        QCOMPARE(ReadRecoveryFile(dir.path(), lines), RecoveryRead::Unreadable);
        // The filter lists files and leaves out folders, so an empty list means that the failed
        // save left no temporary file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // A folder that does not exist makes the save fail as well.
        QVERIFY(!SaveRecoveryFile(dir.path() + QStringLiteral("/missing"), Sample()));
    }

    void resumeRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");  // -1: does not fit a test of 5 rows
        QTest::newRow("first") << "0" << 0;
        QTest::newRow("inside") << "3" << 3;
        // The number of answered questions is also the index of the next row. With 5 rows, 5 is
        // valid and means that no question is left, while 6 is out of range.
        QTest::newRow("every question answered") << "5" << 5;
        QTest::newRow("beyond the test") << "6" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("fraction") << "2.5" << -1;
        QTest::newRow("no number") << "три" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void resumeRow()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        // A refused text comes back as an empty optional, which value_or turns into the -1 of the
        // table.
        QCOMPARE(ResumeRow(text, 5).value_or(-1), row);
    }

    void restoredScore()
    {
        // The score has to fit a signed 16-bit number, and it may be negative. 32768 is one too
        // many and must be refused, not wrapped round to -32768.
        QCOMPARE(RestoredScore(QStringLiteral("-7")), std::optional<std::int16_t>(-7));
        QCOMPARE(RestoredScore(QStringLiteral("32767")), std::optional<std::int16_t>(32767));
        for (const char* bad : {"32768", "1.5", "", "семь"})
            QVERIFY2(!RestoredScore(QString::fromUtf8(bad)), bad);
    }

    void shuffleRecordFits_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fits");
        // Each draw picks among the rows not drawn yet, so with n rows item i, counted from 0,
        // lies between 0 and n - 1 - i. For four rows the upper limits are 3, 2, 1 and 0, and the
        // last item can be nothing but 0.
        QTest::newRow("a full record") << QStringList{"2", "0", "1", "0"} << 4 << true;
        QTest::newRow("the largest draws") << QStringList{"3", "2", "1", "0"} << 4 << true;
        QTest::newRow("no test, no record") << QStringList{} << 0 << true;
        // The second draw has three rows left, so 2 is its largest value and 3 is refused,
        // although it would be valid as the first draw.
        QTest::newRow("a draw among rows already drawn") << QStringList{"0", "3", "0", "0"} << 4 << false;
        QTest::newRow("one item short") << QStringList{"2", "0", "1"} << 4 << false;
        QTest::newRow("one item too many") << QStringList{"2", "0", "1", "0", "0"} << 4 << false;
        QTest::newRow("no record for a shuffled test") << QStringList{} << 4 << false;
        // Items must be bare digits. QString::toInt would accept the plus sign here and the
        // trailing blank in the next row.
        QTest::newRow("a sign") << QStringList{"+2", "0", "1", "0"} << 4 << false;
        QTest::newRow("a blank") << QStringList{"2 ", "0", "1", "0"} << 4 << false;
        QTest::newRow("no number") << QStringList{"два", "0", "1", "0"} << 4 << false;
    }

    void shuffleRecordFits()
    {
        QFETCH(QStringList, record);
        QFETCH(int, rows);
        QFETCH(bool, fits);
        QCOMPARE(ShuffleRecordFits(record, rows), fits);
    }

    // Every record a shuffle writes fits its own test and no smaller one.
    void everyShuffleFits()
    {
        // One row is the smallest case: its record has one item, which must not fit a test of no
        // rows. The checks hold whatever rows the shuffle draws.
        for (int rows : {1, 2, 7, 40}) {
            teststore::QuestionTable table;
            for (int i = 0; i < rows; ++i)
                table.AppendRow(teststore::NewQuestionDefaults(i + 1));
            QStringList record;
            ShuffleQuestions(table, record);
            // The record needs exactly one item per row, so the same record fails for one row less
            // by its length alone.
            QVERIFY(ShuffleRecordFits(record, rows));
            QVERIFY(!ShuffleRecordFits(record, rows - 1));
        }
    }

    // ---- The review -------------------------------------------------------------------

    void rightVariants_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("right");
        // For type 2 the key is one variant number, for type 1 each character names a variant. The
        // result has six flags, so "7" marks nothing, and in "60x9" only the 6 counts. Types 3 and
        // 5 mark no variant, whatever their key holds.
        QTest::newRow("single choice") << "2"
                                       << "3"
                                       << "001000";
        QTest::newRow("single choice, no variant") << "2"
                                                   << "7"
                                                   << "000000";
        QTest::newRow("multiple choice") << "1"
                                         << "135"
                                         << "101010";
        QTest::newRow("multiple choice, empty key") << "1"
                                                    << ""
                                                    << "000000";
        QTest::newRow("multiple choice, odd characters") << "1"
                                                         << "60x9"
                                                         << "000001";
        QTest::newRow("weighted") << "3"
                                  << "1~0~0~0~0~0~"
                                  << "000000";
        QTest::newRow("typed") << "5"
                               << "0~2~1~"
                               << "000000";
    }

    void rightVariants()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, right);
        QString shown;
        // The flags are joined into a string of 1 and 0, so a wrong number of flags fails the
        // comparison too.
        for (bool r : RightVariants(type, key))
            shown += r ? u'1' : u'0';
        QCOMPARE(shown, right);
    }

    void caseLine()
    {
        QCOMPARE(CaseLine(QStringLiteral("1")), std::optional<QString>(QStringLiteral("Регистр важен")));
        QCOMPARE(CaseLine(QStringLiteral("0")), std::optional<QString>(QStringLiteral("Регистр неважен")));
        // Any value other than "0" and "1" is expected to give no line instead of a default.
        QVERIFY(!CaseLine(QStringLiteral("2")));
    }

    // ---- Lights out -------------------------------------------------------------------

    void lightsOut()
    {
        lightsout::Board b = lightsout::FreshBoard();
        QCOMPARE(Board(b), QStringLiteral("........."));
        // Click counts the lights from 1, row by row, so 5 is the centre.
        lightsout::Click(b, 5);
        QCOMPARE(Board(b), QStringLiteral(".#.###.#."));
        lightsout::Click(b, 5);
        QCOMPARE(Board(b), QStringLiteral("........."));
        lightsout::Click(b, 1);
        QCOMPARE(Board(b), QStringLiteral("##.#....."));
        // Light 9 flips 6, 8 and itself. None of them was touched by the click on light 1, so both
        // patterns stand side by side and three lights are still light.
        lightsout::Click(b, 9);
        QCOMPARE(Board(b), QStringLiteral("##.#.#.##"));
        QVERIFY(!lightsout::Solved(b));

        b = lightsout::FreshBoard();
        for (int n : {1, 3, 5, 7, 9})
            lightsout::Click(b, n);
        QVERIFY(lightsout::Solved(b));

        // Any colour that is not light turns light.
        QCOMPARE(lightsout::Toggled(0x123456), lightsout::Light);
        // Numbers outside 1 to 9 flip nothing: 0 and 10 are the nearest on either side.
        QVERIFY(lightsout::ToggledBy(0).empty() && lightsout::ToggledBy(10).empty());
    }

    // ---- The ball ---------------------------------------------------------------------

    void ballFallsFromRest()
    {
        Ball b;
        QList<int> steps;
        for (int i = 0; i < 4; ++i) {
            const int before = b.top;
            VerticalStep(b, 3405);
            steps.append(b.top - before);
        }
        // The ball moves by its speed first and gains 10 afterwards. It starts with a downward
        // speed of 1, so the first step is 1 and not 11.
        QCOMPARE(steps, (QList<int>{1, 11, 21, 31}));
        QCOMPARE(b.vertical, Ball::Falling);
        QCOMPARE(b.left, 1560);  // no horizontal motion
        // With no horizontal motion the step must leave the ball alone and not start it moving.
        HorizontalStep(b, 3405);
        QCOMPARE(b.left, 1560);
        QCOMPARE(b.horizontal, Ball::NoHorizontal);
    }

    void floorAndCeiling()
    {
        // Two thirds of the speed, rounded down: 200 / 3 gives 66, and 2 / 3 gives 0, so a very
        // slow ball does not bounce at all.
        QCOMPARE(BounceSpeed(100), 66);
        QCOMPARE(BounceSpeed(50), 33);
        QCOMPARE(BounceSpeed(1), 0);

        // A floor hit at 100 twips per tick leaves upwards at 66, less one tick of gravity.
        Ball b;
        b.top = 3100;
        b.downSpeed = 100;
        VerticalStep(b, 3405);
        // The floor for the top edge is 3405 - 255 = 3150. The step would reach 3200 and is cut
        // off there. The bounce uses 100, before gravity is added, and 66 - 10 leaves 56.
        QCOMPARE(b.top, 3150);
        QCOMPARE(b.vertical, Ball::Rising);
        QCOMPARE(b.downSpeed, 0);
        QCOMPARE(b.upSpeed, 56);
        VerticalStep(b, 3405);
        QCOMPARE(b.top, 3150 - 56);

        // Kicks upwards add to a rise and stop a fall at once; the ceiling turns the ball.
        Ball k;
        KickUp(k);
        KickUp(k);
        QCOMPARE(k.upSpeed, 500);
        QCOMPARE(k.downSpeed, 0);
        VerticalStep(k, 3405);
        // The ball starts at 1560 and rises by 500 in the first step. The next steps are 490, 480
        // and 470, through 570 and 90 to the ceiling, where the last one is cut off at 0.
        QCOMPARE(k.top, 1060);
        for (int i = 0; i < 3; ++i)
            VerticalStep(k, 3405);
        QCOMPARE(k.top, 0);
        QCOMPARE(k.vertical, Ball::Falling);
        QCOMPARE(k.upSpeed, 0);
        // The bounce takes two thirds of 470, which is 313, and one tick of gravity makes it 323.
        QCOMPARE(k.downSpeed, BounceSpeed(470) + 10);
    }

    void walls()
    {
        // The left zone throws left; friction acts before the bounce, so the ball meets
        // the wall at 50 and comes back at 33.
        Ball b;
        b.left = 20;
        b.leftSpeed = 51;
        b.horizontal = Ball::MovingLeft;
        HorizontalStep(b, 3405);
        // 20 - 51 would be -31, so the position is cut off at the wall.
        QCOMPARE(b.left, 0);
        QCOMPARE(b.rightSpeed, 33);
        QCOMPARE(b.leftSpeed, 0);
        QCOMPARE(b.horizontal, Ball::MovingRight);

        // The right zone: 250, 249, 248, ... to the wall, back at two thirds of what is left.
        Ball r;
        KickRight(r);
        QList<int> moves;
        // The loop ends when the wall turns the ball. Friction alone cannot stop it before that,
        // since the way to the wall is only 1590 twips.
        while (r.horizontal == Ball::MovingRight) {
            const int before = r.left;
            HorizontalStep(r, 3405);
            moves.append(r.left - before);
        }
        QCOMPARE(moves.mid(0, 5), (QList<int>{250, 249, 248, 247, 246}));
        QCOMPARE(r.left, 3405 - 255);
        QCOMPARE(r.horizontal, Ball::MovingLeft);
        // Each move costs 1 of speed, the one that hits the wall included. Seven moves leave 243,
        // and the ball comes back at 162.
        QCOMPARE(r.leftSpeed, BounceSpeed(250 - moves.size()));

        // Friction ends the motion.
        Ball s;
        s.rightSpeed = 2;
        s.horizontal = Ball::MovingRight;
        for (int i = 0; i < 3; ++i)
            HorizontalStep(s, 3405);
        // The ball moves 2 and then 1 from 1560, and friction has used up the speed within the
        // three steps.
        QCOMPARE(s.left, 1563);
        QCOMPARE(s.horizontal, Ball::NoHorizontal);
        QCOMPARE(s.rightSpeed, 0);
    }

    void ballStaysInside()
    {
        Ball b;
        const int w = 3405, h = 3405;
        // Kicks come in a cycle of 97 ticks, about 31 times over. Several in a row add up to far
        // higher speeds than one click gives, so the walls are also hit by steps much longer than
        // usual.
        for (int tick = 0; tick < 3000; ++tick) {
            switch (tick % 97) {
                case 0:
                    KickUp(b);
                    KickUp(b);
                    KickUp(b);
                    break;
                case 31:
                    KickLeft(b);
                    KickLeft(b);
                    break;
                case 64:
                    KickRight(b);
                    KickRight(b);
                    KickRight(b);
                    KickRight(b);
                    break;
                default:
                    break;
            }
            VerticalStep(b, h);
            HorizontalStep(b, w);
            // Checked after every tick, because a ball that leaves the area and comes back would
            // pass a check at the end.
            QVERIFY2(b.top >= 0 && b.top <= h - b.height, qPrintable(QString::number(b.top)));
            QVERIFY2(b.left >= 0 && b.left <= w - b.width, qPrintable(QString::number(b.left)));
        }

        Ball low;
        low.top = 4000;
        // A ball below the floor is lifted to it: 4000 becomes 3405 - 255 = 3150.
        FitToFloor(low, h);
        QCOMPARE(low.top, h - low.height);
    }
};

// Runs on QCoreApplication alone, so these tests need no display. A test that creates a widget
// cannot be added here.
QTEST_GUILESS_MAIN(TestRecoveryLogic)
#include "TestRecoveryLogic.moc"
