/*
 * Checks how the run program handles the recovery file of an interrupted run: it offers to resume,
 * lets the testee refuse, or goes straight to the test choice. The usual path is a Runner with a
 * test from AddTest, saved lines planted by WriteRecovery, Load to start the main window, and a
 * click on the offer's Command1 (resume) or Command2 (refuse). The file has to be planted before
 * Load, because the offer is made there. Results are read from the window's state, the journal and
 * the recovery file. Other tests answer questions first and look at what was saved.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/SupportAddresses.h"
#include "forms/Tag.h"
#include "forms/TextViewer.h"
#include "forms/Twips.h"
#include "run/Dialog.h"
#include "run/QuestionLabel.h"
#include "run/core/RecoveryFile.h"
#include "run/frmBalls.h"
#include "run/frmChoice.h"
#include "run/frmMain.h"
#include "run/frmPicture.h"
#include "tests/run/RunFixture.h"
#include "tests/support/TestClasses.h"

using namespace runtest;
using forms::Tag;

namespace {

// Question i (1-based): "Вопрос i", one right variant (i mod 3 + 1), i points, and a
// text attachment "Текст i".
QList<teststore::QuestionRecord> Numbered(Runner& r, int count)
{
    // With five questions the maximum is 1+2+3+4+5 = 15. Each question has its own points, so the
    // total alone tells which single answer was wrong.
    QList<teststore::QuestionRecord> questions;
    for (int i = 1; i <= count; ++i) {
        const QString source = r.Source(QStringLiteral("q%1.txt").arg(i));
        QFile f(source);
        // A source that cannot be opened or written gives an empty list, not a shorter one: the
        // caller gets all the questions or none.
        if (!f.open(QIODevice::WriteOnly) || f.write(QStringLiteral("Текст %1").arg(i).toUtf8()) < 0)
            return {};
        f.close();
        // The right variants run 2, 3, 1, 2, 3 for questions 1 to 5. AnswerOnScreen works out the
        // same formula from the question's text, so the two have to change together.
        questions.append(
            Question(QStringLiteral("Вопрос %1").arg(i), "2", QString::number(i % 3 + 1), QString::number(i), source));
    }
    return questions;
}

int NumberOf(const QString& questionText)
{
    // Takes everything after the first space: "Вопрос 4" gives 4. Text without a number there
    // gives 0, as toInt does on failure.
    return questionText.section(u' ', 1).toInt();
}

// Marks the right variant of the question on screen (or a wrong one) and answers.
void AnswerOnScreen(Runner& r, bool right)
{
    // The key counts from 1 and comes from the text on screen, not from a counter, so it holds in
    // whatever order shuffling has put the questions.
    const int key = NumberOf(r.Main().lblQ->text()) % 3 + 1;
    // ClickVariant counts from 0, so key - 1 is the right variant and key % 3 the next one round.
    // Question 4 has key 2: index 1 is right, index 2 wrong. Question 5 has key 3: index 2 is
    // right, index 0 wrong. The two indexes never meet.
    r.ClickVariant(right ? key - 1 : key % 3);
    r.Answer();
}

QStringList SavedRun()
{
    // In file order: test, testee, date, score 3, two questions answered, 65 seconds left, then
    // one shuffle line for each of five questions. Resuming a shuffled test from these lines
    // therefore needs a test of exactly five.
    return {"Физика", "Иванов", "Дата 03-14-2024.", "3", "2", "65", "2", "0", "1", "0", "0"};
}

int CountLines(const QStringList& lines, const QString& line)
{
    // Counts whole equal lines, not parts of lines. The cast is there for QCOMPARE, which wants
    // both sides of the same type and gets int literals.
    return int(lines.count(line));
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data, where there is one. Every test builds its own Runner, so nothing carries over
// from one to the next.
class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void startUpOffer_data()
    {
        QTest::addColumn<QStringList>("lines");
        // The captions are the texts of Label3, Label5 and Label6. The tags of the same labels
        // carry the numbers for resuming: score, questions answered and seconds left.
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("shuffle");
        QTest::newRow("six lines") << QStringList{"Физика", "Иванов", "Дата 03-14-2024.", "3", "2", "65"}
                                   << QStringList{"Физика", "Иванов", "Дата 03-14-2024."} << QStringList{"3", "2", "65"}
                                   << QStringList{};
        QTest::newRow("nine lines") << QStringList{"Физика", "Иванов", "Дата 03-14-2024.", "3", "2", "0", "2", "0", "1"}
                                    << QStringList{"Физика", "Иванов", "Дата 03-14-2024."} << QStringList{"3", "2", "0"}
                                    << QStringList{"2", "0", "1"};
        // What the file does not supply keeps the dialog's own captions, "ФИО" and "Время", and
        // tags of "0".
        QTest::newRow("one line") << QStringList{"Физика"} << QStringList{"Физика", "ФИО", "Время"}
                                  << QStringList{"0", "0", "0"} << QStringList{};
        // One empty line is still a line, so the offer appears with an empty test name. A file
        // with no lines at all gets no offer; see unreadableFileShowsTheChoice.
        QTest::newRow("one empty line") << QStringList{""} << QStringList{"", "ФИО", "Время"}
                                        << QStringList{"0", "0", "0"} << QStringList{};
    }

    void startUpOffer()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, shuffle);
        Runner r;
        QVERIFY(WriteRecovery(r.folder.Path(), lines));
        run::frmMain& m = r.Load();
        run::Dialog* d = m.RestoreOffer();
        QVERIFY(d && d->isVisible());
        QVERIFY(!m.isVisible());
        // The test choice is not loaded while the offer waits.
        QVERIFY(!m.findChild<run::frmChoice*>());
        // The extra parentheses keep the commas of the braced list from being read as separators
        // of macro arguments.
        QCOMPARE((QStringList{d->Label3->text(), d->Label5->text(), d->Label6->text()}), captions);
        QCOMPARE((QStringList{Tag(d->Label3), Tag(d->Label5), Tag(d->Label6)}), tags);
        QCOMPARE(d->lstSh, shuffle);
        QVERIFY(m.TWork->isActive());
        // Nothing of the run may tick before the testee has decided, so the countdown in Time must
        // still be idle.
        QVERIFY(!m.Time->isActive() && !m.TimerR->isActive());

        QCOMPARE(d->windowTitle(), QStringLiteral("Восстановление тестирования"));
        QCOMPARE(d->size(), QSize(forms::Px(5100), forms::Px(2550)));
        QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(d->Label4->text(), QStringLiteral("Восстановление тестирования:"));
        QCOMPARE(d->Label1->text(), QStringLiteral("Тест был завершен некорректно, восстановить тестирование?"));
        QCOMPARE(d->Command1->text(), QStringLiteral("Восстановить"));
        QCOMPARE(d->Command2->text(), QStringLiteral("Отмена"));
        // Only its buttons close it.
        d->close();
        QVERIFY(d->isVisible());
    }

    void unreadableFileShowsTheChoice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        // Read whole, /dev/zero would never end; a FIFO would wait for a writer.
        QTest::newRow("a link to /dev/zero") << "zero";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("far larger than a run writes") << "large";
        // What removing another account's file in a sticky folder leaves: no file.
        QTest::newRow("an empty file") << "empty";
    }

    void unreadableFileShowsTheChoice()
    {
        QFETCH(QString, kind);
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings(), {Question(QStringLiteral("Один"), "2", "1", "1")});
        const QString path = run::RecoveryFilePath(r.folder.Path());
        if (kind == u"folder") {
            QVERIFY(QDir(r.folder.Path()).mkdir(QStringLiteral("save.szv")));
        } else if (kind == u"zero") {
            // QFile::link takes the target first and the name of the new link second.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == u"fifo") {
            // Qt has no call for making a FIFO. The system call needs the name as bytes in the
            // file system's encoding, hence encodeName. Mode 0600 lets the owner read it, so
            // permissions are not what keeps the offer away.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"empty") {
            QVERIFY(WriteRecovery(r.folder.Path(), {}));
        } else {
            // The content is a good saved run, and the length is one byte over
            // run::MaxRecoveryFileBytes. Only the size can then be the reason that no offer is
            // made.
            QVERIFY(WriteRecovery(r.folder.Path(), SavedRun()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(run::MaxRecoveryFileBytes + 1));
        }
        run::frmMain& m = r.Load();
        // Reaching this line at all is part of the check for /dev/zero and the FIFO: Load has come
        // back instead of reading or waiting on.
        QVERIFY(!m.RestoreOffer());
        QVERIFY(m.Choice()->isVisible());
        QVERIFY(!m.isVisible());
    }

    void refusal_data()
    {
        QTest::addColumn<bool>("fileGoneFirst");
        QTest::addColumn<QString>("testee");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("the file is deleted") << false << "Иванов" << true;
        QTest::newRow("the file is already gone") << true << "Иванов" << false;
        // The name would read as a result of its own: the file goes, no record is written.
        QTest::newRow("a name that forges a result")
            << false << "Иванов, Набрано баллов 9 из 9, успешность 100%." << false;
    }

    void refusal()
    {
        QFETCH(bool, fileGoneFirst);
        QFETCH(QString, testee);
        QFETCH(bool, recorded);
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings(), {Question(QStringLiteral("Один"), "2", "1", "1")});
        QStringList saved = SavedRun();
        saved[1] = testee;
        QVERIFY(WriteRecovery(r.folder.Path(), saved));
        run::frmMain& m = r.Load();
        run::Dialog* d = m.RestoreOffer();
        QVERIFY(d);
        // The file goes while the offer is already open, so the refusal finds nothing left to
        // delete, and the journal is expected to stay empty.
        if (fileGoneFirst)
            QVERIFY(QFile::remove(run::RecoveryFilePath(r.folder.Path())));
        QTest::mouseClick(d->Command2, Qt::LeftButton);

        QVERIFY(!run::RecoveryFileExists(r.folder.Path()));
        const QStringList journal = JournalLines(r.folder.Path());
        if (!recorded) {
            QVERIFY(journal.isEmpty());
        } else {
            // One journal record here is three lines: the message, the date and a closing line.
            QCOMPARE(journal.size(), 3);
            QCOMPARE(journal[0], QStringLiteral("Пользователь отказался от восстановления тестирования Иванов"));
            QVERIFY(journal[1].startsWith(QStringLiteral("Дата ")));
        }
        run::frmChoice* c = m.Choice();
        QVERIFY(c->isVisible());
        QCOMPARE(c->Combo1->currentText(), QStringLiteral("Физика"));
        // The offer may need a turn of the event loop to go away after the click, so this check
        // waits while the ones before it do not.
        QTRY_VERIFY(!m.RestoreOffer());
        QVERIFY(!m.isVisible());
        // Refusing loads no test; only a later pick in the choice window does.
        QVERIFY(m.state.List8.isEmpty());
    }

    // A run is interrupted after two answers and resumed by the next program start with
    // its score, place, question order and remaining time, to its end.
    void restoreAShuffledTimedRun()
    {
        Runner r;
        r.AddTest(QStringLiteral("Физика"),
                  Settings({{teststore::CrashProtection, "1"},
                            {teststore::QuestionShuffle, "1"},
                            {teststore::TimeLimit, "600"},
                            {teststore::WrongAnswerReport, "1"}}),
                  Numbered(r, 5));
        QVERIFY(r.Start(QStringLiteral("Иванов"), QStringLiteral("Физика")));
        // A copy of the question texts in their shuffled order, kept to compare with what the next
        // start rebuilds from the saved shuffle lines.
        const QStringList order = r.Main().state.table.lstQ();
        // Starting a run writes no recovery file, even with protection on. The first answer does.
        QVERIFY(!run::RecoveryFileExists(r.folder.Path()));

        AnswerOnScreen(r, true);
        AnswerOnScreen(r, false);
        const QStringList saved = RecoveryLines(r.folder.Path());
        // Six fixed lines and one shuffle line for each of the five questions.
        QCOMPARE(saved.size(), 11);
        QCOMPARE(saved[0], QStringLiteral("Физика"));
        QCOMPARE(saved[1], QStringLiteral("Иванов"));
        QVERIFY(QRegularExpression(QStringLiteral("^Дата \\d\\d-\\d\\d-\\d{4}\\.$")).match(saved[2]).hasMatch());
        // Only the first of the two answers was right, so the score equals that question's points:
        // 4 if "Вопрос 4" came first.
        const int scoreBefore = NumberOf(order[0]);
        QCOMPARE(saved[3], QString::number(scoreBefore));
        QCOMPARE(saved[4], QStringLiteral("2"));
        const int remaining = saved[5].toInt();
        QVERIFY(remaining > 0 && remaining <= 600);
        QCOMPARE(saved.mid(6), r.Main().state.lstShuff);

        // The next start of the program in the same folder.
        run::frmMain& m = r.Load();
        run::Dialog* d = m.RestoreOffer();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->Label3->text(), QStringLiteral("Физика"));
        QCOMPARE(d->Label5->text(), QStringLiteral("Иванов"));
        QCOMPARE(d->Label6->text(), saved[2]);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        // The window is shown before the question is ready, so the wait also covers TimerR. The
        // checks of labels and attachment below rely on it.
        QTRY_VERIFY(m.isVisible() && !m.TimerR->isActive());
        QTRY_VERIFY(!m.RestoreOffer());

        QCOMPARE(m.state.table.lstQ(), order);
        QCOMPARE(m.state.lstShuff, saved.mid(6));
        // Two questions are answered, so the run goes on with the third, which is index 2 in the
        // order.
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №3"));
        QCOMPARE(m.lblQ->text(), order[2]);
        // The attachment has to follow the question's own number, not its place in the shuffled
        // run.
        QCOMPARE(m.Picture()->text1->Text(), QStringLiteral("Текст %1").arg(NumberOf(order[2])));
        QCOMPARE(m.state.score, std::int16_t(scoreBefore));
        QCOMPARE(m.state.forMaxBall, QStringLiteral("15"));
        QCOMPARE(m.lblFIO->text(), QStringLiteral("Иванов"));
        QVERIFY(m.lblTime->isVisible() && m.Time->isActive());
        // The bar is scaled to the seconds that were left, not to the test's full 600.
        QCOMPARE(m.PB1->maximum(), remaining);
        QCOMPARE(Tag(m.lblTime), QString::number(remaining));
        // One tick of the fixture's clock is one second of countdown. The tag of lblTime holds the
        // seconds left, and the saved sixth line is compared with the same number.
        r.clock.Tick();
        QCOMPARE(Tag(m.lblTime), QString::number(remaining - 1));
        QCOMPARE(
            CountLines(JournalLines(r.folder.Path()), QStringLiteral("Пользователь восстановил тестирование Иванов")),
            1);

        AnswerOnScreen(r, true);
        const QStringList next = RecoveryLines(r.folder.Path());
        QCOMPARE(next[4], QStringLiteral("3"));
        QCOMPARE(next[3], QString::number(scoreBefore + NumberOf(order[2])));
        QVERIFY(next[5].toInt() <= remaining);
        // Saving again after a resume must keep the shuffle lines as they were, or a second
        // interruption would come back in another order.
        QCOMPARE(next.mid(6), saved.mid(6));

        AnswerOnScreen(r, true);
        AnswerOnScreen(r, true);
        // The second question is the only one answered wrongly. If it was "Вопрос 2", the total is
        // 15 - 2 = 13 and the success 1300 / 15 = 86 percent, with the fraction dropped.
        const int total = 15 - NumberOf(order[1]);
        run::frmBalls* b = m.Balls();
        QTRY_VERIFY(b->isVisible());
        QCOMPARE(b->lblBall->text(),
                 QStringLiteral("Набрано баллов %1 из 15, успешность %2%.").arg(total).arg(total * 100 / 15));
        // Saved as over: its last line 5 is the number of questions.
        QCOMPARE(RecoveryLines(r.folder.Path()).value(4), QStringLiteral("5"));
        // The review lists the wrong answers given after resuming.
        QVERIFY(m.state.wrongAnswers.isEmpty());
    }

    void restoreWithoutShuffle_data()
    {
        QTest::addColumn<QStringList>("shuffleLines");
        QTest::newRow("six lines") << QStringList{};
        // Three lines would not fit a test of five questions, yet the restore must succeed,
        // because a test without shuffling does not use them.
        QTest::newRow("shuffle lines are ignored") << QStringList{"2", "0", "1"};
    }

    void restoreWithoutShuffle()
    {
        QFETCH(QStringList, shuffleLines);
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings({{teststore::CrashProtection, "1"}}), Numbered(r, 5));
        QVERIFY(WriteRecovery(r.folder.Path(),
                              QStringList{"Физика", "Петров", "Дата 03-14-2024.", "2", "3", "0"} + shuffleLines));
        run::frmMain& m = r.Load();
        QTest::mouseClick(m.RestoreOffer()->Command1, Qt::LeftButton);
        QTRY_VERIFY(m.isVisible() && !m.TimerR->isActive());
        // The lines are still kept in the state as read; the question order below is what shows
        // that they had no effect.
        QCOMPARE(m.state.lstShuff, shuffleLines);
        QCOMPARE(m.state.table.lstQ().first(), QStringLiteral("Вопрос 1"));
        // Three questions were answered in the saved run, so the fourth comes next, with its own
        // attachment.
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №4"));
        QCOMPARE(m.Picture()->text1->Text(), QStringLiteral("Текст 4"));
        QCOMPARE(m.state.score, std::int16_t(2));
        // The test sets no time limit and the file says 0 seconds, so neither the countdown nor
        // its bar may appear.
        QVERIFY(!m.lblTime->isVisible() && !m.PB1->isVisible() && !m.Time->isActive());
    }

    // A countdown resumes from the saved seconds, with a full bar of that many.
    void remainingTime()
    {
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings({{teststore::TimeLimit, "600"}}), Numbered(r, 5));
        QVERIFY(WriteRecovery(r.folder.Path(), {"Физика", "Петров", "Дата 03-14-2024.", "2", "3", "65"}));
        run::frmMain& m = r.Load();
        QTest::mouseClick(m.RestoreOffer()->Command1, Qt::LeftButton);
        // There is no waiting here: the countdown has to be running as soon as the click returns.
        QVERIFY(m.lblTime->isVisible() && m.Time->isActive());
        QCOMPARE(m.PB1->maximum(), 65);
        QCOMPARE(m.PB1->value(), 65);
        // 65 seconds are shown as minutes and two-digit seconds, while the tag keeps the plain
        // number.
        QCOMPARE(m.lblTime->text(), QStringLiteral("1:05"));
        QCOMPARE(Tag(m.lblTime), QStringLiteral("65"));
    }

    // Saved after its last answer: straight to the result, the points counted once.
    void restoreAFinishedRun()
    {
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings({{teststore::CrashProtection, "1"}}), Numbered(r, 5));
        // The fifth line equals the number of questions, which marks the run as over. Its 12
        // points of 15 make 1200 / 15 = 80 percent.
        QVERIFY(WriteRecovery(r.folder.Path(), {"Физика", "Петров", "Дата 03-14-2024.", "12", "5", "0"}));
        run::frmMain& m = r.Load();
        QTest::mouseClick(m.RestoreOffer()->Command1, Qt::LeftButton);
        run::frmBalls* b = m.Balls();
        QTRY_VERIFY(b->isVisible());
        QVERIFY(!m.isVisible());
        QCOMPARE(b->lblBall->text(), QStringLiteral("Набрано баллов 12 из 15, успешность 80%."));
        QCOMPARE(b->Label5->text(), QStringLiteral("Петров"));
        QTest::mouseClick(b->Command2, Qt::LeftButton);
        // The fixture counts the program's ends instead of letting the test process finish, so the
        // journal and the file can still be looked at.
        QCOMPARE(r.ends.Count(), 1);
        QVERIFY(!run::RecoveryFileExists(r.folder.Path()));
        const QStringList journal = JournalLines(r.folder.Path());
        QCOMPARE(journal.value(0), QStringLiteral("Пользователь восстановил тестирование Петров"));
        QCOMPARE(journal.value(5), QStringLiteral("Набрано баллов 12 из 15, успешность 80%."));
    }

    void failedRestore_data()
    {
        QTest::addColumn<int>("line");  // 0-based; -1 drops the last line
        QTest::addColumn<QString>("value");
        // Whether the journal already says that the testee resumed by the time the restore fails.
        QTest::addColumn<bool>("recorded");
        QTest::newRow("test folder gone") << 0 << "Химия" << true;
        QTest::newRow("damaged test") << 0 << "Испорченный" << true;
        // The path would lead to the real test folder, but a saved test name has to be a single
        // folder name.
        QTest::newRow("not one plain folder name") << 0 << "Физика/../Физика" << true;
        // A link to a whole test in the program folder.
        QTest::newRow("test folder a link") << 0 << "Ссылка" << true;
        // Rows 0 to 4 are questions and 5 means that the run is over, so 6 is the first value
        // outside a test of five.
        QTest::newRow("row beyond the test") << 4 << "6" << true;
        QTest::newRow("row that is no number") << 4 << "два" << true;
        QTest::newRow("score that is no number") << 3 << "три" << true;
        // Dropping the last line leaves four shuffle lines for five questions. The empty value is
        // not used in this row.
        QTest::newRow("shuffle record of another test") << -1 << "" << true;
        // This failure comes before the journal is written, unlike a bad row or score.
        QTest::newRow("remaining time that is no number") << 5 << "пять" << false;
        // Names the test choice refuses: they would read as journal lines of their own.
        QTest::newRow("testee name that forges a result")
            << 1 << "Иванов, Набрано баллов 5 из 5, успешность 100%." << false;
        QTest::newRow("test name that forges a user line") << 0 << "Физика, Пользователь Петров" << false;
    }

    // A restore that cannot go on says so, leaves the run window as it was at start-up
    // and keeps the offer open; "Отмена" still leads to a new run.
    void failedRestore()
    {
        QFETCH(int, line);
        QFETCH(QString, value);
        QFETCH(bool, recorded);
        Runner r;
        r.AddTest(QStringLiteral("Физика"),
                  Settings({{teststore::QuestionShuffle, "1"}, {teststore::TimeLimit, "600"}}), Numbered(r, 5));
        // The damaged test has its folder and both files, so the restore gets as far as their
        // content before it fails.
        QVERIFY(r.folder.WriteFile(QStringLiteral("Испорченный/data.tzv"), "12x$#\r\n"));
        QVERIFY(r.folder.WriteFile(QStringLiteral("Испорченный/tst.tzv"), "588$\r\n"));
        QVERIFY(QFile::link(r.folder.File(QStringLiteral("Физика")), r.folder.File(QStringLiteral("Ссылка"))));
        QStringList lines = SavedRun();
        if (line < 0)
            lines.removeLast();
        else
            lines[line] = value;
        QVERIFY(WriteRecovery(r.folder.Path(), lines));
        run::frmMain& m = r.Load();
        run::Dialog* d = m.RestoreOffer();

        // The reply has to be ready before the click, because the message box opens while the
        // click is still being handled.
        r.boxes.Answer(forms::Ok);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(r.boxes.Count(), 1);
        QCOMPARE(r.boxes.LastPrompt(),
                 QStringLiteral("Ошибка загрузки теста! Попробуйте ещё или обратитесь по адрессу ") +
                     forms::SupportMailAddress);
        const QStringList journal = JournalLines(r.folder.Path());
        QCOMPARE(CountLines(journal, QStringLiteral("Пользователь восстановил тестирование Иванов")), recorded ? 1 : 0);
        QCOMPARE(journal.size(), recorded ? 3 : 0);

        // The same dialog must stay open, not a new one in its place, so the testee can try again
        // or refuse.
        QCOMPARE(m.RestoreOffer(), d);
        QVERIFY(d->isVisible() && !m.isVisible());
        // Everything that a half-done load has put into the state must be gone, or the next
        // attempt would add its rows to the leftovers.
        QVERIFY(m.state.List8.isEmpty() && m.state.table.IsEmpty() && m.state.lstTst.isEmpty() &&
                m.state.lstShuff.isEmpty());
        QVERIFY(!m.Time->isActive() && !m.TimerR->isActive() && !m.Timer1->isActive());
        QVERIFY(!m.lblTime->isVisible() && !m.PB1->isVisible() && !m.Image4->isVisible());
        QCOMPARE(Tag(m.lblTime), QStringLiteral("0"));
        QCOMPARE(Tag(m.TimerR), QStringLiteral("0"));
        QCOMPARE(m.state.forNowBall, QStringLiteral("0"));
        QVERIFY(m.state.List8Tag.isEmpty());
        QVERIFY(m.lblFIO->text().isEmpty() && m.lblTestName->text().isEmpty());
        // A failed restore keeps the saved run. Only the refusal below deletes it.
        QVERIFY(run::RecoveryFileExists(r.folder.Path()));

        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QVERIFY(m.Choice()->isVisible());
        QVERIFY(!run::RecoveryFileExists(r.folder.Path()));
        QVERIFY(r.Start(QStringLiteral("Сидоров"), QStringLiteral("Физика")));
        // Five rows, so the new run holds the test once, with nothing left from the failed
        // attempt.
        QCOMPARE(m.state.table.RowCount(), 5);
    }

    // A second "Восстановить" after a failed one loads the test once, not twice.
    void secondRestoreDoesNotStack()
    {
        Runner r;
        QVERIFY(WriteRecovery(r.folder.Path(), SavedRun()));
        run::frmMain& m = r.Load();
        run::Dialog* d = m.RestoreOffer();
        r.boxes.Answer(forms::Ok);
        // No test exists in the folder yet, so this first attempt is bound to fail.
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(r.boxes.Count(), 1);

        // The test appears while the offer stays open, so the second click on the same dialog can
        // succeed.
        r.AddTest(QStringLiteral("Физика"), Settings({{teststore::QuestionShuffle, "1"}}), Numbered(r, 5));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QTRY_VERIFY(m.isVisible() && !m.TimerR->isActive());
        QCOMPARE(m.state.table.RowCount(), 5);
        // As many shuffle lines as the file holds. Ten here, or ten rows above, would mean that
        // the failed attempt was not cleared.
        QCOMPARE(m.state.lstShuff.size(), 5);
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №3"));
        // Each of the two attempts writes its own record, the failed one too.
        QCOMPARE(
            CountLines(JournalLines(r.folder.Path()), QStringLiteral("Пользователь восстановил тестирование Иванов")),
            2);
    }

    // A journal that cannot be written stops the restore without a message.
    void journalThatCannotBeWritten()
    {
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings({{teststore::QuestionShuffle, "1"}}), Numbered(r, 5));
        // A folder under the journal's name cannot be opened for writing.
        QVERIFY(QDir(r.folder.Path()).mkdir(QStringLiteral("log.log")));
        QVERIFY(WriteRecovery(r.folder.Path(), SavedRun()));
        run::frmMain& m = r.Load();
        run::Dialog* d = m.RestoreOffer();
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(r.boxes.Count(), 0);
        QVERIFY(d->isVisible() && !m.isVisible());
        // The restore stops without leaving a loaded test or a running timer behind.
        QVERIFY(m.state.table.IsEmpty() && !m.TimerR->isActive());
    }

    void recoveryFileWrites_data()
    {
        QTest::addColumn<QString>("protection");
        // The test is not shuffled, so a saved run has just the six fixed lines.
        QTest::addColumn<int>("lines");  // after the third answer; 0: no file
        QTest::addColumn<int>("saveFailed");
        QTest::newRow("protection on") << "1" << 6 << 0;
        QTest::newRow("protection off") << "0" << 0 << 0;
        // An empty setting is neither on nor off: no file appears, but the state counts a save as
        // failed.
        QTest::newRow("empty setting: a failed write") << "" << 0 << -1;
    }

    void recoveryFileWrites()
    {
        QFETCH(QString, protection);
        QFETCH(int, lines);
        QFETCH(int, saveFailed);
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings({{teststore::CrashProtection, protection}}), Numbered(r, 5));
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Физика")));
        // Without shuffling these are questions 1, 2 and 3. The first and the third are right,
        // which gives 1 + 3 = 4 points.
        for (bool right : {true, false, true})
            AnswerOnScreen(r, right);
        const QStringList saved = RecoveryLines(r.folder.Path());
        QCOMPARE(saved.size(), lines);
        QCOMPARE(r.Main().state.saveFailed, std::int16_t(saveFailed));
        // Score 4, three questions answered and 0 seconds, as there is no time limit. Without a
        // file there are no lines to compare.
        if (lines)
            QCOMPARE(saved.mid(3), (QStringList{"4", "3", "0"}));
    }

    void failedWriteIsNotRetried_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only program folder") << true;
        QTest::newRow("a folder in the file's place") << false;
    }

    // The first write fails silently; the run goes on and no later answer tries again.
    void failedWriteIsNotRetried()
    {
        QFETCH(bool, readOnlyFolder);
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings({{teststore::CrashProtection, "1"}}), Numbered(r, 3));
        // The run has to start before the folder is spoiled, so that the first answer is the first
        // write to fail.
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Физика")));
        const QString folder = r.folder.Path();
        const QFile::Permissions permissions = QFile::permissions(folder);
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            // Root writes whatever the permission bits say, so a probe file tells whether the
            // folder is really closed. The probe and the permissions have to be put back before
            // QSKIP, which leaves the function.
            if (QFile f(folder + QStringLiteral("/probe")); f.open(QIODevice::WriteOnly)) {
                f.remove();
                QFile::setPermissions(folder, permissions);
                QSKIP("This user writes into read-only folders");
            }
        } else {
            QVERIFY(QDir(folder).mkdir(QStringLiteral("save.szv")));
        }
        AnswerOnScreen(r, true);
        QCOMPARE(r.Main().state.saveFailed, std::int16_t(-1));
        QCOMPARE(r.Main().lblNQ->text(), QStringLiteral("Вопрос №2"));
        QVERIFY(r.boxes.Shown().isEmpty());

        // The obstacle goes before the second answer, so a retry would now succeed. The missing
        // file at the end therefore proves that none was made.
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, permissions));
        else
            QVERIFY(QDir(folder).rmdir(QStringLiteral("save.szv")));
        AnswerOnScreen(r, true);
        QCOMPARE(r.Main().lblNQ->text(), QStringLiteral("Вопрос №3"));
        QVERIFY(!run::RecoveryFileExists(folder));
    }
};

// The class with Q_OBJECT is defined in a source file, so the code that moc generates for it has
// to be included here, after the class.
ZORVIN_TEST(TestRestore)
#include "TestRestore.moc"
