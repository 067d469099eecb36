/*
 * Drives a whole test run through the real widgets, gives wrong answers on purpose, then opens the
 * review window from the result window and reads back what it shows. A Runner adds a test, starts
 * it and answers the questions in order; Main().Balls() then gives the result form, whose Command1
 * opens the form returned by Review(). The review must be reached in that order, since its rows
 * come from the answers just given. Small helpers turn the state of its widgets into strings, so
 * that one comparison covers a whole row.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "forms/Label.h"
#include "forms/TextViewer.h"
#include "forms/Twips.h"
#include "run/frmBalls.h"
#include "run/frmHist.h"
#include "run/frmMain.h"
#include "tests/run/RunFixture.h"
#include "tests/support/ListItems.h"
#include "tests/support/TestClasses.h"

using namespace runtest;
using testsupport::Items;

namespace {

// "1" for each variant box shown light yellow, "0" for white.
QString Highlights(run::frmHist* h)
{
    QString s;
    for (forms::TextViewer* box : h->txtV)
        s += run::BoxColour(box) == run::frmHist::RightColour   ? u'1'
             : run::BoxColour(box) == run::frmHist::PlainColour ? u'0'
                                                                : u'?';
    return s;
}

// One digit per variant box, "1" if visible. isVisible() is also false while the window itself is
// hidden, so this means something only once the review is open.
QString Shown(run::frmHist* h)
{
    QString s;
    for (forms::TextViewer* box : h->txtV)
        s += box->isVisible() ? u'1' : u'0';
    return s;
}

// TypedLayout wants all five widgets visible and ChoiceLayout wants all five hidden, so a layout
// switched only halfway fails both.
bool TypedLayout(run::frmHist* h)
{
    return h->lblV1->isVisible() && h->lblV2->isVisible() && h->lblV3->isVisible() && h->lstVar->isVisible() &&
           h->lstVarBal->isVisible();
}

bool ChoiceLayout(run::frmHist* h)
{
    return !h->lblV1->isVisible() && !h->lblV2->isVisible() && !h->lblV3->isVisible() && !h->lstVar->isVisible() &&
           !h->lstVarBal->isVisible();
}

}  // namespace

class TestReview : public QObject {
    Q_OBJECT

private slots:
    // Four wrong answers of five, paged through to both ends and back.
    void pagingAndHighlights()
    {
        Runner r;
        // The last two arguments of a question are its key and its points. Types 5, 2, 1 and 3 are
        // answered wrongly in turn, and the fifth question is answered right so that the review
        // has something to leave out.
        r.AddTest(
            QStringLiteral("География"),
            Settings({{teststore::VariantCount, "5"}, {teststore::WrongAnswerReport, "1"}}),
            {Question(QStringLiteral("Столица?"), "5", "0~Москва~3~Питер~1~", "3"),
             Question(QStringLiteral("Газ?"), "2", "3", "1"), Question(QStringLiteral("Металлы?"), "1", "135", "2"),
             Question(QStringLiteral("Соль?"), "3", "0~5~0~0~0~0~", "5"),
             Question(QStringLiteral("Лёгкий"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("География")));
        // TypeAnswer also submits the answer, so no Answer() follows it, unlike the clicked
        // variants.
        r.TypeAnswer(QStringLiteral("Берлин"));
        r.ClickVariant(0);
        r.Answer();
        r.ClickVariant(0);
        r.Answer();
        // Submitted with nothing marked, which makes the weighted question count as wrong.
        r.Answer();
        r.ClickVariant(0);
        r.Answer();
        run::frmBalls* b = r.Main().Balls();
        // The result form may appear only after events have run, so this polls instead of checking
        // once.
        QTRY_VERIFY(b->isVisible());
        QVERIFY(b->Command1->isEnabled());
        QTest::mouseClick(b->Command1, Qt::LeftButton);
        run::frmHist* h = b->Review();
        QVERIFY(h && h->isVisible());
        QCOMPARE(h->size(), QSize(forms::Px(8100), forms::Px(5565)));
        QCOMPARE(h->Label4->text(), QStringLiteral("Неверные ответы:"));
        QCOMPARE(h->lblAllQ->text(), QStringLiteral("5"));
        QCOMPARE(h->lblNumN->text(), QStringLiteral("4"));

        // Row 1: the typed answer's accepted answers, their points and the case line.
        QCOMPARE(h->txtNQ->text(), QStringLiteral("1"));
        QCOMPARE(h->txtQ->Text(), QStringLiteral("Столица?"));
        QVERIFY(TypedLayout(h));
        QCOMPARE(Shown(h), QStringLiteral("000000"));
        QCOMPARE(h->lblV3->text(), QStringLiteral("Регистр неважен"));
        QCOMPARE(Items(h->lstVar), (QStringList{"Москва", "Питер"}));
        QCOMPARE(Items(h->lstVarBal), (QStringList{"3", "1"}));
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list. Selecting in either list must select the same row in the other.
        QTest::mouseClick(h->lstVar->viewport(), Qt::LeftButton, Qt::NoModifier,
                          h->lstVar->visualItemRect(h->lstVar->item(1)).center());
        QCOMPARE(h->lstVarBal->currentRow(), 1);
        QTest::mouseClick(h->lstVarBal->viewport(), Qt::LeftButton, Qt::NoModifier,
                          h->lstVarBal->visualItemRect(h->lstVarBal->item(0)).center());
        QCOMPARE(h->lstVar->currentRow(), 0);

        // Row 2: a single choice shows its variant boxes, the right one light yellow.
        QTest::mouseClick(h->Command3, Qt::LeftButton);
        QCOMPARE(h->txtNQ->text(), QStringLiteral("2"));
        QCOMPARE(h->txtQ->Text(), QStringLiteral("Газ?"));
        QVERIFY(ChoiceLayout(h));
        // Five variants are set for the test, so the sixth box stays hidden.
        QCOMPARE(Shown(h), QStringLiteral("111110"));
        QCOMPARE(h->txtV[2]->Text(), QStringLiteral("Вариант 3"));
        QCOMPARE(Highlights(h), QStringLiteral("001000"));

        QTest::mouseClick(h->Command3, Qt::LeftButton);
        // The key 135 lights boxes 1, 3 and 5.
        QCOMPARE(Highlights(h), QStringLiteral("101010"));
        QTest::mouseClick(h->Command3, Qt::LeftButton);
        QCOMPARE(h->txtQ->Text(), QStringLiteral("Соль?"));
        // A weighted key names no single right variant, so no box is lit, and the colours of the
        // row before must be gone.
        QCOMPARE(Highlights(h), QStringLiteral("000000"));
        // Already on the last of four rows: another step forward must change nothing.
        QTest::mouseClick(h->Command3, Qt::LeftButton);
        QCOMPARE(h->txtNQ->text(), QStringLiteral("4"));
        QCOMPARE(h->txtQ->Text(), QStringLiteral("Соль?"));

        QTest::mouseClick(h->Command2, Qt::LeftButton);
        QCOMPARE(h->txtQ->Text(), QStringLiteral("Металлы?"));
        QCOMPARE(Highlights(h), QStringLiteral("101010"));
        QTest::mouseClick(h->Command2, Qt::LeftButton);
        QTest::mouseClick(h->Command2, Qt::LeftButton);
        QVERIFY(TypedLayout(h));
        QCOMPARE(Highlights(h), QStringLiteral("000000"));
        // The same at the front: a step back from row 1 stays there.
        QTest::mouseClick(h->Command2, Qt::LeftButton);
        QCOMPARE(h->txtNQ->text(), QStringLiteral("1"));

        // Closing unloads it; the next opening starts again at row 1.
        QTest::mouseClick(h->Command3, Qt::LeftButton);
        // The form is on row 2 here, so finding row 1 after reopening proves a fresh start.
        QTest::mouseClick(h->Command1, Qt::LeftButton);
        // The closed form goes away with the event loop; h is stale from here until it is fetched
        // again.
        QTRY_VERIFY(!b->Review());
        QTest::mouseClick(b->Command1, Qt::LeftButton);
        h = b->Review();
        QVERIFY(h && h->isVisible());
        QCOMPARE(h->txtNQ->text(), QStringLiteral("1"));
        QCOMPARE(h->txtQ->Text(), QStringLiteral("Столица?"));
        QCOMPARE(r.ends.Count(), 0);
    }

    // The case line of a typed row follows its flag; a flag of neither kind keeps it.
    void caseLine()
    {
        Runner r;
        // ABC misses abc only because flag 1 makes case matter. The question with flag x must come
        // second, as it shows whatever line the first one set.
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::WrongAnswerReport, "1"}}),
                  {Question(QStringLiteral("Один"), "5", "1~abc~2~", "1"),
                   Question(QStringLiteral("Два"), "5", "x~def~", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        r.TypeAnswer(QStringLiteral("ABC"));
        r.TypeAnswer(QStringLiteral("нет"));
        run::frmBalls* b = r.Main().Balls();
        QTRY_VERIFY(b->isVisible());
        QTest::mouseClick(b->Command1, Qt::LeftButton);
        run::frmHist* h = b->Review();
        QCOMPARE(h->lblV3->text(), QStringLiteral("Регистр важен"));
        QTest::mouseClick(h->Command3, Qt::LeftButton);
        QCOMPARE(h->lblV3->text(), QStringLiteral("Регистр важен"));
        // An answer without its points has no partner to select.
        QCOMPARE(Items(h->lstVar), QStringList{"def"});
        QCOMPARE(h->lstVarBal->count(), 0);
        QTest::mouseClick(h->lstVar->viewport(), Qt::LeftButton, Qt::NoModifier,
                          h->lstVar->visualItemRect(h->lstVar->item(0)).center());
        QCOMPARE(h->lstVarBal->currentRow(), -1);
    }
};

ZORVIN_TEST(TestReview)
#include "TestReview.moc"
