/*
 * Follows runs from the last answer, the timeout or the exit zone to the end of the program, and
 * checks the result screen, the journal and the fate of the recovery file. A Runner starts a run,
 * answers go through its window, and r.ends counts the program's ends in place of a real exit. The
 * exit confirmation is modal, so its handler has to be registered before the click that opens it.
 * BrokenJournal makes the journal refuse records, and CallTrace watches system calls, to show that
 * the recovery file goes only once the run is recorded.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "forms/Colors.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Shape.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/Dialog.h"
#include "run/core/RecoveryFile.h"
#include "run/frmBalls.h"
#include "run/frmExit.h"
#include "run/frmMain.h"
#include "tests/run/RunFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/TestClasses.h"
#include "teststore/Journal.h"

using namespace runtest;
using forms::Px;

namespace {

// Gives the five marks of the result screen as one string, from o5 down to o1, with 1 for a
// visible one. "01000" means that only o4 is shown, so one comparison also proves that the other
// four are hidden.
QString Shown(run::frmBalls* b)
{
    QString s;
    for (forms::Image* o : {b->o5, b->o4, b->o3, b->o2, b->o1})
        s += o->isVisible() ? u'1' : u'0';
    return s;
}

bool WriteRecoveryFile(const Runner& r)
{
    // One line is enough where a test asks only whether the file exists. It is no complete saved
    // run.
    return r.folder.WriteFile(QStringLiteral("save.szv"), "Тест\r\n");
}

// A journal that cannot take a record, for as long as it lives: a folder in its place, a
// file that may not be written (read-only, and immutable for root, whom no permission
// bits stop), or a disk that takes only the first bytes of the record.
class BrokenJournal {
public:
    // The value of how picks the obstacle: "folder", "read-only", or anything else for a full
    // disk. The caller has to check ok, since not every system allows each of them.
    BrokenJournal(const QString& programFolder, const QString& how) : path_(programFolder + QStringLiteral("/log.log"))
    {
        if (how == u"folder") {
            // The journal file is deleted to make room for the folder, so the records written so
            // far are lost in this case.
            QFile::remove(path_);
            folder_ = QDir().mkdir(path_);
            ok = folder_;
        } else if (how == u"read-only") {
            // Opening for append creates the journal if there is none and leaves existing records
            // alone, so chmod has a file to work on.
            QFile(path_).open(QIODevice::Append);
            // The immutable flag is tried only if the file can still be written after chmod, as it
            // can for root. The last check makes ok mean that writing truly fails, not just that
            // the calls succeeded.
            ok = ::chmod(QFile::encodeName(path_).constData(), 0444) == 0 && (Writable() ? Immutable(true) : true) &&
                 !Writable();
        } else {
            // The limit leaves room for 40 more bytes, so a record starts to be written and then
            // breaks off in the middle.
            limit_ = std::make_unique<testsupport::FileSizeLimit>(QFileInfo(path_).size() + 40);
            ok = limit_->ok;
        }
    }
    // Restores the journal even if a failed check leaves the test early. A second Mend finds the
    // flags and the limit already reset and has nothing left to undo.
    ~BrokenJournal() { Mend(); }
    // What the teacher does once the testee calls.
    void Mend()
    {
        if (folder_)
            QDir().rmdir(path_);
        // The flag has to go before chmod below, because the mode of an immutable file cannot be
        // changed.
        if (immutable_)
            Immutable(false);
        ::chmod(QFile::encodeName(path_).constData(), 0644);
        folder_ = false;
        limit_.reset();
    }
    // True once the chosen obstacle is in place. It stays false when the system did not allow it,
    // and the test is then skipped.
    bool ok = false;

private:
    bool Writable() const
    {
        // Asks the kernel by opening the file, since permission bits do not tell what root may do.
        // Without O_TRUNC the attempt leaves the content as it is.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }
    bool Immutable(bool on)
    {
        // Reading rights are enough to change the flags, which matters because the file is already
        // read-only at this point.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Only the one bit changes; the other flags read before are written back as they were. If
        // reading them failed, set is false and nothing is written.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        // Remembers only a flag that was really set, so that Mend clears nothing else.
        immutable_ = on && set;
        return set;
    }

    QString path_;
    // These two and limit_ record which obstacle Mend has to take away.
    bool folder_ = false;
    bool immutable_ = false;
    std::unique_ptr<testsupport::FileSizeLimit> limit_;
};

QByteArray JournalBytes(const Runner& r)
{
    QFile f(r.folder.File(QStringLiteral("log.log")));
    // A missing or unreadable journal gives an empty array, the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// strace attached to this test process's main thread, where the windows run: the real
// calls that the code under test makes, in their order.
class CallTrace {
public:
    // False when strace is missing or may not attach here.
    bool Start(const QString& calls)
    {
        // Opening the temporary file creates it and gives it its name. It is closed again because
        // strace writes to it by that name, and the file stays until log_ is destroyed.
        if (!log_.open())
            return false;
        log_.close();
        // Yama would let only an ancestor attach.
        ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        // strace reports that it has attached on standard error, so that is the channel to wait
        // on.
        strace_.setReadChannel(QProcess::StandardError);
        // The -y option prints the path behind each file descriptor. Without it an fdatasync line
        // would show just a number, and FirstCall could not find the journal in it.
        strace_.start(
            QStringLiteral("strace"),
            QStringList{QStringLiteral("-p"), QString::number(::getpid()), QStringLiteral("-e"),
                        QStringLiteral("trace=") + calls, QStringLiteral("-y"), QStringLiteral("-o"), log_.fileName()});
        if (!strace_.waitForStarted(10000))
            return false;
        QByteArray said;
        // A started process has not necessarily attached yet, and calls made before that would be
        // missed. The loop ends with the message, with the end of strace, or after ten seconds of
        // silence.
        while (!said.contains("attached") && strace_.state() == QProcess::Running && strace_.waitForReadyRead(10000))
            said += strace_.readAllStandardError();
        return said.contains("attached");
    }
    // Detaches; the calls seen, one line each.
    QStringList Stop()
    {
        strace_.terminate();
        // The log is complete only once strace has finished, so it is read after this wait.
        strace_.waitForFinished(10000);
        QFile f(log_.fileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
    ~CallTrace()
    {
        // Ends a trace that the test did not stop itself, while the log file still exists: this
        // body runs before the members are destroyed.
        if (strace_.state() != QProcess::NotRunning)
            Stop();
    }

private:
    QProcess strace_;
    QTemporaryFile log_;
};

qsizetype FirstCall(const QStringList& calls, const QString& name, const QString& file)
{
    // The bracket after the name keeps "unlink" from matching a line of "unlinkat". The result is
    // the place of the first such call in the trace, or -1, so two results can be compared for
    // order.
    for (qsizetype i = 0; i < calls.size(); ++i)
        if (calls[i].startsWith(name + u'(') && calls[i].contains(file))
            return i;
    return -1;
}

// A knowledge test of two questions with crash protection on (or a psychological one).
void AddProtectedTest(Runner& r, bool knowledge = true)
{
    // Both questions are worth one point and have variant 1 right, so a run answered with
    // ClickVariant(0) gives 2 of 2. The last argument decides between a knowledge grading and a
    // psychological one.
    r.AddTest(QStringLiteral("Тест"), Settings({{teststore::CrashProtection, "1"}}),
              {Question(QStringLiteral("Один"), "2", "1", "1"), Question(QStringLiteral("Два"), "2", "1", "1")},
              knowledge ? KnowledgeGrading() : QStringList{"0", "0-=-100-=-Спокойный"});
}

// Clicks the exit zone during the run and, in the confirmation, the yes zone.
void ConfirmExit(Runner& r)
{
    // The handler has to be in place first, as the click below does not return until the
    // confirmation has closed.
    testsupport::OnNextModal([&](QWidget* modal) {
        auto* e = qobject_cast<run::frmExit*>(modal);
        QVERIFY(e);
        QTest::mouseClick(e->Label1, Qt::LeftButton);
        e->reject();  // the recorder does not end the process
    });
    // The exit zone of the run window and the yes zone of the confirmation are both named Label1,
    // in different windows.
    QTest::mouseClick(r.Main().Label1, Qt::LeftButton);
}

}  // namespace

// Each test has its own Runner with its own clock. Time moves by Tick, so the countdown, the
// duration and the journal's time can be compared exactly.
class TestResultAndExit : public QObject {
    Q_OBJECT

private slots:
    // Every answer type in one knowledge test, to the result and the journal.
    void knowledgeTestToTheEnd()
    {
        Runner r;
        // The points add up to 2 + 1 + 4 + 5 + 3 = 15. The second argument of Question is its
        // answer type, and the third, the key, is written differently for each type.
        r.AddTest(
            QStringLiteral("Химия"), Settings({{teststore::VariantCount, "4"}, {teststore::WrongAnswerReport, "1"}}),
            {Question(QStringLiteral("Металлы?"), "1", "13", "2"), Question(QStringLiteral("Газ?"), "2", "2", "1"),
             Question(QStringLiteral("Кислоты?"), "3", "1~-2~0~3~0~0~", "4"),
             Question(QStringLiteral("Соль?"), "4", "0~5~0~0~0~0~", "5"),
             Question(QStringLiteral("Столица?"), "5", "0~Москва~3~", "3")});
        QVERIFY(r.Start(QStringLiteral("Петров Иван"), QStringLiteral("Химия")));
        run::frmMain& m = r.Main();
        QCOMPARE(m.state.forMaxBall, QStringLiteral("15"));

        // The key "13" means that variants 1 and 3 have to be marked together; ClickVariant counts
        // from 0.
        r.ClickVariant(0);
        r.ClickVariant(2);
        r.Answer();
        QCOMPARE(m.state.score, std::int16_t(2));
        QCOMPARE(m.state.forNowQ, QStringLiteral("1"));
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №2"));
        QCOMPARE(m.Shape1[0]->FillColor(), forms::LightGrey);

        // The key is variant 2 and this marks the third, so the score stays at 2 and the question
        // joins the wrong answers.
        r.ClickVariant(2);
        r.Answer();
        QCOMPARE(m.state.score, std::int16_t(2));
        QCOMPARE(WrongColumn(m.state.wrongAnswers, &run::WrongAnswer::question), QStringList{"Газ?"});

        // This type adds up the value of each marked variant: the second has -2 and the fourth 3,
        // which makes 1 and takes the score from 2 to 3. The maximum of 4 needs the variants worth
        // 1 and 3.
        r.ClickVariant(1);
        r.ClickVariant(3);
        r.Answer();
        QCOMPARE(m.state.score, std::int16_t(3));

        // The second variant carries all 5 points of this question, so 3 becomes 8.
        r.ClickVariant(1);
        r.Answer();
        QCOMPARE(m.state.score, std::int16_t(8));

        r.clock.Tick(65);  // the run window has been loaded 65 seconds now
        // The key is written "Москва", so the comparison has to ignore case for the 3 points to
        // count: 8 + 3 = 11.
        r.TypeAnswer(QStringLiteral("москва"));
        QCOMPARE(m.state.score, std::int16_t(11));

        run::frmBalls* b = m.Balls();
        QTRY_VERIFY(b->isVisible());
        QVERIFY(!m.isVisible());
        QVERIFY(!m.Time->isActive());
        QCOMPARE(b->windowTitle(), QStringLiteral("Оценка."));
        QCOMPARE(b->size(), QSize(Px(6375), Px(4245)));
        QCOMPARE(b->Label4->text(), QStringLiteral("Тест окончен:"));
        QCOMPARE(b->Label2->text(), QStringLiteral("Химия"));
        QCOMPARE(b->Label5->text(), QStringLiteral("Петров Иван"));
        // 1100 / 15 is 73 and a third, shown as 73. The tag of lblBall holds the bare percentage,
        // and the mark o4 goes with it.
        QCOMPARE(b->lblBall->text(), QStringLiteral("Набрано баллов 11 из 15, успешность 73%."));
        QCOMPARE(forms::Tag(b->lblBall), QStringLiteral("73"));
        QVERIFY(b->lblBonus->text().isEmpty());
        QTRY_COMPARE(Shown(b), QStringLiteral("01000"));
        QCOMPARE(b->Command2->width(), Px(1875));
        QVERIFY(b->Command1->isVisible() && b->Command1->isEnabled());

        QCOMPARE(forms::Tag(b->Label1), QStringLiteral("65"));
        QTest::mouseClick(b->Command2, Qt::LeftButton);
        QCOMPARE(r.ends.Count(), 1);
        const QStringList lines = JournalLines(r.folder.Path());
        // Three lines from the start of the run and seven of the result: test, testee, points,
        // bonus, duration, date and a line of 42 dashes.
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[0], QStringLiteral("Пользователь Петров Иван начал тестирование"));
        QCOMPARE(lines.mid(3, 5), (QStringList{QStringLiteral("Химия"), QStringLiteral("Петров Иван"),
                                               QStringLiteral("Набрано баллов 11 из 15, успешность 73%."),
                                               QStringLiteral("Бонус за быстрое прохождение отключен"),
                                               QStringLiteral("Время прохождения теста: 1:05")}));
        QCOMPARE(lines[8], QStringLiteral("Дата 03-14-2026. Время 09:31:05."));
        QCOMPARE(lines[9], QString(42, u'-'));
    }

    void psychologicalTestShowsItsConclusion()
    {
        Runner r;
        // One point of two is 50 percent, which lies in both ranges, 0 to 50 and 40 to 100. The
        // expected text is that of the later range.
        r.AddTest(QStringLiteral("Настроение"), Settings(),
                  {Question(QStringLiteral("Вам весело?"), "2", "1", "1"),
                   Question(QStringLiteral("Вам грустно?"), "2", "1", "1")},
                  {"0", "0-=-50-=-Спокойный", "40-=-100-=-Тревожный"});
        QVERIFY(r.Start(QStringLiteral("Анна"), QStringLiteral("Настроение")));
        run::frmMain& m = r.Main();
        r.ClickVariant(0);
        r.Answer();
        r.ClickVariant(1);
        r.Answer();
        run::frmBalls* b = m.Balls();
        QTRY_COMPARE(b->lblBall->text(), QStringLiteral("Тревожный"));
        QCOMPARE(b->lblBall->font().pointSizeF(), 8.0);
        QCOMPARE(Shown(b), QStringLiteral("00000"));
        QCOMPARE(b->Command2->width(), Px(6255));
        QVERIFY(!b->Command1->isEnabled());

        // Coming back to the screen changes nothing.
        QWidget elsewhere;
        QVERIFY(Activate(&elsewhere));
        QVERIFY(Activate(b));
        QCOMPARE(b->lblBall->text(), QStringLiteral("Тревожный"));

        QTest::mouseClick(b->Command2, Qt::LeftButton);
        QCOMPARE(r.ends.Count(), 1);
        // Only the three lines from the start of the run: a psychological result is not recorded.
        QCOMPARE(JournalLines(r.folder.Path()).size(), 3);
    }

    void timeOutEndsTheRun()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"),
                  Settings({{teststore::TimeLimit, "1"},
                            {teststore::FastCompletionBonus, "30"},
                            {teststore::WrongAnswerReport, "1"}}),
                  {Question(QStringLiteral("Один"), "2", "1", "2"), Question(QStringLiteral("Два"), "2", "1", "2")});
        run::frmMain& m = r.Load();
        QVERIFY(r.Pick(QStringLiteral("Петров"), QStringLiteral("Тест")));
        // The tick must not come before the first question is up, so the test waits for the window
        // and for Timer1.
        QTRY_VERIFY(m.isVisible() && !m.Timer1->isActive());  // the first question is on screen
        QVERIFY(m.Time->isActive());
        run::frmBalls* b = m.Balls();
        QVERIFY(!b->isVisible());
        // With a limit of one second a single tick ends the run. The result has to be on screen
        // when Tick returns, so the check does not wait.
        r.clock.Tick();
        QVERIFY(b->isVisible());
        QVERIFY(!m.isVisible());
        QVERIFY(!m.Time->isActive());
        QCOMPARE(m.lblTime->text(), QStringLiteral("0:00"));
        QCOMPARE(m.PB1->value(), 0);
        // A run ended by the clock has its own wording for the points, unlike a run answered to
        // its end.
        QCOMPARE(b->lblBall->text(), QStringLiteral("Вы набрали балов 0 из 4, успешность 0%."));
        QCOMPARE(b->lblBonus->text(), QStringLiteral("Бонус за быстрое прохождение 0 очков."));
        // Questions that were not answered are not wrong answers, so the review button ends up
        // disabled although the report is on.
        QVERIFY(m.state.wrongAnswers.isEmpty());
        QTRY_VERIFY(!b->Command1->isEnabled());
        QCOMPARE(Shown(b), QStringLiteral("00001"));

        QTest::mouseClick(b->Command2, Qt::LeftButton);
        const QStringList lines = JournalLines(r.folder.Path());
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[5], QStringLiteral("Вы набрали балов 0 из 4, успешность 0%."));
        QCOMPARE(lines[6], QStringLiteral("Бонус за быстрое прохождение 0 очков."));
    }

    // The countdown goes on behind the exit confirmation and, when the time is up, ends
    // the run and takes the confirmation away.
    void timeOutWhileTheConfirmationIsOpen()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::TimeLimit, "600"}}),
                  {Question(QStringLiteral("Один"), "2", "1", "1"), Question(QStringLiteral("Два"), "2", "1", "1"),
                   Question(QStringLiteral("Три"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        r.ClickVariant(0);
        r.Answer();
        bool opened = false;
        testsupport::OnNextModal([&](QWidget* modal) {
            opened = qobject_cast<run::frmExit*>(modal) != nullptr;
            // The tag of lblTime is the countdown itself, so setting it to 2 saves hundreds of
            // ticks. The first tick leaves 1 and the confirmation open; the second reaches 0 and
            // closes it.
            forms::SetTag(m.lblTime, QStringLiteral("2"));
            r.clock.Tick();
            QVERIFY(m.OpenExitConfirmation());
            r.clock.Tick();
        });
        QTest::mouseClick(m.Label1, Qt::LeftButton);  // returns once the confirmation is gone
        QVERIFY(opened);
        QVERIFY(!m.OpenExitConfirmation());
        QVERIFY(m.Balls()->isVisible());
        QVERIFY(!m.isVisible());
        // The timeout ends the run, not the program: the result screen still waits for its own
        // button.
        QCOMPARE(r.ends.Count(), 0);
        // The answer given before the timeout counts: 1 of 3 points is 33 percent.
        QCOMPARE(m.Balls()->lblBall->text(), QStringLiteral("Вы набрали балов 1 из 3, успешность 33%."));
    }

    void exitConfirmation()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::TimeLimit, "600"}}),
                  {Question(QStringLiteral("Один"), "2", "1", "1"), Question(QStringLiteral("Два"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Сидоров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        // Protection is not set for this test, so the file is planted by hand to see which way out
        // removes it.
        QVERIFY(WriteRecoveryFile(r));

        // Pressing the yes zone thickens its ring; releasing outside leaves the program
        // running; the no zone goes back to the same question.
        testsupport::OnNextModal([&](QWidget* modal) {
            auto* e = qobject_cast<run::frmExit*>(modal);
            QVERIFY(e);
            QCOMPARE(e->windowTitle(), QStringLiteral("Выход."));
            QCOMPARE(e->Label4->text(), QStringLiteral(" Выход из программы:"));
            QCOMPARE(e->size(), QSize(Px(3600), Px(1800)));
            QTest::mousePress(e->Label1, Qt::LeftButton);
            QCOMPARE(e->Shape1->BorderWidth(), 3);
            // The point lies outside the label, so the release does not count as a click, but the
            // ring has to return to its usual width.
            QTest::mouseRelease(e->Label1, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
            QCOMPARE(e->Shape1->BorderWidth(), 2);
            QCOMPARE(r.ends.Count(), 0);
            QTest::mouseClick(e->Label2, Qt::LeftButton);
        });
        // Returns only after the no zone has closed the confirmation, so the checks below see the
        // run as it continues.
        QTest::mouseClick(m.Label1, Qt::LeftButton);
        QVERIFY(m.isVisible());
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №1"));
        QVERIFY(m.Time->isActive());
        QVERIFY(QFile::exists(r.folder.File(QStringLiteral("save.szv"))));

        testsupport::OnNextModal([&](QWidget* modal) {
            auto* e = qobject_cast<run::frmExit*>(modal);
            QVERIFY(e);
            QCOMPARE(e->Shape1->BorderWidth(), 2);
            QTest::mouseClick(e->Label1, Qt::LeftButton);
            QCOMPARE(r.ends.Count(), 1);
            e->reject();  // the recorder does not end the process
        });
        QTest::mouseClick(m.Label1, Qt::LeftButton);
        // The confirmed exit removes the file, where the refused one above left it in place.
        QVERIFY(!QFile::exists(r.folder.File(QStringLiteral("save.szv"))));
        const QStringList lines = JournalLines(r.folder.Path());
        // Three lines from the start and three of the exit record, which ends with the line of
        // dashes.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[3], QStringLiteral("Пользователь Сидоров вышел из тестирования"));
        QCOMPARE(lines[5], QString(42, u'-'));
    }

    void minimiseZone()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(), {Question(QStringLiteral("Один"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        QTest::mouseClick(r.Main().Label2, Qt::LeftButton);
        QVERIFY(r.Main().windowState() & Qt::WindowMinimized);
    }

    void leavingTheResult_data()
    {
        QTest::addColumn<QString>("protection");
        QTest::addColumn<bool>("fileBefore");
        QTest::addColumn<bool>("fileAfter");
        QTest::newRow("protection on: the file goes") << "1" << true << false;
        QTest::newRow("protection on, file already gone") << "1" << false << false;
        QTest::newRow("protection off: the file stays") << "0" << true << true;
    }

    // The result record is written whatever became of the recovery file.
    void leavingTheResult()
    {
        QFETCH(QString, protection);
        QFETCH(bool, fileBefore);
        QFETCH(bool, fileAfter);
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::CrashProtection, protection}}),
                  {Question(QStringLiteral("Один"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        if (fileBefore)
            QVERIFY(WriteRecoveryFile(r));
        r.ClickVariant(0);
        r.Answer();
        run::frmBalls* b = r.Main().Balls();
        // All points reached, so the highest mark, o5, is the only one shown.
        QTRY_COMPARE(Shown(b), QStringLiteral("10000"));
        QTest::mouseClick(b->Command2, Qt::LeftButton);
        QCOMPARE(r.ends.Count(), 1);
        QCOMPARE(QFile::exists(r.folder.File(QStringLiteral("save.szv"))), fileAfter);
        QCOMPARE(JournalLines(r.folder.Path()).value(5), QStringLiteral("Набрано баллов 1 из 1, успешность 100%."));
    }

    // The bonus counts the test's own seconds per point.
    void bonusUsesTheTestsSecondsPerPoint()
    {
        Runner r;
        r.AddTest(QStringLiteral("Тест"),
                  Settings({{teststore::TimeLimit, "300"}, {teststore::FastCompletionBonus, "7"}}),
                  {Question(QStringLiteral("Один"), "2", "1", "1")});
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        // 20 of 300 seconds pass, and 280 are left. At 7 seconds a point that is 280 / 7 = 40
        // points of bonus.
        r.clock.Tick(20);
        r.Answer();
        QCOMPARE(forms::Tag(r.Main().lblTime), QStringLiteral("280"));
        QCOMPARE(r.Main().Balls()->lblBonus->text(), QStringLiteral("Бонус за быстрое прохождение 40 очков."));
    }

    // A long run ends after its last question, whatever the number of digits; all
    // answers right with the report on leaves the review button disabled.
    void longRunEndsAfterItsLastQuestion()
    {
        Runner r;
        QList<teststore::QuestionRecord> questions;
        // The key is empty, so an answer with nothing marked is right and scores its point.
        for (int i = 0; i < 150; ++i)
            questions.append(Question(QStringLiteral("Вопрос %1").arg(i + 1), "1", "", "1"));
        r.AddTest(QStringLiteral("Тест"), Settings({{teststore::PlainLook, "1"}, {teststore::WrongAnswerReport, "1"}}),
                  questions);
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        // In the plain look Command1 of the run window gives the answer. After 149 clicks the last
        // question is on screen and the run must still be open.
        for (int i = 0; i < 149; ++i)
            QTest::mouseClick(m.Command1, Qt::LeftButton);
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №150"));
        QVERIFY(m.isVisible());
        QTest::mouseClick(m.Command1, Qt::LeftButton);
        run::frmBalls* b = m.Balls();
        QVERIFY(b->isVisible() && !m.isVisible());
        QCOMPARE(b->lblBall->text(), QStringLiteral("Набрано баллов 150 из 150, успешность 100%."));
        QCOMPARE(b->Command2->width(), Px(1875));
        // The report is on, so the button is there, but without wrong answers it has nothing to
        // show.
        QTRY_VERIFY(!b->Command1->isEnabled());
        QVERIFY(b->Command1->isVisible());
    }

    // A result or exit record that cannot be written is told before the program ends,
    // and the recovery file stays: the next start offers the run again, and a run saved
    // as over comes back to its result, whose "ВЫХОД" then records it. A psychological
    // test writes no record, so its "ВЫХОД" goes on as ever.
    void unrecordedLeavingKeepsTheRecoveryFile_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("journal");
        QTest::newRow("result, log.log a folder") << "result"
                                                  << "folder";
        QTest::newRow("result, log.log read-only") << "result"
                                                   << "read-only";
        QTest::newRow("result, disk full") << "result"
                                           << "full";
        QTest::newRow("exit, log.log a folder") << "exit"
                                                << "folder";
        QTest::newRow("exit, disk full") << "exit"
                                         << "full";
        QTest::newRow("psychological result, log.log a folder") << "psychological"
                                                                << "folder";
    }

    void unrecordedLeavingKeepsTheRecoveryFile()
    {
        QFETCH(QString, leave);
        QFETCH(QString, journal);
        Runner r;
        AddProtectedTest(r, leave != u"psychological");
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        r.ClickVariant(0);
        r.Answer();
        // For the exit the run stops after one of two questions. For the result both are answered,
        // and the saved fifth line becomes 2, which marks the run as over.
        if (leave != u"exit") {
            r.ClickVariant(0);
            r.Answer();
            QTRY_VERIFY(r.Main().Balls()->isVisible());
        }
        const QStringList saved = RecoveryLines(r.folder.Path());
        QCOMPARE(saved.value(4), leave == u"exit" ? QStringLiteral("1") : QStringLiteral("2"));
        // Taken before the obstacle is set up, so that any part of a record written later shows up
        // as a difference.
        const QByteArray journalBefore = JournalBytes(r);

        BrokenJournal broken(r.folder.Path(), journal);
        if (!broken.ok)
            QSKIP("this journal cannot be made unwritable here");
        // There is no record to lose here, so the broken journal must cause no message, and the
        // recovery file goes as usual.
        if (leave == u"psychological") {
            QTest::mouseClick(r.Main().Balls()->Command2, Qt::LeftButton);
            QCOMPARE(r.ends.Count(), 1);
            QCOMPARE(r.boxes.Count(), 0);
            QVERIFY(!run::RecoveryFileExists(r.folder.Path()));
            return;
        }
        r.boxes.Answer(forms::Ok);
        if (leave == u"exit")
            ConfirmExit(r);
        else
            QTest::mouseClick(r.Main().Balls()->Command2, Qt::LeftButton);
        // The program ends even though the record failed; the message only tells of it.
        QCOMPARE(r.ends.Count(), 1);
        QCOMPARE(r.boxes.Count(), 1);
        QCOMPARE(r.boxes.LastPrompt(), leave == u"exit" ? run::ExitNotRecordedMessage : run::ResultNotRecordedMessage);
        QCOMPARE(r.boxes.LastTitle(), QStringLiteral("Zorvin v1.6"));
        QCOMPARE(RecoveryLines(r.folder.Path()), saved);
        // In the folder case the journal file itself was removed to make the obstacle, so there
        // are no bytes to compare. For the full disk this shows that the bytes that did fit were
        // taken back.
        if (journal != u"folder")
            QCOMPARE(JournalBytes(r), journalBefore);  // no half record either
        // The journal has to work again before the next start, which writes both the restore and
        // the result to it.
        broken.Mend();

        // The next start in the same folder.
        run::frmMain& m = r.Load();
        run::Dialog* d = m.RestoreOffer();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->Label5->text(), QStringLiteral("Петров"));
        // This run was left after its first question, so there is no result to come back to, and
        // the offer is the end of the check.
        if (leave == u"exit")
            return;
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        run::frmBalls* b = m.Balls();
        QTRY_VERIFY(b->isVisible());
        QCOMPARE(b->lblBall->text(), QStringLiteral("Набрано баллов 2 из 2, успешность 100%."));
        QTest::mouseClick(b->Command2, Qt::LeftButton);
        // The counters belong to the Runner and go on over both starts: a second end, but still
        // the single message from the first.
        QCOMPARE(r.ends.Count(), 2);
        QCOMPARE(r.boxes.Count(), 1);
        QVERIFY(!run::RecoveryFileExists(r.folder.Path()));
        const QStringList lines = JournalLines(r.folder.Path());
        // The last ten lines are three of the restore and seven of the result; the first six of
        // them are compared. Counting from the end works whether or not the older records were
        // lost. The date line is compared with itself, as its text does not matter here.
        QCOMPARE(lines.mid(lines.size() - 10, 6),
                 (QStringList{QStringLiteral("Пользователь восстановил тестирование Петров"), lines[lines.size() - 9],
                              QString(42, u'-'), QStringLiteral("Тест"), QStringLiteral("Петров"),
                              QStringLiteral("Набрано баллов 2 из 2, успешность 100%.")}));
    }

    // The record that the recovery file's removal relies on is synced to the disk
    // first, so a power cut cannot take both: the order of the real calls, as strace
    // sees them.
    void recordReachesTheDiskBeforeTheRecoveryFileGoes_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::newRow("result screen") << false;
        QTest::newRow("exit confirmation") << true;
    }

    void recordReachesTheDiskBeforeTheRecoveryFileGoes()
    {
        QFETCH(bool, exit);
        Runner r;
        AddProtectedTest(r);
        QVERIFY(r.Start(QStringLiteral("Петров"), QStringLiteral("Тест")));
        r.ClickVariant(0);
        r.Answer();
        if (!exit) {
            r.ClickVariant(0);
            r.Answer();
            QTRY_VERIFY(r.Main().Balls()->isVisible());
        }
        QVERIFY(run::RecoveryFileExists(r.folder.Path()));

        // Tracing begins just before leaving, so calls made while the answers were being saved are
        // not in the list.
        CallTrace trace;
        if (!trace.Start(QStringLiteral("fdatasync,fsync,unlink,unlinkat")))
            QSKIP("strace is not installed or may not attach here");
        if (exit)
            ConfirmExit(r);
        else
            QTest::mouseClick(r.Main().Balls()->Command2, Qt::LeftButton);
        const QStringList calls = trace.Stop();
        QCOMPARE(r.ends.Count(), 1);
        QVERIFY(!run::RecoveryFileExists(r.folder.Path()));
        // strace shows the descriptor's path in angle brackets, hence the closing bracket after
        // log.log. The path given to unlink is quoted, hence the quotation mark after save.szv.
        const qsizetype synced = FirstCall(calls, QStringLiteral("fdatasync"), QStringLiteral("/log.log>"));
        const qsizetype removed = FirstCall(calls, QStringLiteral("unlink"), QStringLiteral("/save.szv\""));
        // Needed besides the comparison below: without any sync the index is -1, and every removal
        // would seem to come after it. A removal that was not seen is -1 as well and fails the
        // second check. Both print the whole trace.
        QVERIFY2(synced >= 0, qPrintable(calls.join(u'\n')));
        QVERIFY2(removed > synced, qPrintable(calls.join(u'\n')));
    }
};

ZORVIN_TEST(TestResultAndExit)
#include "TestResultAndExit.moc"
