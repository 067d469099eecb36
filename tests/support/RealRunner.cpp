/*
 * Works the program's windows from outside through an XSession, finding them by caption and
 * clicking at places measured beforehand. The constructor measures once, on forms built inside the
 * test process. Launch comes first; StartRun or Restore then gives the run window's id, which the
 * answering steps take. The recovery file on disk tells when an answer has been counted.
 */
#include "tests/support/RealRunner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "forms/Label.h"
#include "forms/Twips.h"
#include "run/Dialog.h"
#include "run/core/RecoveryFile.h"
#include "run/core/RunSettings.h"
#include "run/frmBalls.h"
#include "run/frmChoice.h"
#include "run/frmMain.h"
#include "run/frmPicture.h"

namespace testsupport {

namespace {

// Maps to the top-level window, so a control nested in other widgets still gets the coordinates a
// click needs.
QRect InWindow(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

}  // namespace

RunnerPlaces ReadRunnerPlaces(const QString& variantCount)
{
    RunnerPlaces places;
    // Declared before the forms so that it is destroyed after them: they are built on its path.
    QTemporaryDir folder;
    run::frmMain main(folder.path(), nullptr, run::frmMain::ControlsBuild::Now);
    run::frmChoice choice(main, main.programFolder, &main);
    run::Dialog offer(main, main.programFolder, &main);
    run::frmBalls balls(main.state, main.programFolder, main.Picture(), &main);

    places.name = InWindow(choice.Text1).center();
    places.start = InWindow(choice.Command1).center();
    // A little into the row: its text starts at the left.
    for (int i = 0; i < 6; ++i) {
        const QRect row = InWindow(main.Vari[i]);
        places.variants[i] = QPoint(row.left() + 30, row.center().y());
    }
    // Column and size come from the built button, the top from the layout for this variant count,
    // which the forms above are not told. Moving the top keeps the height: top 500 and height 40
    // put the click at 519.
    QRect answer = InWindow(main.Command1);
    answer.moveTop(forms::Px(run::AnswerControlPlace(variantCount).command1));
    places.answer = answer.center();
    places.time = InWindow(main.lblTime);
    places.restore = InWindow(offer.Command1).center();
    places.result = InWindow(balls.lblBall);
    places.exit = InWindow(balls.Command2).center();
    return places;
}

// The session is kept by reference and must outlive the runner.
RealRunner::RealRunner(const XSession& x, const QString& programFolder, const QString& variantCount)
    : x_(x), folder_(programFolder), places_(ReadRunnerPlaces(variantCount))
{
}

bool RealRunner::Launch()
{
    process_ = x_.Start(folder_ + QStringLiteral("/Zorvin"));
    // True means that the process runs, not that a window is open; the later steps wait for that.
    return process_->waitForStarted(30000);
}

QString RealRunner::WaitForQuestion()
{
    const QString run = x_.WaitForWindow(QStringLiteral("Zorvin"));
    if (run.isEmpty()) {
        // A later success does not clear this text, so Failure() counts only right after an empty
        // result.
        failure_ = QStringLiteral("the run window did not open");
        return QString();
    }
    if (x_.WaitForWindow(QStringLiteral("Прикрепленный текст")).isEmpty()) {
        failure_ = QStringLiteral("the question did not show");
        return QString();
    }
    // The viewer only shows that the question is there; clicks go to the run window, so its id is
    // returned.
    return run;
}

QString RealRunner::StartRun(const QString& testee)
{
    const QString choice = x_.WaitForWindow(QStringLiteral("Выбор теста."));
    if (choice.isEmpty()) {
        failure_ = QStringLiteral("the test choice did not open");
        return QString();
    }
    if (!x_.TypeInto(choice, places_.name, testee)) {
        failure_ = QStringLiteral("the name could not be typed into the test choice");
        return QString();
    }
    x_.Click(choice, places_.start);
    return WaitForQuestion();
}

QString RealRunner::Restore()
{
    const QString offer = x_.WaitForWindow(QStringLiteral("Восстановление тестирования"));
    if (offer.isEmpty()) {
        failure_ = QStringLiteral("the restore offer did not open");
        return QString();
    }
    x_.Click(offer, places_.restore);
    return WaitForQuestion();
}

void RealRunner::MarkAndAnswer(const QString& window, int variant) const
{
    x_.Click(window, places_.variants[variant]);
    x_.Click(window, places_.answer);
}

bool RealRunner::Answer(const QString& window, int variant, int answeredAfter) const
{
    MarkAndAnswer(window, variant);
    return QTest::qWaitFor([&] { return Saved().value(4) == QString::number(answeredAfter); }, 30000);
}

bool RealRunner::WaitForCountdownTick(const QString& window) const
{
    return x_.WaitForChange(window, places_.time);
}

void RealRunner::Exit(const QString& resultWindow) const
{
    x_.Click(resultWindow, places_.exit);
}

QStringList RealRunner::Saved() const
{
    QStringList lines;
    run::ReadRecoveryFile(folder_, lines);
    return lines;
}

}  // namespace testsupport
