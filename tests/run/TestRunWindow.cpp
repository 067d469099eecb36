/*
 * Drives the run window with simulated mouse and keyboard input and compares its controls and
 * state with expected values. A typical test builds one or more questions with Question, hands
 * them to a Runner together with Settings, starts the run under a testee's name and then works on
 * the frmMain it gets from Main(). Answering moves the run to the next question, so tests with
 * several questions also check what the window resets or hides in between. Positions and sizes are
 * mostly written in twips and converted with Px before they are compared with widget geometry.
 */
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVideoWidget>

#include "forms/Colors.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MediaPlayer.h"
#include "forms/Shape.h"
#include "forms/Tag.h"
#include "forms/TextViewer.h"
#include "forms/Twips.h"
#include "run/QuestionLabel.h"
#include "run/frmMain.h"
#include "run/frmPicture.h"
#include "tests/run/RunFixture.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/TestClasses.h"
#include "teststore/Cp1251.h"

using namespace runtest;
using forms::Px;
using forms::Tw;

namespace {

// Reads the fill colours in variant order, hidden shapes included, so the list has one entry per
// control and not one per variant in use.
QList<quint32> MarkColours(run::frmMain& m)
{
    QList<quint32> colours;
    for (forms::Shape* s : m.Shape1)
        colours.append(s->FillColor());
    return colours;
}

// Pads the given colours with light grey up to six entries, so a test names just the leading marks
// that matter. Colours({LightGrey, Grey}) gives light grey, grey and four more light greys, which
// also proves that no other mark changed when compared with MarkColours as a whole. A list of six
// or more comes back as it is.
QList<quint32> Colours(std::initializer_list<quint32> first)
{
    QList<quint32> c(first);
    while (c.size() < 6)
        c.append(forms::LightGrey);
    return c;
}

// Numbers the lines from 0 and ends every one with CR LF, the last included. Split at the line
// ends, Lines(7) therefore gives eight rows, the eighth empty, while Lines(9) followed by a word
// gives ten. Zero gives an empty text.
QString Lines(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Строка %1\r\n").arg(i);
    return text;
}

}  // namespace

// Each slot builds its own Runner and its own test, so no run state passes from one slot to the
// next and they can be run singly.
class TestRunWindow : public QObject {
    Q_OBJECT

private slots:
    void startLaysOutTheWindow()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(), {Question(QStringLiteral("Вопрос"), "1", "12", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QVERIFY(m.windowState() & Qt::WindowMaximized);
        // The window is maximised, so its width depends on the screen. The right-hand controls are
        // therefore checked by their distance from the right edge in twips, not by fixed
        // positions.
        const int W = Tw(m.width());
        QCOMPARE(m.imgBack->size(), m.size());
        QCOMPARE(m.Image1->x(), Px(W - 1600));
        QCOMPARE(m.Label1->x(), Px(W - 820));
        QCOMPARE(m.Label2->x(), Px(W - 1250));
        QCOMPARE(m.lblQ->geometry(), forms::TwipsRect(120, 1500, 6735, 2355));
        QCOMPARE(m.lblQ->font().family(), QStringLiteral("Courier New"));

        // Three variants with square marks; the decorated answer button at its place.
        for (int i = 0; i < 6; ++i) {
            // All six controls of each array exist whatever the variant count is; the unused ones
            // are hidden. With three variants, indexes 0 to 2 are visible and 3 to 5 are not.
            QCOMPARE(m.Vari[i]->isVisible(), i < 3);
            QCOMPARE(m.Shape1[i]->isVisible(), i < 3);
            QCOMPARE(m.imgV[i]->isVisible(), i < 3);
            QCOMPARE(m.Shape1[i]->GetKind(), forms::Shape::Square);
            QCOMPARE(m.Vari[i]->text(), QStringLiteral("Вариант %1").arg(i + 1));
        }
        // Label3 over Image3 takes the place of Command1 in the decorated look; plainLook checks
        // the opposite choice.
        QVERIFY(m.Label3->isVisible() && m.Image3->isVisible() && !m.Command1->isVisible());
        QCOMPARE(m.Image3->y(), Px(5400));
        QCOMPARE(m.Command1->y(), Px(5430));
        QCOMPARE(m.Label3->y(), Px(5520));
        QVERIFY(m.Image2->isVisible() && m.imgQue->isVisible());
        QCOMPARE(m.state.forMaxBall, QStringLiteral("1"));
    }

    // Uses a question of type 2 with six variants and a time limit, so one run covers the round
    // marks, the full set of variants and the visible clock as well as the plain controls.
    void plainLook()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"),
                  Settings({{teststore::PlainLook, "1"}, {teststore::VariantCount, "6"}, {teststore::TimeLimit, "60"}}),
                  {Question(QStringLiteral("Вопрос"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QVERIFY(m.Command1->isVisible());
        QVERIFY(!m.Label3->isVisible() && !m.Image3->isVisible());
        QVERIFY(!m.Image2->isVisible() && !m.imgQue->isVisible() && !m.Image4->isVisible());
        QVERIFY(m.lblTime->isVisible());
        for (int i = 0; i < 6; ++i) {
            // In the plain look the variant pictures are moved far to the left of the window
            // instead of being hidden. isVisible() stays true for them, so their position is what
            // tells the two looks apart.
            QCOMPARE(m.imgV[i]->x(), Px(-10000));
            QVERIFY(m.imgV[i]->isVisible());
            QCOMPARE(m.Vari[i]->GetBackStyle(), forms::Label::Opaque);
            QCOMPARE(m.Shape1[i]->GetKind(), forms::Shape::Circle);
        }
        QCOMPARE(m.lblQ->GetBackStyle(), forms::Label::Opaque);
        QCOMPARE(m.Command1->y(), Px(6900));
    }

    // In a type 2 question a click moves the one mark, and clicking the marked variant again does
    // not clear it. ClickVariant takes an index from 0, the same as the list from MarkColours.
    void singleChoiceMarks()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::VariantCount, "6"}}),
                  {Question(QStringLiteral("Вопрос"), "2", "5", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        r.ClickVariant(2);
        r.ClickVariant(4);
        QCOMPARE(MarkColours(m).at(2), forms::LightGrey);
        QCOMPARE(MarkColours(m).at(4), forms::Black);
        r.ClickVariant(4);
        QCOMPARE(MarkColours(m).at(4), forms::Black);
        // Counting over all six marks catches a black one left behind on a variant the test did
        // not look at.
        QCOMPARE(MarkColours(m).count(forms::Black), 1);
    }

    // The order of steps matters, since every check builds on the marks and the hover left by the
    // previous ones. Light grey is an idle mark, grey a hovered one and black a chosen one.
    void multipleChoiceMarksAndHover()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::VariantCount, "4"}}),
                  {Question(QStringLiteral("Вопрос"), "1", "2", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();

        QTest::mouseMove(m.Vari[1], QPoint(4, 4));
        QCOMPARE(MarkColours(m), Colours({forms::LightGrey, forms::Grey}));
        QVERIFY(m.Vari[1]->font().underline());
        QTest::mouseClick(m.Vari[1], Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QCOMPARE(MarkColours(m).at(1), forms::Black);
        // A second click unmarks; the mark stays light grey until the mouse moves.
        QTest::mouseClick(m.Vari[1], Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QCOMPARE(MarkColours(m).at(1), forms::LightGrey);
        QTest::mouseMove(m.Vari[1], QPoint(6, 5));
        QCOMPARE(MarkColours(m).at(1), forms::Grey);
        // The third click on this variant, after one that marked it and one that cleared it, so it
        // stays marked for the rest of the test.
        QTest::mouseClick(m.Vari[1], Qt::LeftButton, Qt::NoModifier, QPoint(6, 5));

        // Over a marked variant: it keeps black and its underline; the others lose the hover.
        QTest::mouseMove(m.Vari[2], QPoint(4, 4));
        QCOMPARE(MarkColours(m).at(2), forms::Grey);
        QTest::mouseMove(m.Vari[1], QPoint(8, 4));
        QCOMPARE(MarkColours(m), Colours({forms::LightGrey, forms::Black, forms::LightGrey}));
        QVERIFY(m.Vari[1]->font().underline());
        QVERIFY(!m.Vari[2]->font().underline());

        // Leaving to the background keeps the last hover; the question text takes the
        // underline only.
        QTest::mouseMove(m.Vari[3], QPoint(4, 4));
        QTest::mouseMove(m.imgBack, QPoint(10, m.height() - 10));
        QCOMPARE(MarkColours(m).at(3), forms::Grey);
        QVERIFY(m.Vari[3]->font().underline());
        QTest::mouseMove(m.lblQ, QPoint(10, 10));
        QCOMPARE(MarkColours(m).at(3), forms::Grey);
        for (forms::Label* v : m.Vari)
            QVERIFY(!v->font().underline());

        // The decorated answer label is bold under the mouse, plain again over a variant.
        QTest::mouseMove(m.Label3, QPoint(10, 5));
        QVERIFY(m.Label3->font().bold());
        QTest::mouseMove(m.Vari[0], QPoint(4, 4));
        QVERIFY(!m.Label3->font().bold());
        QTest::mouseMove(m.Label3, QPoint(10, 5));
        QTest::mouseMove(m.Image3, QPoint(Px(1900), Px(20)));
        // The label was bold again from the move before, so the plain font here can come only from
        // moving on to Image3.
        QVERIFY(!m.Label3->font().bold());

        // Answering resets the marks (the key is variant 2 alone).
        r.Answer();
        // The point needs the mark set by the third click on Vari[1], which is variant 2 in the
        // key since keys count from 1. Hovering over the other variants has not turned them into
        // answers.
        QCOMPARE(m.state.score, std::int16_t(1));
    }

    // lstQuest holds all rows of the question and lstQuestTag the index of the first row shown, as
    // text. Seven rows fit, so the last possible first row is the row count less seven: 10 - 7 = 3
    // for the first question and 8 - 7 = 1 for the second.
    void scrollingTenLines()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(),
                  {Question(Lines(9) + QStringLiteral("Конец"), "2", "1", "1"), Question(Lines(7), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QCOMPARE(m.lstQuest.size(), 10);
        QCOMPARE(m.lblQ->ShownRows().size(), 7);
        QCOMPARE(m.lblQ->ShownRows().first(), QStringLiteral("Строка 0"));

        // The timer is stopped so that each tick below is one step; a press sets the lamp.
        m.timUpDown->stop();
        QTest::mousePress(m.img2, Qt::LeftButton);
        QCOMPARE(m.shp2->FillColor(), forms::Grey);
        QStringList firsts;
        for (int tick = 0; tick < 4; ++tick) {
            m.ScrollQuestionText();
            firsts.append(m.lstQuestTag);
        }
        // A left press scrolls one row a tick. The fourth tick finds the text already at its end,
        // row 3, and leaves it there.
        QCOMPARE(firsts, (QStringList{"1", "2", "3", "3"}));
        QCOMPARE(m.lblQ->ShownRows().first(), QStringLiteral("Строка 3"));
        QCOMPARE(m.lblQ->ShownRows().last(), QStringLiteral("Конец"));
        QTest::mouseRelease(m.img2, Qt::LeftButton);
        QCOMPARE(m.shp2->FillColor(), forms::LightGrey);

        QTest::mousePress(m.img1, Qt::RightButton);
        // The button decides the step and the lamp: black for the right button, which goes all the
        // way in one tick (from row 3 to row 0 here), grey for the left one. The middle button
        // below lights nothing.
        QCOMPARE(m.shp1->FillColor(), forms::Black);
        m.ScrollQuestionText();
        QCOMPARE(m.lstQuestTag, QStringLiteral("0"));
        QTest::mouseRelease(m.img1, Qt::RightButton);
        QTest::mousePress(m.img1, Qt::MiddleButton);
        QCOMPARE(m.shp1->FillColor(), forms::LightGrey);
        QTest::mouseRelease(m.img1, Qt::MiddleButton);

        // The running timer: a right press on the down arrow jumps to the last window.
        m.timUpDown->start();
        QTest::mousePress(m.img2, Qt::RightButton);
        // The ticks now come from the timer through the event loop, so the result has to be waited
        // for.
        QTRY_COMPARE(m.lstQuestTag, QStringLiteral("3"));
        QTest::mouseRelease(m.img2, Qt::RightButton);

        // Seven lines (and the empty one after the last CR LF) never move past line 1.
        r.Answer();
        // A new question starts at its first row again, although the previous one was left at row
        // 3.
        QCOMPARE(m.lstQuestTag, QStringLiteral("0"));
        QCOMPARE(m.lstQuest.size(), 8);
        m.timUpDown->stop();
        QTest::mousePress(m.img2, Qt::RightButton);
        m.ScrollQuestionText();
        QCOMPARE(m.lstQuestTag, QStringLiteral("1"));
        QTest::mouseRelease(m.img2, Qt::RightButton);
    }

    // A type 5 key is a leading flag followed by pairs of an accepted answer and its points.
    // 0~Москва~3~Moscow~1~ splits into the flag 0, the answers Москва and Moscow and the points 3
    // and 1, each pair sharing one index in the two lists.
    void typedAnswer()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::WrongAnswerReport, "1"}}),
                  {Question(QStringLiteral("Столица?"), "5", "0~Москва~3~Moscow~1~", "3"),
                   Question(QStringLiteral("Река?"), "5", "1~Волга~2~", "2"),
                   Question(QStringLiteral("Ещё"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QVERIFY(m.txtKeybText->isVisible() && m.lblKeybOK->isVisible() && m.imgKeyb->isVisible());
        QVERIFY(!m.Vari[0]->isVisible() && !m.Label3->isVisible() && !m.Command1->isVisible());
        QCOMPARE(m.state.lstDeVar, (QStringList{"Москва", "Moscow"}));
        QCOMPARE(m.state.lstDeBal, (QStringList{"3", "1"}));
        QCOMPARE(m.state.lstDeVarTag, QStringLiteral("0"));
        r.TypeAnswer(QStringLiteral("МОСКВА"));
        // With the flag 0 the case of letters does not count: МОСКВА matches Москва and earns its
        // 3 points.
        QCOMPARE(m.state.score, std::int16_t(3));
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №2"));
        QVERIFY(m.txtKeybText->text().isEmpty());
        r.TypeAnswer(QStringLiteral("волга"));
        // With the flag 1 the case counts, so волга does not match Волга and the score stays at 3.
        QCOMPARE(m.state.score, std::int16_t(3));
        // WrongColumn picks one member out of every entry. A single value in each list shows that
        // the correct first answer was not recorded, and the key is kept in its raw form, flag and
        // points included.
        QCOMPARE(WrongColumn(m.state.wrongAnswers, &run::WrongAnswer::question), QStringList{"Река?"});
        QCOMPARE(WrongColumn(m.state.wrongAnswers, &run::WrongAnswer::type), QStringList{"5"});
        QCOMPARE(WrongColumn(m.state.wrongAnswers, &run::WrongAnswer::key), QStringList{"1~Волга~2~"});
        QVERIFY(m.Vari[0]->isVisible() && !m.txtKeybText->isVisible());
    }

    // Three questions in a row take the viewer through its states: a picture at its own size, one
    // that has to be reduced, and none, when the viewer hides. The tag of WM1 is 1 while the
    // viewer is in use and 0 otherwise.
    void pictureViewerStaysInFront()
    {
        Runner r;
        const QString small = DrawPicture(r.SourceFolder(), QStringLiteral("small.jpg"), {200, 120}, Qt::red, "JPEG");
        const QString large = DrawPicture(r.SourceFolder(), QStringLiteral("large.gif"), {1040, 300}, Qt::blue, "GIF");
        r.AddTest(QStringLiteral("Тест"), Settings(),
                  {Question(QStringLiteral("Картинка"), "2", "1", "1", small),
                   Question(QStringLiteral("Большая"), "2", "1", "1", large),
                   Question(QStringLiteral("Без"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        run::frmPicture* v = m.Picture();
        QTRY_VERIFY(v->isVisible());
        QCOMPARE(forms::Tag(m.WM1), QStringLiteral("1"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Картинка к вопросу"));
        const QRect screenArea(m.mapToGlobal(QPoint(0, 0)), m.size());
        QCOMPARE(v->frameGeometry().bottomRight(), screenArea.bottomRight());
        QCOMPARE(v->frameGeometry().size(), QSize(200, 120));
        QVERIFY(!v->text1->isVisible());
        QCOMPARE(v->Image1->size(), v->size());
        // JPEG is lossy, so the red is checked against a threshold and not for equality.
        QVERIFY(QColor(v->Image1->Picture().toImage().pixel(5, 5)).red() > 240);  // a JPEG copy

        // A press on the run window gives the viewer the focus again.
        for (QWidget* target : std::initializer_list<QWidget*>{m.imgBack, m.lblQ, m.lblNQ, m.Vari[0], m.lblTestName}) {
            // The run window must be active before each press, or a viewer still active from the
            // previous round would satisfy the check without the press doing anything.
            QVERIFY(Activate(&m));
            QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(v));
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        }

        // The viewer refuses to close.
        v->close();
        QVERIFY(v->isVisible());

        QVERIFY(Activate(&m));
        r.Answer();
        QTRY_VERIFY(v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("Картинка к вопросу (размер уменьшен)"));
        // Both sides are halved, 1040 x 300 to 520 x 150, so the proportions stay. The corner
        // below is still the one of the run window.
        QCOMPARE(v->frameGeometry().size(), QSize(520, 150));
        QCOMPARE(v->frameGeometry().bottomRight(), screenArea.bottomRight());

        // Resizing stretches the picture to the new client area.
        v->resize(300, 200);
        QCOMPARE(v->Image1->size(), QSize(300, 200));

        QVERIFY(Activate(&m));
        r.Answer();
        QVERIFY(!v->isVisible());
        QCOMPARE(forms::Tag(m.WM1), QStringLiteral("0"));
        QVERIFY(Activate(&m));
        QTest::mousePress(m.imgBack, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QTest::mouseRelease(m.imgBack, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // With the viewer hidden a press must not bring it forward, so the run window stays
        // active.
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&m));
    }

    // The extension is in capitals and the bytes are in code page 1251, so the test covers both
    // the recognition of a text file and its decoding. The file is closed before the test is built
    // so that its buffered bytes are on the disk.
    void textAttachment()
    {
        Runner r;
        const QString text = r.Source(QStringLiteral("note.TXT"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(teststore::ToCp1251(QStringLiteral("Прочтите внимательно")));
        f.close();
        r.AddTest(QStringLiteral("Тест"), Settings(), {Question(QStringLiteral("Текст"), "2", "1", "1", text)});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmPicture* v = r.Main().Picture();
        QTRY_VERIFY(v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("Прикрепленный текст"));
        QVERIFY(v->text1->isVisible());
        QCOMPARE(v->text1->Text(), QStringLiteral("Прочтите внимательно"));
        QCOMPARE(v->frameGeometry().size(), QSize(Px(6000), Px(5000)));
    }

    // With the shuffle on, every question shows its own picture.
    void shuffledQuestionsShowTheirOwnPictures()
    {
        Runner r;
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        QList<teststore::QuestionRecord> questions;
        for (int i = 0; i < colours.size(); ++i) {
            // Colour and width both encode the question's number: question 2 gets a blue picture
            // 42 pixels wide. BMP keeps pixels exactly, so the colour can be compared for
            // equality.
            const QString pic =
                DrawPicture(r.SourceFolder(), QStringLiteral("p%1.bmp").arg(i), {40 + i, 30}, colours[i]);
            questions.append(Question(QStringLiteral("Q%1").arg(i), "2", "1", "1", pic));
        }
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::QuestionShuffle, "1"}}), questions);
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QCOMPARE(m.state.lstShuff.size(), 4);
        for (int shown = 0; shown < 4; ++shown) {
            // The shuffled order is not known in advance, so the number is read back from the text
            // on the screen: Q2 gives 2, which indexes the colours. The check holds for any order.
            const int original = m.lblQ->text().mid(1).toInt();
            run::frmPicture* v = m.Picture();
            QTRY_VERIFY(v->isVisible());
            QCOMPARE(QColor(v->Image1->Picture().toImage().pixel(1, 1)), colours[original]);
            QCOMPARE(v->Image1->Picture().width(), 40 + original);
            QVERIFY(Activate(&m));
            r.Answer();
        }
    }

    // Needs the sox program to make its clip and is skipped without it. The second question has no
    // attachment, which shows that the player is put away again.
    void soundPlaysAtTheBottomRight()
    {
        const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
        if (sox.isEmpty())
            QSKIP("sox is not installed");
        Runner r;
        const QString clip = r.Source(QStringLiteral("beep.wav"));
        // Makes three seconds of a 440 Hz tone, mono at 8000 samples a second; -n means there is
        // no input file. The clip has to last until the test pauses it.
        QCOMPARE(QProcess::execute(sox, {"-n", "-r", "8000", "-c", "1", clip, "synth", "3", "sine", "440"}), 0);
        r.AddTest(
            QStringLiteral("Тест"), Settings(),
            {Question(QStringLiteral("Звук"), "2", "1", "1", clip), Question(QStringLiteral("Тихо"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QVERIFY(m.WM1->isVisible());
        // The player is given the attachment from the folder named after the test, under the
        // question's number and not its source name: beep.wav plays as 1.wav.
        QVERIFY(m.WM1->Url().endsWith(QStringLiteral("/Тест/1.wav")));
        QCOMPARE(m.WM1->geometry().bottomRight(), m.rect().bottomRight());
        QCOMPARE(m.WM1->size(), QSize(Px(5220), Px(495)));
        QCOMPARE(forms::Tag(m.WM1), QStringLiteral("0"));
        QVERIFY(!m.Picture()->isVisible());
        // At the sound size the player is its control bar.
        QCOMPARE(m.WM1->bar->geometry(), m.WM1->rect());
        QVERIFY(m.WM1->bar->isVisible() && m.WM1->cmdPlay->isVisible());

        // No viewer to bring forward: a press keeps the run window active.
        QVERIFY(Activate(&m));
        QTest::mousePress(m.imgBack, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QTest::mouseRelease(m.imgBack, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&m));

        // The bar's pause leaves the focus where it was: a click on the bar is no input
        // to the run window.
        QWidget* focused = QApplication::focusWidget();
        // The button is enabled only once the player can use the clip, which may take a while, so
        // the wait is longer than the default.
        QTRY_VERIFY_WITH_TIMEOUT(m.WM1->cmdPlay->isEnabled(), 10000);
        QTest::mouseClick(m.WM1->cmdPlay, Qt::LeftButton);
        // The click pauses because the clip already plays by itself when the question is shown.
        QTRY_COMPARE(m.WM1->PlaybackState(), forms::PlayState::Paused);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&m));

        r.Answer();
        QVERIFY(!m.WM1->isVisible());
        QVERIFY(m.WM1->Url().isEmpty());
    }

    // A video: the player at the video size in the corner, its bar along the window's
    // bottom, the picture above it. One the player cannot read shows no message.
    void videoPlaysAboveItsBar()
    {
        Runner r;
        const QString clip = r.Source(QStringLiteral("film.avi"));
        QFile file(clip);
        // A file of 4096 equal letters is no video, whatever its extension. It lets one test cover
        // the layout, which follows from the type of the attachment, and the failure to play.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096);
        file.close();
        r.AddTest(
            QStringLiteral("Тест"), Settings(),
            {Question(QStringLiteral("Видео"), "2", "1", "1", clip), Question(QStringLiteral("Тихо"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QVERIFY(m.WM1->isVisible());
        QVERIFY(m.WM1->Url().endsWith(QStringLiteral("/Тест/1.avi")));
        QCOMPARE(m.WM1->geometry().bottomRight(), m.rect().bottomRight());
        QCOMPARE(m.WM1->size(), QSize(Px(5220), Px(4455)));
        QCOMPARE(m.WM1->bar->height(), Px(495));
        // The bar's coordinates are relative to its parent, so its corner is mapped to the run
        // window before the two are compared.
        QCOMPARE(m.WM1->bar->mapTo(&m, m.WM1->bar->rect().bottomRight()), m.rect().bottomRight());
        auto* picture = m.WM1->findChild<QVideoWidget*>();
        QVERIFY(picture);
        // The picture takes what the bar leaves, 4455 - 495 twips in height. The subtraction is
        // done on pixels, because converting the difference could round differently from the two
        // heights.
        QTRY_COMPARE(QRect(picture->mapTo(m.WM1, QPoint(0, 0)), picture->size()),
                     QRect(0, 0, Px(5220), Px(4455) - Px(495)));
        // The failure is reported asynchronously and may show either as an error text or as
        // CannotPlay(), so either one ends the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!m.WM1->ErrorString().isEmpty() || m.WM1->CannotPlay(), 10000);
        QVERIFY(!m.WM1->cmdPlay->isEnabled());
        QVERIFY(m.isVisible());

        r.Answer();
        QVERIFY(!m.WM1->isVisible());
        QVERIFY(m.WM1->Url().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
ZORVIN_TEST(TestRunWindow)
#include "TestRunWindow.moc"
