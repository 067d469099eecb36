/*
 * Drives two hidden windows of the test choice form with simulated mouse events: a three by three
 * lights puzzle and the bouncing ball that takes its place once it is solved. Both windows are
 * children of the choice form, so findChild tells whether one exists, and a null result after
 * closing shows that it was destroyed. Each test builds its own Runner and activates the choice
 * form before OpenPuzzle clicks on it. Waits stand where a timer or the deletion of a window needs
 * the event loop.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/Colors.h"
#include "forms/Label.h"
#include "forms/Shape.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/frmAbout.h"
#include "run/frmAbout1.h"
#include "run/frmChoice.h"
#include "run/frmMain.h"
#include "tests/run/RunFixture.h"
#include "tests/support/TestClasses.h"

using namespace runtest;

namespace {

// The three steps that arm "ВЫХОД", then "ВЫХОД".
run::frmAbout* OpenPuzzle(run::frmChoice* c)
{
    QTest::mouseClick(c->Label3, Qt::LeftButton);
    QTest::mouseDClick(c->Text1, Qt::LeftButton);
    QTest::mouseClick(c->Label5, Qt::LeftButton);
    QTest::mouseClick(c->Command2, Qt::LeftButton);
    // Null when the steps opened no window, so callers check the pointer before they use it.
    return c->findChild<run::frmAbout*>();
}

// "#" for a dark light, "." for a light one, lights 1 to 9.
QString Board(run::frmAbout* p)
{
    QString s;
    // A colour that is neither of the two greys becomes "?", which matches no expected board and
    // makes the comparison fail.
    for (QPushButton* light : p->cmdLight)
        s += forms::BackColor(light) == forms::Grey ? u'#' : forms::BackColor(light) == forms::LightGrey ? u'.' : u'?';
    return s;
}

}  // namespace

class TestPuzzles : public QObject {
    Q_OBJECT

private slots:
    void lightsOutBoard()
    {
        Runner r;
        run::frmChoice* c = r.Load().Choice();
        QVERIFY(Activate(c));
        QVERIFY(!c->findChild<run::frmAbout*>());
        run::frmAbout* p = OpenPuzzle(c);
        QVERIFY(p && p->isVisible());
        QVERIFY(c->isVisible());
        QCOMPARE(r.ends.Count(), 0);
        QCOMPARE(p->windowTitle(), QStringLiteral("Секрет."));
        QCOMPARE(p->size(), QSize(forms::Px(1275), forms::Px(1695)));
        QCOMPARE(p->Label4->text(), QStringLiteral("Секрет."));
        // Lights 1 and 9 fix the corners of the grid. They lie 720 twips apart each way, so 360
        // per light when evenly spaced, 15 less than a light's own size.
        QCOMPARE(p->cmdLight[0]->geometry(), forms::TwipsRect(90, 420, 375, 375));
        QCOMPARE(p->cmdLight[8]->geometry(), forms::TwipsRect(810, 1140, 375, 375));
        QCOMPARE(p->cmd->geometry(), forms::TwipsRect(180, 1500, 915, 135));
        QCOMPARE(forms::BackColor(p->Command11), quint32(0xC0C0C0));
        QVERIFY(p->Timer1->isActive());
        QCOMPARE(p->Timer1->interval(), 500);
        QCOMPARE(Board(p), QStringLiteral("........."));

        // cmdLight counts from 0, so index 4 is the centre. A click flips the light and its
        // neighbours above, below, left and right, and a second click undoes the first.
        QTest::mouseClick(p->cmdLight[4], Qt::LeftButton);
        QCOMPARE(Board(p), QStringLiteral(".#.###.#."));
        QTest::mouseClick(p->cmdLight[4], Qt::LeftButton);
        QCOMPARE(Board(p), QStringLiteral("........."));
        QTest::mouseClick(p->cmdLight[0], Qt::LeftButton);
        QCOMPARE(Board(p), QStringLiteral("##.#....."));
        QTest::mouseClick(p->cmd, Qt::LeftButton);
        QCOMPARE(Board(p), QStringLiteral("........."));

        // Only "X" closes it; the test choice stays as it was.
        p->close();
        QVERIFY(p->isVisible());
        QTest::mouseClick(p->Command11, Qt::LeftButton);
        // The window is destroyed through the event loop, hence the wait. From here on p dangles
        // until it is looked up again below.
        QTRY_VERIFY(!c->findChild<run::frmAbout*>());
        QVERIFY(c->isVisible());
        QCOMPARE(forms::Tag(c->Label3), QStringLiteral("0"));
        QCOMPARE(r.ends.Count(), 0);

        // Opened again, it starts afresh.
        QTest::mouseClick(c->Label5, Qt::LeftButton);
        // This opening began on Label5, where OpenPuzzle begins on Label3.
        QTest::mouseDClick(c->Text1, Qt::LeftButton);
        QTest::mouseClick(c->Label5, Qt::LeftButton);
        QTest::mouseClick(c->Command2, Qt::LeftButton);
        p = c->findChild<run::frmAbout*>();
        QVERIFY(p && p->isVisible());
        QCOMPARE(Board(p), QStringLiteral("........."));
    }

    // Solved, the puzzle gives way to the ball, which falls, is kicked and bounces.
    void solvedPuzzleShowsTheBall()
    {
        Runner r;
        run::frmChoice* c = r.Load().Choice();
        QVERIFY(Activate(c));
        run::frmAbout* p = OpenPuzzle(c);
        QVERIFY(p);
        for (int n : {1, 3, 5, 7, 9})
            QTest::mouseClick(p->cmdLight[n - 1], Qt::LeftButton);
        // All nine are dark because each was flipped an odd number of times: light 2 by 1, 3 and
        // 5, light 5 by itself alone. The board is read before the wait, since p is gone after it.
        QCOMPARE(Board(p), QStringLiteral("#########"));
        QTRY_VERIFY(!c->findChild<run::frmAbout*>());
        auto* ball = c->findChild<run::frmAbout1*>();
        QVERIFY(ball && ball->isVisible());
        QCOMPARE(ball->windowTitle(), QStringLiteral("Секрет. Уровень 2"));
        QCOMPARE(ball->size(), QSize(forms::Px(3405), forms::Px(3405)));
        QCOMPARE(ball->ScaleHeight(), 3405);
        QCOMPARE(ball->Shape->GetKind(), forms::Shape::Circle);
        QCOMPARE(ball->Shape->FillColor(), forms::Grey);
        QCOMPARE(ball->UpDown->interval(), 100);
        QCOMPARE(ball->LeftRight->interval(), 100);

        // Falling from rest; the shape follows the ball.
        QTRY_VERIFY(ball->ball.top > 1600);
        // By now the ball has moved at least 1, 11, 21 and 31 twips, from 1560 to 1624, the first
        // position past 1600.
        QCOMPARE(ball->Shape->geometry(), forms::TwipsRect(ball->ball.left, ball->ball.top, 255, 255));
        QCOMPARE(forms::Tag(ball->LeftRight), QStringLiteral("2"));

        // The top zone stops the fall at once and throws the ball up.
        const int up = ball->ball.upSpeed;
        // A kick adds 250 to the upward speed the ball already has, so that speed is taken right
        // before the click.
        QTest::mouseClick(ball->Label2, Qt::LeftButton);
        QCOMPARE(ball->ball.upSpeed, up + 250);
        QCOMPARE(ball->ball.downSpeed, 0);
        QCOMPARE(forms::Tag(ball->UpDown), QStringLiteral("1"));

        // The right zone throws it right, where the wall sends it back.
        QTest::mouseClick(ball->Label3, Qt::LeftButton);
        QCOMPARE(ball->ball.rightSpeed, 250);
        QCOMPARE(forms::Tag(ball->LeftRight), QStringLiteral("1"));
        // At 250, 249, 248 and so on the ball needs seven ticks for the 1590 twips to the wall.
        QTRY_COMPARE(forms::Tag(ball->LeftRight), QStringLiteral("0"));
        QVERIFY(ball->ball.left <= 3405 - 255);
        QTest::mouseClick(ball->Label1, Qt::LeftButton);
        QCOMPARE(forms::Tag(ball->LeftRight), QStringLiteral("0"));
        QCOMPARE(ball->ball.rightSpeed, 0);

        ball->close();
        QVERIFY(ball->isVisible());
        QTest::mouseClick(ball->cmdExit, Qt::LeftButton);
        QTRY_VERIFY(!c->findChild<run::frmAbout1*>());
        QVERIFY(c->isVisible());
        QCOMPARE(r.ends.Count(), 0);
    }
};

ZORVIN_TEST(TestPuzzles)
#include "TestPuzzles.moc"
