#include "run/frmBalls.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QPushButton>

#include "base/Clock.h"
#include "base/Numbers.h"
#include "forms/Colors.h"
#include "forms/DragBar.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Program.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/WindowPlace.h"
#include "run/core/RecoveryFile.h"
#include "run/core/RunResult.h"
#include "run/core/RunState.h"
#include "run/frmHist.h"
#include "teststore/GradingLines.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"

namespace run {

using teststore::Item;

namespace {

using forms::SansSerif;

forms::Label* MakeLabel(QWidget* parent, const QString& caption, int l, int t, int w, int h, double points)
{
    return MakeCaption(parent, caption, l, t, w, h, forms::Font(SansSerif, points, true));
}

// The marks share one place and start hidden until the grading shows them. Placing comes before
// the picture is made, because the picture is asked for at the image's size.
forms::Image* MakeMark(QWidget* parent, int mark)
{
    auto* image = new forms::Image(parent);
    image->SetStretch(true);
    forms::Place(image, 4560, 2940, 1695, 855);
    image->SetPicture(pictures::SchoolMark(mark, image->size()));
    image->hide();
    return image;
}

}  // namespace

frmBalls::frmBalls(const RunState& state, const QString& programFolder, QWidget* viewer, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state), programFolder_(programFolder), viewer_(viewer)
{
    MakeBorderlessDialog(this, 6375, 4245, QStringLiteral("Оценка."));

    // From the bottom up; the first control of the layout lies on top.
    background = new forms::Image(this);
    background->SetStretch(true);
    background->setGeometry(rect());
    background->SetPicture(pictures::DialogBackground(size()));

    Label4 = MakeLabel(this, QStringLiteral("Тест окончен:"), 45, 50, 6300, 300, 12);
    Label4->SetBackColor(forms::Grey);
    forms::AttachDragBar(Label4, this);

    lblBall = MakeLabel(this, QString(), 60, 1980, 6255, 1815, 12);
    lblBall->setWordWrap(true);
    Label1 = MakeLabel(this, QStringLiteral("Тест:"), 60, 420, 675, 255, 12);
    Label2 = MakeLabel(this, QString(), 780, 470, 5535, 615, 9.75);
    Label2->setWordWrap(true);
    Label3 = MakeLabel(this, QStringLiteral("ФИО:"), 60, 1020, 675, 255, 12);
    Label5 = MakeLabel(this, QString(), 780, 1070, 5535, 615, 9.75);
    Label5->setWordWrap(true);
    Label6 = MakeLabel(this, QStringLiteral("Результат:"), 60, 1680, 1755, 315, 13.5);

    o1 = MakeMark(this, 1);
    o2 = MakeMark(this, 2);
    o3 = MakeMark(this, 3);
    o4 = MakeMark(this, 4);
    o5 = MakeMark(this, 5);

    lblBonus = MakeLabel(this, QString(), 60, 2640, 6255, 315, 12);

    Command1 = MakeGreyButton(this, QStringLiteral("НЕПРАВИЛЬНЫЕ ОТВЕТЫ"), 1980, 3840, 4335, 315);
    Command2 = MakeGreyButton(this, QStringLiteral("ВЫХОД"), 60, 3840, 6255, 315);

    connect(Command1, &QPushButton::clicked, this, &frmBalls::OpenReview);
    connect(Command2, &QPushButton::clicked, this, &frmBalls::LeaveResult);

    // The load asks the viewer to close; it refuses, so nothing changes.
    CloseViewer();
}

void frmBalls::TakeHandover(const ResultHandover& result)
{
    Label2->setText(result.testName);
    forms::SetTag(Label1, QString::number(result.elapsedSeconds));
    Label5->setText(result.testee);
    if (result.bonus)
        lblBonus->setText(*result.bonus);
    lblBall->setText(result.result);
    if (result.narrowExit)
        SetWidthTw(Command2, 1875);
    forms::SetTag(lblBall, QString::number(result.percentage));
}

void frmBalls::GradeResult()
{
    CloseViewer();
    if (state_.wrongAnswers.isEmpty())
        Command1->setEnabled(false);

    const std::optional<double> p = base::ToNumber(forms::Tag(lblBall));
    if (!p)
        return;
    const QString kind = Item(state_.lstTst, 0);
    if (kind == teststore::KnowledgeKind) {
        const std::array<bool, 5> shown = KnowledgeGrade(state_.lstTst, *p);
        forms::Image* pictures[5] = {o5, o4, o3, o2, o1};
        for (int band = 0; band < 5; ++band)
            if (shown[band])
                pictures[band]->show();
    } else if (kind == teststore::PsychologicalKind) {
        QFont f = lblBall->font();
        f.setPointSizeF(8);
        lblBall->setFont(f);
        if (const std::optional<QString> conclusion = ConclusionFor(state_.lstTst, *p))
            lblBall->setText(*conclusion);
    }
}

void frmBalls::LeaveResult()
{
    const QString& folder = programFolder_;
    const bool protection = base::NumberOr0(Item(state_.List8, teststore::CrashProtection)) == 1;
    if (Item(state_.lstTst, 0) == teststore::KnowledgeKind) {
        const int seconds = int(base::NumberOr0(forms::Tag(Label1)));
        // On the disk before the recovery file goes: a power cut must leave one of them.
        const teststore::AppendSync sync = protection ? teststore::AppendSync::OnDisk : teststore::AppendSync::Cached;
        if (!teststore::AppendRecord(folder,
                                     teststore::ResultRecord(Label2->text(), Label5->text(), lblBall->text(),
                                                             lblBonus->text(), seconds, base::Now()),
                                     sync)) {
            // The result exists only in the recovery file now: it stays, and the next
            // start offers the run again, up to this screen.
            forms::MsgBox(ResultNotRecordedMessage, forms::OkOnly);
            forms::Program::End();
            return;
        }
    }
    // A recovery file that is gone or cannot be deleted never costs the testee the
    // result record, which is written by now.
    if (protection)
        RemoveRecoveryFile(folder);
    forms::Program::End();
}

void frmBalls::CloseViewer()
{
    if (viewer_)
        viewer_->close();
}

frmHist* frmBalls::Review() const
{
    // Becomes null by itself when the review is deleted, because review_ is a QPointer; OpenReview
    // relies on this to know when to make a new one.
    return review_;
}

void frmBalls::OpenReview()
{
    // A review that is open comes to the front as it is; a closed one loads afresh.
    if (!review_)
        review_ = new frmHist(state_, this);
    review_->show();
    review_->raise();
    review_->activateWindow();
}

void frmBalls::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Qt sends this event on losing activation too, hence the second test.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        GradeResult();
}

void frmBalls::closeEvent(QCloseEvent* e)
{
    // The result screen has no close box; it goes only with the program.
    e->ignore();
}

}  // namespace run
