#include <QTest>

#include "editor/core/GradingRules.h"
#include "tests/support/TestClasses.h"

using namespace editor;

Q_DECLARE_METATYPE(editor::BandCheck)
Q_DECLARE_METATYPE(editor::RangeEndCheck)

// The grading checks on the values alone; tests/editor/TestGrading drives them through
// the boxes and their messages.
class TestGradingRules : public QObject {
    Q_OBJECT
private slots:
    void bands_data()
    {
        QTest::addColumn<QStringList>("bounds");
        QTest::addColumn<BandCheck>("check");
        const QStringList sound = {QStringLiteral("0"),  QStringLiteral("20"), QStringLiteral("21"),
                                   QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("60"),
                                   QStringLiteral("61"), QStringLiteral("80"), QStringLiteral("81"),
                                   QStringLiteral("100")};
        QTest::newRow("sound") << sound << BandCheck::Passed;
        QStringList empty = sound;
        empty[9].clear();
        QTest::newRow("last box empty") << empty << BandCheck::NotNumeric;
        QStringList equal = sound;
        equal[5] = equal[4];
        QTest::newRow("upper equal to lower") << equal << BandCheck::Disordered;
        QStringList word = equal;
        word[0] = QStringLiteral("x");
        QTest::newRow("a word outweighs the order") << word << BandCheck::NotNumeric;
        QStringList across = sound;
        across[2] = QStringLiteral("10");
        QTest::newRow("bands may overlap") << across << BandCheck::Passed;
    }
    void bands()
    {
        QFETCH(QStringList, bounds);
        QFETCH(BandCheck, check);
        std::array<QString, 10> boxes;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i] = bounds[qsizetype(i)];
        QCOMPARE(CheckBandBounds(boxes), check);
    }

    void rangeEnd_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<RangeEndCheck>("check");
        QTest::newRow("inside") << QStringLiteral("0") << QStringLiteral("50") << RangeEndCheck::Passed;
        QTest::newRow("to 100") << QStringLiteral("51") << QStringLiteral("100") << RangeEndCheck::Passed;
        QTest::newRow("100 to 100") << QStringLiteral("100") << QStringLiteral("100") << RangeEndCheck::Passed;
        QTest::newRow("equal") << QStringLiteral("30") << QStringLiteral("30") << RangeEndCheck::OutOfRange;
        QTest::newRow("below") << QStringLiteral("30") << QStringLiteral("29") << RangeEndCheck::OutOfRange;
        QTest::newRow("beyond 100") << QStringLiteral("30") << QStringLiteral("101") << RangeEndCheck::OutOfRange;
        QTest::newRow("empty") << QStringLiteral("30") << QString() << RangeEndCheck::NotNumeric;
        QTest::newRow("from no number counts 0") << QStringLiteral("x") << QStringLiteral("1") << RangeEndCheck::Passed;
    }
    void rangeEnd()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(RangeEndCheck, check);
        QCOMPARE(CheckRangeEndValue(from, to), check);
    }
};

ZORVIN_TEST(TestGradingRules)
#include "TestGradingRules.moc"
