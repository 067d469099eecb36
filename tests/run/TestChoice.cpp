/*
 * Checks the test choice from start-up to the start of a run or the end of the program. The tests
 * put folders into a Runner, load the run window, act on frmChoice and then look at its widgets,
 * the state of frmMain and the journal. Where a message box is expected, its answer is given
 * before the action that opens it. A run begins through a one-shot timer, so checks on the first
 * question come after a wait, either in Runner::Start or in a QTRY_VERIFY.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "forms/Colors.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/SupportAddresses.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/QuestionLabel.h"
#include "run/frmChoice.h"
#include "run/frmMain.h"
#include "tests/run/RunFixture.h"
#include "tests/support/GiantQuestion.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TypeText.h"

using namespace runtest;

namespace {

QList<teststore::QuestionRecord> OneQuestion()
{
    return {Question(QStringLiteral("Столица России?"), "2", "1", "1")};
}

}  // namespace

// Each case builds its own Runner, so folders, clock, recorded boxes and program ends do not carry
// over to the next one.
class TestChoice : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsTheChoice()
    {
        Runner r;
        r.AddTest(QStringLiteral("Биология"), Settings(), OneQuestion());
        r.AddTest(QStringLiteral("алгебра"), Settings(), OneQuestion());
        run::frmMain& m = r.Load();
        run::frmChoice* c = m.Choice();
        QVERIFY(c->isVisible());
        QVERIFY(!m.isVisible());
        QCOMPARE(m.state.currentQuestion, std::int16_t(0));
        // The countdown (Time) and the one-shot start (Timer1) must stay idle until a test is
        // chosen.
        QVERIFY(m.TWork->isActive());
        QVERIFY(!m.Time->isActive() && !m.Timer1->isActive() && !m.TimerR->isActive());
        QVERIFY(m.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(m.windowTitle(), QStringLiteral("Zorvin"));

        // Both programs list tests in one order; the first is preselected.
        QCOMPARE(c->Combo1->count(), 2);
        // "Биология" was added first and its capital letter has the lower code point, so this
        // order is neither that of creation nor a plain comparison of characters.
        QCOMPARE(c->Combo1->currentText(), QStringLiteral("алгебра"));
        QVERIFY(c->Command1->isEnabled());
        QCOMPARE(c->size(), QSize(forms::Px(5100), forms::Px(2550)));
        QVERIFY(c->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(c->Label4->text(), QStringLiteral("Zorvin v1.6"));
        QCOMPARE(c->Label4->toolTip(), QStringLiteral("Сайт программы: ") + forms::SupportSiteAddress);
        QCOMPARE(c->Label4->BackColor(), forms::Grey);
        // The warning field lies exactly over the name field and covers it when shown.
        QCOMPARE(c->Text2->geometry(), c->Text1->geometry());
        QVERIFY(Activate(c));
        // Focus arrives through the event loop, so the check is repeated until it does.
        QTRY_VERIFY(c->Text1->hasFocus());
    }

    // As the program starts: the hidden run window makes its controls once the first
    // window is on screen, and a run started before that makes them first.
    void controlsFollowTheFirstWindow()
    {
        Runner r;
        r.AddTest(QStringLiteral("Биология"), Settings(), OneQuestion());
        run::frmMain& m = r.Load(run::frmMain::ControlsBuild::AfterFirstWindow);
        QVERIFY(m.Choice()->isVisible());
        // A null lblFIO shows that the controls are not made yet; the retrying check below lets
        // events run until they are.
        QVERIFY(!m.lblFIO);
        QTRY_VERIFY(m.lblFIO);

        Runner quick;
        quick.AddTest(QStringLiteral("Биология"), Settings(), OneQuestion());
        run::frmMain& q = quick.Load(run::frmMain::ControlsBuild::AfterFirstWindow);
        QVERIFY(!q.lblFIO);
        q.Choice()->Text1->setText(QStringLiteral("Иванов"));
        // Called directly, with no wait before it: running events here could make the controls in
        // the deferred way and the test would prove nothing. The check that follows does not wait
        // either, so the call itself must have made them.
        q.Choice()->StartChosenTest();
        QVERIFY(q.lblFIO);
        QCOMPARE(q.lblFIO->text(), QStringLiteral("Иванов"));
        QTRY_VERIFY(q.isVisible());
    }

    void noTestDisablesOk()
    {
        Runner r;
        run::frmChoice* c = r.Load().Choice();
        // With no test folder the list is empty, and the disabled button keeps a run from starting
        // without a test.
        QCOMPARE(c->Combo1->count(), 0);
        QVERIFY(!c->Command1->isEnabled());
    }

    void blankNameShowsTheWarning()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(), OneQuestion());
        run::frmMain& m = r.Load();
        run::frmChoice* c = m.Choice();
        QVERIFY(Activate(c));
        // Blanks alone count as no name, though blanks around a real name are kept (see
        // nameReachesTheRunAsTyped).
        testsupport::TypeText(c->Text1, QStringLiteral("   "));
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        QVERIFY(c->Text2->isVisible());
        QCOMPARE(c->Text2->text(), QStringLiteral("ДАННЫЕ НЕ ВВЕДЕНЫ"));
        // Empty settings show that the refusal left no test loaded; the journal has no record of
        // the attempt either.
        QVERIFY(m.state.List8.isEmpty());
        QVERIFY(c->isVisible() && !m.isVisible());
        QVERIFY(JournalLines(r.folder.Path()).isEmpty());

        // A click with the right button takes the warning away too. The name field below it gets
        // the focus back with its three blanks unchanged.
        QTest::mouseClick(c->Text2, Qt::RightButton);
        QVERIFY(!c->Text2->isVisible());
        QVERIFY(c->Text1->hasFocus());
        QCOMPARE(c->Text1->text(), QStringLiteral("   "));
    }

    void commasAreRefused()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(), OneQuestion());
        run::frmChoice* c = r.Load().Choice();
        QVERIFY(Activate(c));
        // The box opens while the comma is still being typed, so its answer has to be ready before
        // TypeText.
        r.boxes.Answer(forms::Ok);
        testsupport::TypeText(c->Text1, QStringLiteral("Иванов,"));
        QCOMPARE(r.boxes.Count(), 1);
        QCOMPARE(r.boxes.LastPrompt(), QStringLiteral("Извините, но запятую нельзя использовать."));
        QCOMPARE(r.boxes.LastTitle(), QStringLiteral("Zorvin v1.6"));
        QCOMPARE(c->Text1->text(), QStringLiteral("Иванов"));

        // A paste with two commas: one message, both gone, the caret at the end.
        QApplication::clipboard()->setText(QStringLiteral(" Пётр,10,Б"));
        // Count() adds up over the test, so one message for the paste brings it from 1 to 2. "
        // Пётр,10,Б" loses both commas and is joined to the "Иванов" already there.
        r.boxes.Answer(forms::Ok);
        QTest::keyClick(c->Text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(r.boxes.Count(), 2);
        QCOMPARE(c->Text1->text(), QStringLiteral("Иванов Пётр10Б"));
        QCOMPARE(c->Text1->cursorPosition(), int(c->Text1->text().size()));
    }

    // The name goes to the run window and the journal as typed, blanks at its ends kept,
    // and a line break never splits a journal record.
    void nameReachesTheRunAsTyped()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(), OneQuestion());
        QVERIFY(r.Start(QStringLiteral("  Сидоров 9А "), QStringLiteral("Тест")));
        QCOMPARE(r.Main().lblFIO->text(), QStringLiteral("  Сидоров 9А "));
        QCOMPARE(r.Main().lblTestName->text(), QStringLiteral("Тест"));
        QVERIFY(!r.Main().Choice()->isVisible());
        QVERIFY(r.Main().imgBack->HasPicture());
        const QStringList lines = JournalLines(r.folder.Path());
        // The start of a run writes three lines: the user, the date and a rule of 42 hyphens.
        QCOMPARE(lines.size(), 3);
        // One blank of the sentence and the name's own two make three before "Сидоров"; after "9А"
        // it is one of each.
        QCOMPARE(lines[0], QStringLiteral("Пользователь   Сидоров 9А  начал тестирование"));
        QVERIFY(lines[1].startsWith(QStringLiteral("Дата ")));
        QCOMPARE(lines[2], QString(42, u'-'));

        Runner broken;
        broken.AddTest(QStringLiteral("Тест"), Settings(), OneQuestion());
        run::frmChoice* c = broken.Load().Choice();
        // Set directly, so that the CR LF is in the text when "ОК" is pressed.
        c->Text1->setText(QStringLiteral("Анна\r\nКим"));
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        // CR and LF each come out as a blank, hence the two between the names. value(0) gives an
        // empty string when there is no line, so the comparison fails instead of an index going
        // out of range.
        QCOMPARE(JournalLines(broken.folder.Path()).value(0),
                 QStringLiteral("Пользователь Анна  Ким начал тестирование"));
    }

    void unreadableTestKeepsTheChoiceOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("damaged coded text") << "damaged";
        // Neither opened as a file nor waited on for a writer.
        QTest::newRow("data.tzv a FIFO") << "fifo";
        // Refused in the first blocks of its file, never shown.
        QTest::newRow("a question of 20 million characters") << "giant";
        // A whole test elsewhere, behind a link in the test folder's place.
        QTest::newRow("test folder a link") << "link";
    }

    // Every kind must end alike: the load error is shown, the choice stays open, nothing is kept
    // of the test and nothing is written to the journal. The same window must then start a good
    // test.
    void unreadableTestKeepsTheChoiceOpen()
    {
        QFETCH(QString, kind);
        Runner r;
        r.AddTest(QStringLiteral("Хороший"), Settings(), OneQuestion());
        const QString broken = r.folder.File(QStringLiteral("Испорченный"));
        testsupport::ProgramFolder elsewhere;
        if (kind == u"link") {
            QVERIFY(teststore::WriteTestFolder(elsewhere.File(QStringLiteral("Тест")),
                                               {Settings(), {}, KnowledgeGrading()}, QString())
                        .Ok());
            QVERIFY(QFile::link(elsewhere.File(QStringLiteral("Тест")), broken));
        } else {
            // This write also makes the test folder, which has to exist before data.tzv is put
            // into it below.
            QVERIFY(r.folder.WriteFile(QStringLiteral("Испорченный/tst.tzv"), "588$\r\n"));
        }
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(broken + QStringLiteral("/data.tzv")).constData(), 0600), 0);
        else if (kind == u"giant")
            QVERIFY(testsupport::WriteGiantQuestion(broken + QStringLiteral("/data.tzv"), 20'000'000));
        else if (kind == u"damaged")
            QVERIFY(r.folder.WriteFile(QStringLiteral("Испорченный/data.tzv"), "12x$#\r\n"));
        run::frmMain& m = r.Load();
        run::frmChoice* c = m.Choice();
        QVERIFY(Activate(c));
        testsupport::TypeText(c->Text1, QStringLiteral("Петров"));
        c->Combo1->setCurrentIndex(c->Combo1->findText(QStringLiteral("Испорченный")));
        r.boxes.Answer(forms::Ok);
        // Taken right before the click, so that the difference covers the loading and not the
        // set-up. A text of 20 million characters cannot be read whole in under 10 million bytes,
        // so passing the limit means that loading stopped early.
        const qint64 readBefore = testsupport::BytesReadByThisThread();
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        if (kind == u"giant")
            QCOMPARE_LT(testsupport::BytesReadByThisThread() - readBefore, 10'000'000);
        QCOMPARE(r.boxes.LastPrompt(), forms::LoadErrorMessage());
        // The expected text above comes from the program itself, so its beginning is also compared
        // with a literal.
        QVERIFY(r.boxes.LastPrompt().startsWith(
            QStringLiteral("Ошибка загрузки теста! Попробуйте ещё или обратитесь по адрессу ")));
        QVERIFY(c->isVisible() && !m.isVisible());
        QVERIFY(!m.Timer1->isActive());
        // Settings, questions and grading lines are all empty after the failure, so no part of the
        // refused test can get into the next run.
        QVERIFY(m.state.List8.isEmpty() && m.state.table.IsEmpty() && m.state.lstTst.isEmpty());
        QVERIFY(JournalLines(r.folder.Path()).isEmpty());

        // Another pick starts normally.
        c->Combo1->setCurrentIndex(c->Combo1->findText(QStringLiteral("Хороший")));
        // The name is not typed again: "Петров" is still in its field after the failed load.
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        QTRY_VERIFY(m.isVisible() && !m.Timer1->isActive());
        // One row is the good test's single question, with none left over from the refused test.
        QCOMPARE(m.state.table.RowCount(), 1);
        QCOMPARE(m.lblQ->text(), QStringLiteral("Столица России?"));
    }

    void countdownSetUp_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("caption");
        // 185 seconds are 3 minutes and 5 seconds; the seconds are padded to two digits.
        QTest::newRow("185 seconds") << "185" << true << "3:05";
        // With 0, or with a text that is no number, there is no countdown. The hidden label then
        // reads "12:30" while its tag is "0", so that caption is not a remaining time.
        QTest::newRow("no limit") << "0" << false << "12:30";
        QTest::newRow("no number") << "пять" << false << "12:30";
    }

    void countdownSetUp()
    {
        QFETCH(QString, limit);
        QFETCH(bool, shown);
        QFETCH(QString, caption);
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::TimeLimit, limit}}), OneQuestion());
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QCOMPARE(m.lblTime->isVisible(), shown);
        QCOMPARE(m.PB1->isVisible(), shown);
        QCOMPARE(m.Label4->isVisible(), shown);
        QCOMPARE(m.Image4->isVisible(), shown);
        QCOMPARE(m.Time->isActive(), shown);
        if (shown) {
            // The numbers in this branch belong to the row of 185 seconds; another row with a
            // countdown would need its own.
            QCOMPARE(m.PB1->maximum(), 185);
            QCOMPARE(m.PB1->value(), 185);
            QCOMPARE(m.lblTime->text(), caption);
            r.clock.Tick();
            QCOMPARE(m.lblTime->text(), QStringLiteral("3:04"));
            QCOMPARE(m.PB1->value(), 184);
            // The label's tag holds the seconds left as a plain number, beside the minutes and
            // seconds of its text.
            QCOMPARE(forms::Tag(m.lblTime), QStringLiteral("184"));
            // 184 - 65 = 119 seconds, which is 1:59, so the minutes must be carried over correctly
            // as well.
            r.clock.Tick(65);
            QCOMPARE(m.lblTime->text(), QStringLiteral("1:59"));
        } else {
            QCOMPARE(m.lblTime->text(), caption);
            QCOMPARE(forms::Tag(m.lblTime), QStringLiteral("0"));
        }
    }

    void missingBackgroundRunsPlain()
    {
        Runner r;
        // The grading is the default one, spelled out only to reach the last argument,
        // noBackground.
        r.AddTest(QStringLiteral("Тест"), Settings(), OneQuestion(), KnowledgeGrading(), true);
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        // A missing background does not stop the run: the picture stays empty and the first
        // question is shown all the same.
        QVERIFY(!r.Main().imgBack->HasPicture());
        QCOMPARE(r.Main().lblNQ->text(), QStringLiteral("Вопрос №1"));
    }

    void exitEndsTheProgram()
    {
        Runner r;
        run::frmChoice* c = r.Load().Choice();
        QTest::mouseClick(c->Command2, Qt::LeftButton);
        // The end is recorded instead of ending the process, so the test can go on and see that it
        // was asked for exactly once.
        QCOMPARE(r.ends.Count(), 1);
        QVERIFY(JournalLines(r.folder.Path()).isEmpty());

        // Closing the window must count as an exit too; a second Runner starts its count from
        // zero.
        Runner closing;
        closing.Load().Choice()->close();
        QCOMPARE(closing.ends.Count(), 1);
    }

    // Three steps arm the exit: a click on Label3, a double click on Text1 and a click on Label5.
    // The bitmap cursor shows where the next step is taken, and the tag of Label3 turns from "0"
    // to "1" once the exit is armed.
    void armedExitOpensThePuzzleInstead()
    {
        Runner r;
        run::frmChoice* c = r.Load().Choice();
        QVERIFY(Activate(c));
        QCOMPARE(c->Label3->cursor().shape(), Qt::BitmapCursor);

        // Steps out of order change nothing.
        QTest::mouseClick(c->Label5, Qt::LeftButton);
        QCOMPARE(forms::Tag(c->Label3), QStringLiteral("0"));

        QTest::mouseClick(c->Label3, Qt::LeftButton);
        QCOMPARE(c->Text1->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseDClick(c->Text1, Qt::LeftButton);
        QCOMPARE(c->Label5->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseClick(c->Label5, Qt::LeftButton);
        QCOMPARE(forms::Tag(c->Label3), QStringLiteral("1"));

        QTest::mouseClick(c->Command2, Qt::LeftButton);
        QCOMPARE(r.ends.Count(), 0);
        // One press of the exit button uses the arming up, and the choice stays open.
        QCOMPARE(forms::Tag(c->Label3), QStringLiteral("0"));
        QVERIFY(c->isVisible());

        // Steps 2 and 3 arm it again; steps 1 and 2 alone never did.
        QTest::mouseDClick(c->Text1, Qt::LeftButton);
        // Step 1 is not repeated here, so what it unlocked outlasts the disarming. Count() is
        // still 0 after the exit below, which shows that the exit was armed again.
        QTest::mouseClick(c->Label5, Qt::LeftButton);
        QTest::mouseClick(c->Command2, Qt::LeftButton);
        QCOMPARE(r.ends.Count(), 0);
        // Without the click on Label5 the exit stays unarmed, so this press ends the program and
        // Count() reaches 1.
        QTest::mouseDClick(c->Text1, Qt::LeftButton);
        QTest::mouseClick(c->Command2, Qt::LeftButton);
        QCOMPARE(r.ends.Count(), 1);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
ZORVIN_TEST(TestChoice)
#include "TestChoice.moc"
