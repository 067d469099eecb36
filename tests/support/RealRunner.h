#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

#include "tests/support/XSession.h"

namespace testsupport {

// The places a testee uses in the runner's windows, in pixels inside each window. They
// are read from the windows the runner's own code builds (here, never shown), so that a
// layout change moves the clicks with it. Needs a QApplication.
struct RunnerPlaces {
    QPoint name;         // the test choice: the name box
    QPoint start;        //   its "ОК"
    QPoint variants[6];  // the run window: the variant rows
    QPoint answer;       //   the plain answer button for the test's number of variants
    QRect time;          //   the countdown
    QPoint restore;      // the restore offer: "Восстановить"
    QRect result;        // the result screen: the result label
    QPoint exit;         //   "ВЫХОД"
};
RunnerPlaces ReadRunnerPlaces(const QString& variantCount);

// The real Zorvin program of a program folder on an X server of the test's own, driven as
// a testee would. Every step waits for what the program shows or writes, never for time.
class RealRunner {
public:
    // The program must be in the program folder (CopyProgram).
    RealRunner(const XSession& x, const QString& programFolder, const QString& variantCount);

    bool Launch();
    QProcess& Process() { return *process_; }

    // On the test choice: types the name, presses "ОК", and waits for the run window and the
    // first question's text viewer. The run window, or empty (Failure() says why).
    QString StartRun(const QString& testee);
    // On the restore offer: "Восстановить", then the same waits.
    QString Restore();
    // Marks a variant (0-based) of the question on screen and presses the answer button.
    void MarkAndAnswer(const QString& window, int variant) const;
    // The same; true once the recovery file counts the answer.
    bool Answer(const QString& window, int variant, int answeredAfter) const;
    // Waits until the countdown on the run window shows the next second.
    bool WaitForCountdownTick(const QString& window) const;
    // "ВЫХОД" on the result screen.
    void Exit(const QString& resultWindow) const;

    // The recovery file's lines, none when it is missing.
    QStringList Saved() const;
    QString Failure() const { return failure_; }
    const RunnerPlaces& Places() const { return places_; }

private:
    QString WaitForQuestion();

    const XSession& x_;
    QString folder_;
    RunnerPlaces places_;
    std::unique_ptr<QProcess> process_;
    QString failure_;
};

}  // namespace testsupport
