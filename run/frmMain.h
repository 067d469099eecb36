#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "run/RunHost.h"
#include "run/core/RunState.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace forms {
class Image;
class Label;
class MediaPlayer;
class PictureBox;
class Shape;
}  // namespace forms

namespace run {

class Dialog;
class QuestionLabel;
class frmBalls;
class frmChoice;
class frmExit;
class frmPicture;

// The runner's full-screen run window. It is loaded once at program start and stays
// loaded until the program ends: it holds the run (RunState: the loaded test, the
// testee's progress and the wrong answers) and the runner's other windows. The result
// screen and the review read the run; the test choice, the restore offer and the exit
// confirmation reach this window only as their RunHost.
class frmMain : public QWidget, public RunHost {
    Q_OBJECT
public:
    // When the controls are made: at once, or (the program's start) once the first window
    // is on screen, so that the test choice or the restore offer comes up without waiting
    // for the hidden run window.
    enum class ControlsBuild { Now, AfterFirstWindow };
    explicit frmMain(const QString& programFolder, QWidget* parent = nullptr, ControlsBuild build = ControlsBuild::Now);
    ~frmMain() override;
    // Makes the controls if they are not made yet; every way from the first windows into
    // this one (a run start, a restore, a refused restore) calls it first.
    void EnsureControls();

    // The window's load at program start: CheckRecoveryAtStart. The timers that run from
    // load (elapsed seconds, scrolling) start with the window itself.
    void Load();
    // Shows the restore offer when a recovery file waits, else the test choice; the run
    // window stays hidden. A recovery file that cannot be read shows the test choice.
    void CheckRecoveryAtStart();

    // ---- Run start ----------------------------------------------------------------
    // The run start of the test choice: loads the test, puts the names, the background
    // and, with a time limit, the countdown here, appends the run-start record and shows
    // the window; StartRun follows from Timer1. False, and nothing set, when the test
    // cannot be read.
    bool BeginRun(const RunStartHandover& start) override;
    // The restore of the restore offer: checks the saved values, appends the restore
    // record before the test is loaded, then puts the score, the row, the countdown, the
    // question order, the names and the background here and shows the window; ResumeRun
    // follows from TimerR. Whatever stops it leaves the window as at start-up.
    RestoreStart BeginRestoredRun(const RestoredRunHandover& restore) override;
    // After a refused restore: makes the controls and shows the test choice.
    void ShowTestChoice() override;
    // The caption of lblFIO.
    QString TesteeName() const override;

    void StartRun();  // Timer1, one shot
    // TimerR, one shot: the restored row, score and question order. A run saved after its
    // last answer goes straight to the result screen with its saved score.
    void ResumeRun();
    void ShowRunQuestion(int q);

    // ---- Answering ----------------------------------------------------------------
    void AnswerQuestion();
    void CheckTypedAnswer();
    // Rewritten after every answer while crash protection is on. A write that fails is
    // silent and ends the protection for this program run (saveFailed -1).
    void WriteRecoveryFile();

    // ---- Time -----------------------------------------------------------------------
    void CountDown();
    void CountElapsed();

    // ---- Input ----------------------------------------------------------------------
    void MarkVariant(int k);
    void HoverVariant(int k);
    void ScrollQuestionText();
    void KeepViewerInFront();
    void AskExit();
    void Minimise();

    // The other windows, loaded when first touched.
    frmChoice* Choice();
    // The restore offer while it is loaded, else null.
    Dialog* RestoreOffer() const;
    frmBalls* Balls();
    frmPicture* Picture();
    // The exit confirmation while it is open, else null.
    frmExit* OpenExitConfirmation() const;

    // The names of the test and the testee and the remaining seconds, as the run window
    // shows and holds them.
    RunCaptions Captions() const;

    const QString programFolder;

    // The run: the loaded test, the testee's progress and the wrong answers.
    RunState state;

    // ---- The question text on screen --------------------------------------------------
    QStringList lstQuest;                       // its wrapped lines
    QString lstQuestTag = QStringLiteral("0");  // the first line shown

    // ---- Timers -------------------------------------------------------------------------
    QTimer* TWork = nullptr;      // elapsed seconds; Tag: the seconds
    QTimer* Time = nullptr;       // countdown
    QTimer* Timer1 = nullptr;     // StartRun
    QTimer* TimerR = nullptr;     // ResumeRun; Tag: the row to resume at
    QTimer* timUpDown = nullptr;  // scrolling

    // ---- Controls -------------------------------------------------------------------------
    forms::Image* imgBack = nullptr;
    forms::Image* Image2 = nullptr;
    forms::Label* lblTestName = nullptr;
    forms::Label* lblFIO = nullptr;
    forms::Image* imgQue = nullptr;
    forms::Label* lblNQ = nullptr;
    QuestionLabel* lblQ = nullptr;
    forms::Image* img1 = nullptr;
    forms::Shape* shp1 = nullptr;
    forms::Image* img2 = nullptr;
    forms::Shape* shp2 = nullptr;
    forms::Label* Vari[6]{};
    forms::Shape* Shape1[6]{};
    forms::Image* imgV[6]{};
    QPushButton* Command1 = nullptr;
    forms::Image* Image3 = nullptr;
    forms::Label* Label3 = nullptr;
    forms::Image* imgKeyb = nullptr;
    QLineEdit* txtKeybText = nullptr;
    forms::Label* lblKeybOK = nullptr;
    forms::Image* Image4 = nullptr;
    forms::Label* Label4 = nullptr;
    forms::Label* lblTime = nullptr;  // Tag: the remaining seconds
    QProgressBar* PB1 = nullptr;
    forms::Image* Image1 = nullptr;
    forms::Label* Label2 = nullptr;
    forms::Label* Label1 = nullptr;
    forms::MediaPlayer* WM1 = nullptr;  // Tag: "1" while the viewer shows this question's attachment
    forms::PictureBox* Picture1 = nullptr;

private:
    // The controls are made first, then their events are wired to the handlers.
    void BuildControls();
    void WireControls();
    // Puts everything a run start or a restore sets on this window back to its start
    // values: lists, names, score and place, countdown, background. A restore that
    // cannot go on leaves no trace here.
    void ResetRunState();
    // The picture of imgBack: the test folder's bck.pzv; none when it cannot be read.
    void LoadBackground(const QString& testName);
    // Shows the countdown from the given seconds and switches it on; a limit that is not
    // a number of at least one second leaves the countdown off.
    void SetUpCountdown(const QString& seconds);
    // Shows the run window maximised.
    void ShowRunWindow();
    void LayoutToWindowSize();
    void ApplyPlainLook(bool moveVariantPictures);
    void PlaceAnswerControl();
    void ShowAttachment(int q);
    void EndRun(bool timeOut);
    void RedrawQuestionText(int first);
    // Shows the restore offer filled from the recovery file; false when it cannot be read.
    bool OfferRestore();

    QPointer<frmChoice> choice_;
    bool controlsBuilt_ = false;
    bool buildAfterFirstWindow_ = false;
    QPointer<Dialog> offer_;
    QPointer<frmBalls> balls_;
    QPointer<frmPicture> picture_;
    QPointer<frmExit> exitConfirmation_;
};

}  // namespace run
