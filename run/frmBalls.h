#pragma once

#include <QPointer>
#include <QWidget>

#include "run/core/ResultHandover.h"

class QPushButton;

namespace forms {
class Image;
class Label;
}  // namespace forms

namespace run {

struct RunState;
class frmHist;

// Told by "ВЫХОД" when the result record cannot be written; the recovery file then
// stays, so that the next start offers the run again and records its result.
inline const QString ResultNotRecordedMessage =
    QStringLiteral("Результат тестирования не удалось записать в журнал! Обратитесь к преподавателю.");

// The result screen: the run window hands the result over; it shows the grade picture
// or the conclusion, and "ВЫХОД" writes the result record and ends the program. It reads
// the run (the test kind and grading lines, the settings, the wrong answers), which the
// run window keeps until the program ends, and asks the run's attachment viewer to close.
class frmBalls : public QWidget {
    Q_OBJECT
public:
    frmBalls(const RunState& state, const QString& programFolder, QWidget* viewer, QWidget* owner);

    // The end of the run: test, testee, elapsed seconds, result and bonus texts, the
    // success percentage, and the exit button narrowed for the review.
    void TakeHandover(const ResultHandover& result);

    // On every activation: the grade picture of a knowledge test, the conclusion of a
    // psychological one.
    void GradeResult();
    // "ВЫХОД": the result record of a knowledge test, then the recovery file goes (with
    // crash protection on); a record that cannot be written is told and keeps the file.
    void LeaveResult();
    // "НЕПРАВИЛЬНЫЕ ОТВЕТЫ": the review of the wrong answers.
    void OpenReview();
    // The review while it is loaded, else null.
    frmHist* Review() const;

    forms::Image* background;
    forms::Label* Label4;
    forms::Label* lblBall;  // Tag: the success percentage
    forms::Label* Label1;   // Tag: the elapsed seconds
    forms::Label* Label2;
    forms::Label* Label3;
    forms::Label* Label5;
    forms::Label* Label6;
    forms::Image* o1;
    forms::Image* o2;
    forms::Image* o3;
    forms::Image* o4;
    forms::Image* o5;
    forms::Label* lblBonus;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Asks the viewer to close: it refuses, so the request changes nothing.
    void CloseViewer();

    const RunState& state_;
    const QString programFolder_;
    QPointer<QWidget> viewer_;
    QPointer<frmHist> review_;
};

}  // namespace run
