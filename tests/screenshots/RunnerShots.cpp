// The runner's windows: the run window with every answer type in both looks, with a
// countdown and with attachments, and every dialog of a run.
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "base/Clock.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MediaPlayer.h"
#include "forms/MsgBox.h"
#include "run/Dialog.h"
#include "run/core/RecoveryFile.h"
#include "run/frmAbout.h"
#include "run/frmAbout1.h"
#include "run/frmBalls.h"
#include "run/frmChoice.h"
#include "run/frmExit.h"
#include "run/frmHist.h"
#include "run/frmMain.h"
#include "run/frmPicture.h"
#include "tests/screenshots/Camera.h"
#include "tests/screenshots/SampleTests.h"

namespace screenshots {

namespace {

const QString Testee = QStringLiteral("Иванов Пётр. 9А");

// Types the name, picks the test and presses "ОК"; true once the first question is on
// the run window.
bool StartTest(run::frmMain& m, const QString& test)
{
    run::frmChoice* choice = m.Choice();
    choice->Text1->setText(Testee);
    const int index = choice->Combo1->findText(test);
    if (index < 0)
        return false;
    choice->Combo1->setCurrentIndex(index);
    QTest::mouseClick(choice->Command1, Qt::LeftButton);
    return QTest::qWaitFor([&m] { return m.isVisible() && !m.Timer1->isActive(); }, 10000);
}

// A testee's marking: the mouse onto the variant, then a click.
void Mark(run::frmMain& m, int i)
{
    m.HoverVariant(i);
    m.MarkVariant(i);
}

void Answer(run::frmMain& m)
{
    if (m.Command1->isVisible())
        QTest::mouseClick(m.Command1, Qt::LeftButton);
    else
        QTest::mouseClick(m.Label3, Qt::LeftButton);
}

std::unique_ptr<run::frmMain> Load(const QString& folder)
{
    auto m = std::make_unique<run::frmMain>(folder);
    m->Load();
    return m;
}

// Walks through the five questions of the knowledge test: one shot per answer type, with
// marks set as a testee sets them. Question 1 and the typed answer are answered wrongly.
void AnswerTypes(Camera& cam, run::frmMain& m, const QString& look)
{
    Mark(m, 0);
    Mark(m, 1);
    m.HoverVariant(3);
    cam.Screen(QStringLiteral("run_%1_1_multiple_choice").arg(look));
    Answer(m);

    Mark(m, 1);
    cam.Screen(QStringLiteral("run_%1_2_single_choice").arg(look));
    Answer(m);

    Mark(m, 0);
    Mark(m, 2);
    cam.Screen(QStringLiteral("run_%1_3_multiple_weighted").arg(look));
    Answer(m);

    Mark(m, 0);
    cam.Screen(QStringLiteral("run_%1_4_single_weighted").arg(look));
    Answer(m);

    m.txtKeybText->setText(QStringLiteral("Дунай"));
    cam.Screen(QStringLiteral("run_%1_5_typed_answer").arg(look));
    m.CheckTypedAnswer();
}

}  // namespace

void RunnerShots(Camera& cam, const QString& folder)
{
    forms::SetProgramTitle(QStringLiteral("Zorvin v1.6"));

    {
        // The test choice, first with the empty-name warning, then filled in.
        auto m = Load(folder);
        run::frmChoice* choice = m->Choice();
        cam.Settle(choice);
        QTest::mouseClick(choice->Command1, Qt::LeftButton);
        cam.Window(QStringLiteral("run_choice_no_name"), choice);
        QTest::mouseClick(choice->Text2, Qt::LeftButton);
        choice->Text1->setText(Testee);
        cam.Window(QStringLiteral("run_choice"), choice);

        if (!StartTest(*m, KnowledgeTest)) {
            cam.Fail(QStringLiteral("the knowledge test did not start"));
        } else {
            AnswerTypes(cam, *m, QStringLiteral("decorated"));
            run::frmBalls* balls = m->Balls();
            cam.Window(QStringLiteral("run_result_knowledge"), balls);
            // The five grade pictures side by side, 5 to 1, on the screen's background.
            forms::Image* const marks[] = {balls->o5, balls->o4, balls->o3, balls->o2, balls->o1};
            QImage sheet(marks[0]->width() * 5, marks[0]->height(), QImage::Format_RGB32);
            sheet.fill(balls->palette().color(QPalette::Window));
            {
                QPainter p(&sheet);
                for (int i = 0; i < 5; ++i)
                    p.drawPixmap(i * marks[0]->width(), 0, marks[i]->Picture());
            }
            cam.Picture(QStringLiteral("run_result_grade_marks"), sheet);
            balls->OpenReview();
            run::frmHist* review = balls->Review();
            cam.Window(QStringLiteral("run_review_1_choice"), review);
            if (review) {
                review->NextRow();
                cam.Window(QStringLiteral("run_review_2_typed"), review);
            }
        }
    }
    {
        auto m = Load(folder);
        if (!StartTest(*m, PlainTest))
            cam.Fail(QStringLiteral("the plain test did not start"));
        else
            AnswerTypes(cam, *m, QStringLiteral("plain"));
    }
    {
        auto m = Load(folder);
        if (!StartTest(*m, TimedTest)) {
            cam.Fail(QStringLiteral("the timed test did not start"));
        } else {
            // One tick of the countdown, by hand.
            {
                base::ManualClock clock(base::Now());
                clock.Tick();
            }
            cam.Screen(QStringLiteral("run_countdown"));
            // The exit confirmation is modal: its picture is taken from inside its exec().
            QTimer::singleShot(0, m.get(), [&cam, &m] {
                if (!QTest::qWaitFor([&m] { return m->OpenExitConfirmation() != nullptr; }, 5000)) {
                    cam.Fail(QStringLiteral("no exit confirmation"));
                    return;
                }
                run::frmExit* exit = m->OpenExitConfirmation();
                cam.Window(QStringLiteral("run_exit_confirmation"), exit);
                cam.Screen(QStringLiteral("run_exit_over_run_window"));
                exit->reject();
            });
            m->AskExit();
        }
    }
    {
        auto m = Load(folder);
        if (!StartTest(*m, MediaTest)) {
            cam.Fail(QStringLiteral("the attachment test did not start"));
        } else {
            cam.Screen(QStringLiteral("run_attachment_picture"));
            cam.Window(QStringLiteral("run_viewer_picture"), m->Picture());
            Mark(*m, 2);
            Answer(*m);
            cam.Screen(QStringLiteral("run_attachment_text"));
            cam.Window(QStringLiteral("run_viewer_text"), m->Picture());
            Mark(*m, 1);
            Answer(*m);
            Mark(*m, 0);
            Answer(*m);
            // The sound plays with its bar at the window's corner; the shot waits for its
            // first second, so that the bar shows the time and the position moving.
            if (!QTest::qWaitFor([&m] { return m->WM1->Position() >= 1000; }, 10000))
                cam.Fail(QStringLiteral("the sound question does not play"));
            cam.Screen(QStringLiteral("run_attachment_sound"));
            cam.Picture(QStringLiteral("run_attachment_sound_bar"), m->WM1->grab().toImage());
        }
    }
    {
        auto m = Load(folder);
        if (!StartTest(*m, PsychologicalTest)) {
            cam.Fail(QStringLiteral("the psychological test did not start"));
        } else {
            Mark(*m, 0);
            Answer(*m);
            Mark(*m, 1);
            Answer(*m);
            cam.Window(QStringLiteral("run_result_psychological"), m->Balls());
        }
    }
    {
        // An interrupted run of the knowledge test waits in the recovery file.
        run::RecoveryState state;
        state.testName = KnowledgeTest;
        state.testee = Testee;
        state.dateLine = run::RecoveryDateLine(QDate(2024, 3, 14));
        state.score = QStringLiteral("3");
        state.answered = QStringLiteral("2");
        state.remaining = QStringLiteral("0");
        if (!run::SaveRecoveryFile(folder, state)) {
            cam.Fail(QStringLiteral("no recovery file"));
        } else {
            auto m = Load(folder);
            cam.Window(QStringLiteral("run_restore_offer"), m->RestoreOffer());
        }
        QFile::remove(folder + QStringLiteral("/save.szv"));
    }
    {
        auto m = Load(folder);
        run::frmChoice* choice = m->Choice();
        cam.Settle(choice);
        run::frmAbout* puzzle = choice->Puzzle();
        puzzle->show();
        puzzle->ClickLight(5);
        cam.Window(QStringLiteral("run_puzzle_lights"), puzzle);
        puzzle->close();
        run::frmAbout1* ball = choice->Ball();
        ball->show();
        cam.Settle(ball);
        cam.Window(QStringLiteral("run_puzzle_ball"), ball);
    }
}

}  // namespace screenshots
