/*
 * Pins down how a text becomes coded bytes and comes back: each character turns into its code page
 * 1251 byte, multiplied by EncodingFactor, written in decimal and ended by '$'. The first slots
 * take texts through EncodeText and DecodeText, the block tests hold CodedBlocks against
 * EncodeText's result, and the decoding table fixes what damaged input gives. The last slots check
 * the number reading and rounding in base and the rule for folder names. No slot leaves anything
 * behind for another, so each can run alone.
 */
#include "base/Numbers.h"
#include "teststore/CodedText.h"
#include "teststore/Cp1251.h"
#include "teststore/TestName.h"

#include "tests/support/TestClasses.h"

#include <QTest>

using namespace teststore;

// QTest runs the private slots as tests; a slot ending in _data is not a test but fills the table
// for the slot of the same name, which then runs once per row. Q_OBJECT in a .cpp file is why the
// .moc file is included at the end.
class TestCodedText : public QObject {
    Q_OBJECT
private slots:
    void allCodesRoundTrip()
    {
        QString all;
        for (int c = 0; c < 256; ++c)
            all.append(Cp1251Char(uchar(c)));
        // 256 bytes for 256 characters, each equal to its own position: no two codes share a
        // character, and none falls back to '?'.
        QCOMPARE(ToCp1251(all).size(), 256);
        for (int c = 0; c < 256; ++c)
            QCOMPARE(uchar(ToCp1251(all)[c]), uchar(c));

        const QByteArray coded = EncodeText(all);
        // One '$' per character, code 0 included, which is written as a plain "0" and not left
        // out.
        QCOMPARE(coded.count('$'), 256);
        QVERIFY(coded.startsWith("0$"));
        const auto back = DecodeText(QByteArrayView(coded));
        // QVERIFY leaves the slot on failure, so the optional is not dereferenced when it is
        // empty.
        QVERIFY(back.has_value());
        QCOMPARE(*back, all);
    }

    void cyrillicAndMissingCharacters()
    {
        QCOMPARE(ToCp1251(u"Ёё№"), QByteArray("\xA8\xB8\xB9"));
        QCOMPARE(FromCp1251("\xC0\xFF"), QStringLiteral("Ая"));
        // Characters the code page lacks (also outside the basic plane) become one '?'.
        const QString outside = QString::fromUtf8("a\xE4\xB8\xAD\xF0\x9F\x98\x80z");
        // The input is five UTF-16 units (a, one Chinese character, a surrogate pair, z) but four
        // characters, so four bytes: the pair counts once.
        QCOMPARE(ToCp1251(outside), QByteArray("a??z"));
        QCOMPARE(EncodeText(outside), EncodeText(u"a??z"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("line breaks") << QStringLiteral("Вопрос\r\nвторая строка\nтретья");
        QTest::newRow("separators") << QStringLiteral("#$,~=-=-#$$");
        // Three characters: a zero code neither ends the text nor gets trimmed at its edges.
        QTest::newRow("code 0") << QString(QChar(0)) + QStringLiteral("x") + QChar(0);
        QTest::newRow("cyrillic") << QStringLiteral("Съешь же ещё этих мягких французских булок");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const QByteArray coded = EncodeText(text);
        // Holds only for rows made of code page characters; a surrogate pair would count as two in
        // size() but give one '$'.
        QCOMPARE(coded.count('$'), text.size());
        // Since none of these bytes can appear in a coded text, a file can use them as its own
        // separators and line ends.
        QVERIFY(!coded.contains('\r') && !coded.contains('\n') && !coded.contains('#') && !coded.contains(','));
        QCOMPARE(DecodeText(QByteArrayView(coded)).value(), text);
    }

    // Coded in blocks, a file is the same bytes as coded whole, wherever the blocks end:
    // inside a text longer than a block, between a surrogate pair, at a separator.
    void blocksGiveTheSameBytes()
    {
        // As many characters as fit a block even when each takes the longest coded form.
        const qsizetype chunk = (CodedBlocks::BlockBytes - CodedSlack) / MaxCodedLength;
        QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
        // With chunk - 1 letters in front, the pair's first half is the last unit of the first
        // chunk and its second half starts the next.
        QString longText(chunk - 1, u'Ж');
        longText += pair + QStringLiteral("конец");
        const QList<QString> texts = {QStringLiteral("Вопрос №1"), longText, QString(), QString(3 * chunk + 7, u'9'),
                                      QStringLiteral("a\r\nb")};
        QByteArray whole;
        for (const QString& t : texts)
            whole += EncodeText(t) + '#';

        QByteArray streamed;
        QList<qsizetype> sizes;
        CodedBlocks out([&](QByteArrayView block) {
            sizes.append(block.size());
            streamed += block;
            return true;
        });
        for (const QString& t : texts) {
            out.Text(t);
            out.Plain("#");
        }
        QVERIFY(out.Finish());
        QCOMPARE(streamed, whole);
        // Shows that the output really was split; a single large block would leave the cuts
        // untested.
        QVERIFY(sizes.size() > 3);
        for (qsizetype size : sizes)
            QVERIFY(size > 0 && size <= CodedBlocks::BlockBytes);
        // The pair that straddles a chunk's end is one character outside the code page.
        QVERIFY(whole.contains(EncodeText(u"Ж?к")));
    }

    void refusedBlockStopsTheCoding()
    {
        int calls = 0;
        CodedBlocks out([&](QByteArrayView) {
            ++calls;
            return false;
        });
        // An 'x' is 120 * 12 = 1440, so "1440$" takes five bytes and the text fills several
        // blocks. The first is refused, and neither the rest nor the next text may reach the
        // callback again.
        out.Text(QString(CodedBlocks::BlockBytes, u'x'));
        out.Text(QStringLiteral("y"));
        QVERIFY(!out.Finish());
        QCOMPARE(calls, 1);
    }

    void exactForm()
    {
        QCOMPARE(EncodeText(u""), QByteArray());
        // 65 * 12 = 780, so "780$".
        QCOMPARE(EncodeText(u"A"), QByteArray::number(65 * EncodingFactor) + '$');
        QCOMPARE(EncodeText(QString(QChar(0))), QByteArray("0$"));
        QCOMPARE(DecodeText(QByteArrayView("")).value(), QString());
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("coded");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        const QByteArray a = QByteArray::number(65 * EncodingFactor);
        const QByteArray b = QByteArray::number(66 * EncodingFactor);
        const int none = int(DecodeError::None);
        QTest::newRow("trailing digits ignored") << a + "$" + b + "$123" << true << "AB" << none;
        QTest::newRow("trailing letters ignored") << a + "$xyz" << true << "A" << none;
        // Without any '$' the whole input is an unfinished tail, so the result is an empty text
        // and not an error.
        QTest::newRow("no dollar at all") << QByteArray("1234") << true << "" << none;
        // 18 / 12 = 1.5 -> 2 and 30 / 12 = 2.5 -> 2: halves go to the even code.
        QTest::newRow("half up to even") << QByteArray("18$") << true << QString(QChar(2)) << none;
        QTest::newRow("half down to even") << QByteArray("30$") << true << QString(QChar(2)) << none;
        // 785 / 12 is about 65.4 and gives 65; the next row, 787 / 12, is about 65.6 and gives 66.
        QTest::newRow("below half") << QByteArray::number(65 * EncodingFactor + 5) + "$" << true << "A" << none;
        QTest::newRow("above half") << QByteArray::number(65 * EncodingFactor + 7) + "$" << true << "B" << none;
        QTest::newRow("just below 255.5")
            << QByteArray::number(255 * EncodingFactor + 5) + "$" << true << QString(Cp1251Char(255)) << none;
        // 3066 / 12 = 255.5 goes to the even 256, one past the last code, while 3065 in the row
        // above still rounds to 255.
        QTest::newRow("255.5 rounds to 256")
            << QByteArray::number(255 * EncodingFactor + 6) + "$" << false << "" << int(DecodeError::OutOfRange);
        // Forty digits exceed any 64-bit integer; the token must be reported as out of range, not
        // wrap round to some valid code.
        QTest::newRow("huge token") << QByteArray(40, '9') + "$" << false << "" << int(DecodeError::OutOfRange);
        QTest::newRow("dollar first") << QByteArray("$") << false << "" << int(DecodeError::EmptyToken);
        QTest::newRow("two dollars") << a + "$$" + b + "$" << false << "" << int(DecodeError::EmptyToken);
        // The same kind of letters pass in "trailing letters ignored" because no '$' follows them;
        // a token that is ended must be all digits.
        QTest::newRow("letter in token") << a + "$7a8$" << false << "" << int(DecodeError::NotDecimal);
        QTest::newRow("sign in token") << QByteArray("-12$") << false << "" << int(DecodeError::NotDecimal);
        QTest::newRow("blank in token") << QByteArray(" 12$") << false << "" << int(DecodeError::NotDecimal);
    }
    void decoding()
    {
        QFETCH(QByteArray, coded);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(int, error);
        // Starts as an error, so the good rows also prove that DecodeText sets None on success.
        DecodeError e = DecodeError::EmptyToken;
        const auto result = DecodeText(QByteArrayView(coded), &e);
        QCOMPARE(result.has_value(), ok);
        QCOMPARE(int(e), error);
        if (ok)
            QCOMPARE(*result, text);
        // The same rules through the text overload.
        QCOMPARE(DecodeText(QString::fromLatin1(coded)).has_value(), ok);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        QTest::newRow("whole") << "15" << true << 15.0;
        QTest::newRow("blanks around") << " 7 " << true << 7.0;
        QTest::newRow("signs") << "-3" << true << -3.0;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("point") << "1.5" << true << 1.5;
        // Point and comma both serve as the decimal separator.
        QTest::newRow("comma") << "2,25" << true << 2.25;
        QTest::newRow("leading separator") << ".5" << true << 0.5;
        QTest::newRow("trailing separator") << "5." << true << 5.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("two separators") << "1.2.3" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("digits then letter") << "5a" << false << 0.0;
        QTest::newRow("bare exponent") << "1e" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        QCOMPARE(base::IsNumeric(text), numeric);
        // For text that is not numeric the value column is 0, which is what NumberOr0 must return.
        QCOMPARE(base::NumberOr0(text), value);
    }

    void rounding()
    {
        // The halves are exact in binary, so they are true ties; 2.4999 and 2.5001 show that only
        // a tie goes to the even neighbour. A result of -0.0 for -0.5 would also pass, as it
        // equals 0.
        const std::pair<double, double> cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},    {3.5, 4},
                                                   {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
        for (auto [in, out] : cases)
            QCOMPARE(base::RoundHalfEven(in), out);
        QCOMPARE(base::ToInt16(32767.4), std::int16_t(32767));
        // Values beyond 16 bits stop at the nearest end of the range instead of wrapping.
        QCOMPARE(base::ToInt16(40000.0), std::int16_t(32767));
        QCOMPARE(base::ToInt16(-40000.0), std::int16_t(-32768));
        // Read with a comma as 4.5, then rounded as a tie to the even 4.
        QCOMPARE(base::ToInt16(QStringView(u"4,5")).value(), std::int16_t(4));
        QVERIFY(!base::ToInt16(QStringView(u"x")).has_value());
        QCOMPARE(base::NumberText(6), QStringLiteral("6"));
        QCOMPARE(base::NumberText(1.5), QStringLiteral("1.5"));
        // Negative zero must not show its sign as "-0".
        QCOMPARE(base::NumberText(-0.0), QStringLiteral("0"));
    }

    void plainFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("cyrillic") << "Тест по физике" << true;
        // Dots are refused only when they are the whole name, "." or "..", which would mean the
        // folder itself or its parent.
        QTest::newRow("dots inside") << "a.b..c" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        // Refused on every platform, also where a backslash is an ordinary character in a file
        // name.
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line break") << "a\nb" << false;
        QTest::newRow("delete") << QString("a") + QChar(0x7F) << false;
    }
    void plainFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainFolderName(name), plain);
    }
};

ZORVIN_TEST(TestCodedText)

#include "TestCodedText.moc"
