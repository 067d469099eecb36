/*
 * Runs a test in one window: it starts or resumes the run, shows each question with its
 * attachment, takes the answers, keeps the time and hands over to the result screen. Load opens
 * the restore offer or the test choice; BeginRun or BeginRestoredRun then loads the test and
 * starts a short timer, whose slot shows the first question. AnswerQuestion moves on from there
 * until EndRun. Besides the shared run state, values live on the widgets: seconds left in
 * lblTime's tag, the resume row in TimerR's, the viewer flag in WM1's, and the marks as fill
 * colours. EnsureControls must come before any use of the controls.
 */
#include "run/frmMain.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "base/Clock.h"
#include "base/Numbers.h"
#include "forms/Colors.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MediaPlayer.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/Dialog.h"
#include "run/Pictures.h"
#include "run/QuestionLabel.h"
#include "run/WindowPlace.h"
#include "run/core/QuestionWrap.h"
#include "run/core/RecoveryFile.h"
#include "run/core/RunSettings.h"
#include "run/core/Scoring.h"
#include "run/core/ViewerPlace.h"
#include "run/frmBalls.h"
#include "run/frmChoice.h"
#include "run/frmExit.h"
#include "run/frmPicture.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"
#include "teststore/TestName.h"

namespace run {

using forms::Px;
using forms::SetTag;
using forms::Tag;
using forms::Tw;
using teststore::Item;

namespace {

using forms::CourierNew;
using forms::SansSerif;

// Places are in twips, one entry per variant. Mark i lies 6480 right of and 180 below the corner
// of bar i: bar 5 is at (-300, 6360) and mark 5 at (6180, 6540). Change the two tables together.
constexpr int VariTops[6] = {4095, 4560, 5040, 5535, 6015, 6495};
constexpr int VariWidths[6] = {6615, 6555, 6435, 6435, 6375, 6315};
constexpr int MarkPlaces[6][2] = {{6480, 4140}, {6420, 4620}, {6360, 5100}, {6300, 5580}, {6240, 6060}, {6180, 6540}};
constexpr int BarPlaces[6][2] = {{0, 3960}, {-60, 4440}, {-120, 4920}, {-180, 5400}, {-240, 5880}, {-300, 6360}};

// The draw function gets the size in pixels, converted from the twips of the placement. Pass null
// when the picture needs more than a size or is set later.
forms::Image* MakePicture(QWidget* parent, int l, int t, int w, int h, QPixmap (*draw)(QSize))
{
    auto* image = new forms::Image(parent);
    image->SetStretch(true);
    forms::Place(image, l, t, w, h);
    if (draw)
        image->SetPicture(draw(QSize(Px(w), Px(h))));
    return image;
}

// Turns a rectangle in window twips into one relative to a picture's corner. For the answer
// button, top 6960 in a picture starting at 6840 becomes 120, so the drawn face lies exactly under
// Label3.
QRect LocalRect(int l, int t, int w, int h, int originL, int originT)
{
    return forms::TwipsRect(l - originL, t - originT, w, h);
}

// Called on each mouse move, so the font is set only when it changes; setting it anew would cost a
// needless layout and repaint.
void SetUnderline(QWidget* w, bool on)
{
    QFont f = w->font();
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    w->setFont(f);
}

void SetBold(QWidget* w, bool on)
{
    QFont f = w->font();
    if (f.bold() == on)
        return;
    f.setBold(on);
    w->setFont(f);
}

}  // namespace

frmMain::frmMain(const QString& folder, QWidget* parent, ControlsBuild build)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), programFolder(folder)
{
    setWindowTitle(QStringLiteral("Zorvin"));
    setWindowIcon(pictures::ProgramIcon());
    forms::SetBackColor(this, forms::White);
    resize(Px(15360), Px(11520));
    setWindowState(Qt::WindowMaximized);

    // Building may be put off so that the first window appears sooner. Load then arranges it, and
    // code that touches a control before that must call EnsureControls.
    if (build == ControlsBuild::Now)
        EnsureControls();
    else
        buildAfterFirstWindow_ = true;

    TWork = base::NewSecondTimer(this);
    SetTag(TWork, QStringLiteral("0"));
    connect(TWork, &QTimer::timeout, this, &frmMain::CountElapsed);

    Time = base::NewSecondTimer(this);
    connect(Time, &QTimer::timeout, this, &frmMain::CountDown);

    // Timer1 and TimerR each serve one start: their slots run after control is back in the event
    // loop and stop the timer themselves. Left running, they would start the run over ten times a
    // second.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmMain::StartRun);

    TimerR = new QTimer(this);
    TimerR->setInterval(100);
    SetTag(TimerR, QStringLiteral("0"));
    connect(TimerR, &QTimer::timeout, this, &frmMain::ResumeRun);

    timUpDown = new QTimer(this);
    timUpDown->setInterval(150);
    connect(timUpDown, &QTimer::timeout, this, &frmMain::ScrollQuestionText);

    // Both count from the window's load, also while it is hidden behind the test choice.
    TWork->start();
    timUpDown->start();
}

frmMain::~frmMain() = default;

void frmMain::EnsureControls()
{
    if (controlsBuilt_)
        return;
    // The flag is set before building, so a call arriving during the build cannot make a second
    // set of controls. Later calls return at once, which lets each entry point call this freely.
    controlsBuilt_ = true;
    BuildControls();
    WireControls();
}

namespace {

// Builds the run window's controls once the first window has been painted, that is, once
// it is on screen.
class BuildAfterPaint : public QObject {
public:
    // The filter is a child of the window it watches and goes with it if that window is destroyed
    // before it has painted.
    BuildAfterPaint(QWidget* firstWindow, frmMain* window) : QObject(firstWindow), window_(window)
    {
        firstWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // A filter sees the event before its window does, so the build is queued to run after
            // the painting. With window_ as the context, the call is dropped if the run window is
            // gone by then.
            QTimer::singleShot(0, window_, [w = window_] { w->EnsureControls(); });
            // One paint is enough. Should another arrive before the deletion, it queues a further
            // EnsureControls, which does nothing.
            deleteLater();
        }
        // The event is passed on; returning true would keep the first window from painting.
        return false;
    }

private:
    QPointer<frmMain> window_;
};

}  // namespace

void frmMain::BuildControls()
{
    const QCursor hand = pictures::HandCursor();

    // Created from the bottom up: the background, the decorative pictures, the marks and
    // captions over them, and the windowed controls on top.
    imgBack = MakePicture(this, 0, 0, 15315, 11535, nullptr);

    // Bars are 555 high but only 480 apart, so neighbours overlap by 75. Building from the last to
    // the first leaves the upper bar of each pair on top.
    for (int i = 5; i >= 0; --i) {
        imgV[i] = MakePicture(this, BarPlaces[i][0], BarPlaces[i][1], 6810, 555, pictures::VariantBar);
        imgV[i]->hide();
    }
    imgQue = MakePicture(this, 0, 840, 7500, 3195, pictures::QuestionPanel);
    Image2 = MakePicture(this, 0, 0, 7500, 1500, pictures::Banner);
    Image3 = MakePicture(this, 0, 6840, 1920, 855, nullptr);
    Image3->SetPicture(pictures::AnswerButtonFace(QSize(Px(1920), Px(855)), LocalRect(0, 6960, 1635, 375, 0, 6840)));
    Image3->hide();

    imgKeyb = MakePicture(this, 0, 3960, 6375, 855, nullptr);
    // The two rectangles are those of txtKeybText and lblKeybOK below, given in window twips.
    // Moving either control means changing its numbers here too.
    imgKeyb->SetPicture(pictures::TypedAnswerFrame(QSize(Px(6375), Px(855)), LocalRect(1020, 4140, 3675, 435, 0, 3960),
                                                   LocalRect(5520, 4260, 675, 375, 0, 3960)));
    imgKeyb->hide();

    Image4 = MakePicture(this, 7380, 0, 1920, 855, pictures::TimePanel);
    Image4->hide();

    Image1 = MakePicture(this, 13800, 0, 1500, 750, nullptr);
    // The two squares lie under Label2 and Label1, which have no text and take the clicks.
    Image1->SetPicture(pictures::CornerTab(QSize(Px(1500), Px(750)), LocalRect(14160, 120, 435, 435, 13800, 0),
                                           LocalRect(14580, 120, 435, 435, 13800, 0)));

    img1 = MakePicture(this, 7200, 1260, 300, 300, pictures::ArrowUp);
    img2 = MakePicture(this, 6960, 3660, 300, 300, pictures::ArrowDown);
    // A lamp's fill colour is also the scroll command: light grey is idle, grey steps by a line
    // and black jumps to the end. ScrollQuestionText reads it back, so the colours cannot be
    // changed here alone.
    const auto lamp = [this](int l, int t) {
        auto* s = new forms::Shape(this);
        forms::Place(s, l, t, 135, 135);
        s->SetKind(forms::Shape::Circle);
        s->SetFillStyle(forms::Shape::Solid);
        s->SetFillColor(forms::LightGrey);
        s->SetBorderColor(forms::Grey);
        return s;
    };
    shp1 = lamp(7290, 1430);
    shp2 = lamp(7030, 3660);

    lblTestName = MakeCaption(this, QString(), 60, 60, 7155, 855, forms::Font(SansSerif, 18, true));
    QFont fio = forms::Font(SansSerif, 9.75, true);
    fio.setItalic(true);
    lblFIO = MakeCaption(this, QString(), 120, 900, 4575, 315, fio);
    lblNQ = MakeCaption(this, QStringLiteral("Вопрос №1"), 4980, 1140, 2115, 315, forms::Font(CourierNew, 14.25, true));
    lblNQ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    lblQ = new QuestionLabel(this);
    lblQ->SetBackStyle(forms::Label::Transparent);
    lblQ->setFont(forms::Font(CourierNew, 14.25, true));
    lblQ->setText(QStringLiteral("12345678901234567890123456789012345678901"));
    forms::Place(lblQ, 120, 1500, 6735, 2355);

    // Variants and marks start hidden. ShowRunQuestion shows as many as the test has, or none for
    // a typed answer.
    for (int i = 0; i < 6; ++i) {
        Vari[i] =
            MakeCaption(this, QString(), 120, VariTops[i], VariWidths[i], 315, forms::Font(SansSerif, 8.25, true));
        Vari[i]->setCursor(hand);
        Vari[i]->hide();
    }
    for (int i = 0; i < 6; ++i) {
        auto* s = new forms::Shape(this);
        forms::Place(s, MarkPlaces[i][0], MarkPlaces[i][1], 195, 195);
        s->SetBorderWidth(2);
        s->SetFillStyle(forms::Shape::Solid);
        s->SetFillColor(forms::LightGrey);
        s->SetKind(forms::Shape::Circle);
        s->hide();
        Shape1[i] = s;
    }

    Label3 = MakeCaption(this, QStringLiteral("ОТВЕТИТЬ"), 0, 6960, 1635, 375, forms::Font(SansSerif, 12));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setCursor(hand);
    Label3->hide();

    Label4 = MakeCaption(this, QStringLiteral("ВРЕМЯ:"), 7500, 120, 1215, 195, forms::Font(SansSerif, 8.25, true));
    Label4->hide();
    lblTime = MakeCaption(this, QStringLiteral("12:30"), 7560, 300, 1275, 375, forms::Font(SansSerif, 18, true));
    lblTime->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTag(lblTime, QStringLiteral("0"));
    lblTime->hide();

    lblKeybOK = MakeCaption(this, QString(), 5520, 4260, 675, 375, QFont());
    lblKeybOK->setCursor(hand);
    lblKeybOK->hide();

    Label2 = MakeCaption(this, QString(), 14160, 120, 435, 435, QFont());
    Label1 = MakeCaption(this, QString(), 14580, 120, 435, 435, QFont());

    txtKeybText = new QLineEdit(this);
    txtKeybText->setFrame(false);
    txtKeybText->setFont(forms::Font(SansSerif, 18));
    forms::SetBackColor(txtKeybText, forms::White);
    {
        QPalette p = txtKeybText->palette();
        p.setColor(QPalette::Base, Qt::white);
        txtKeybText->setPalette(p);
    }
    forms::Place(txtKeybText, 1020, 4140, 3675, 435);
    txtKeybText->hide();

    // Stands in for Label3 and Image3 when the plain look is on; both ways lead to AnswerQuestion.
    Command1 = new QPushButton(QStringLiteral("ОТВЕТИТЬ"), this);
    Command1->setFont(forms::Font(SansSerif, 9.75, true));
    forms::SetBackColor(Command1, forms::LightGrey);
    forms::Place(Command1, 180, 6900, 1755, 495);
    Command1->hide();

    PB1 = new QProgressBar(this);
    PB1->setTextVisible(false);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    forms::Place(PB1, 7500, 0, 1695, 135);
    PB1->hide();

    WM1 = new forms::MediaPlayer(this);
    forms::Place(WM1, 10080, 11040, 5220, 495);
    // The tag is "1" while a picture or text is open in the viewer window. Sound and video play in
    // this control and leave it at "0".
    SetTag(WM1, QStringLiteral("0"));
    WM1->hide();

    // Never shown: it loads a picture attachment and, through its automatic size, tells
    // ShowAttachment how large the viewer must be.
    Picture1 = new forms::PictureBox(this);
    Picture1->SetAutoSize(true);
    forms::Place(Picture1, 15000, 10980, 1440, 720);
    Picture1->hide();
}

void frmMain::WireControls()
{
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value, as the loop variable is gone by the time a click
        // arrives.
        connect(Vari[i], &forms::Label::clicked, this, [this, i] { MarkVariant(i); });
        connect(Vari[i], &forms::Label::mouseMove, this, [this, i] { HoverVariant(i); });
    }
    // Underlining and bold are undone by a mouse move over a neighbouring control, not by a leave
    // event. A control placed between them would need such a handler as well.
    connect(lblQ, &forms::Label::mouseMove, this, [this] {
        for (forms::Label* v : Vari)
            SetUnderline(v, false);
    });
    connect(Label3, &forms::Label::mouseMove, this, [this] { SetBold(Label3, true); });
    connect(Image3, &forms::Image::mouseMove, this, [this] { SetBold(Label3, false); });
    connect(imgBack, &forms::Image::mouseMove, this, [this] { SetBold(Label3, false); });

    // Makes the press handler for one lamp: the left button asks for single steps, the right one
    // for a jump. The colour stays until the release handlers below set light grey again, so
    // holding the button keeps scrolling.
    const auto indicatorDown = [](forms::Shape* indicator) {
        return [indicator](Qt::MouseButton button) {
            if (button == Qt::LeftButton)
                indicator->SetFillColor(forms::Grey);
            else if (button == Qt::RightButton)
                indicator->SetFillColor(forms::Black);
        };
    };
    connect(img1, &forms::Image::mouseDown, this, indicatorDown(shp1));
    connect(img2, &forms::Image::mouseDown, this, indicatorDown(shp2));
    connect(img1, &forms::Image::mouseUp, this, [this] { shp1->SetFillColor(forms::LightGrey); });
    connect(img2, &forms::Image::mouseUp, this, [this] { shp2->SetFillColor(forms::LightGrey); });

    connect(Command1, &QPushButton::clicked, this, &frmMain::AnswerQuestion);
    connect(Label3, &forms::Label::clicked, this, &frmMain::AnswerQuestion);
    connect(lblKeybOK, &forms::Label::clicked, this, &frmMain::CheckTypedAnswer);
    connect(Label1, &forms::Label::clicked, this, &frmMain::AskExit);
    connect(Label2, &forms::Label::clicked, this, &frmMain::Minimise);

    // Pressing on any of these would leave the viewer window without the focus, so each hands it
    // back. The answer button and the exit and minimise labels are left out.
    for (forms::Image* member : {Image1, Image2, Image4, imgBack, imgQue})
        connect(member, &forms::Image::mouseDown, this, &frmMain::KeepViewerInFront);
    connect(imgQue, &forms::Image::clicked, this, &frmMain::KeepViewerInFront);
    for (forms::Label* member : {Label4, lblNQ, static_cast<forms::Label*>(lblQ), lblTestName, lblTime})
        connect(member, &forms::Label::mouseDown, this, &frmMain::KeepViewerInFront);
    for (forms::Label* v : Vari)
        connect(v, &forms::Label::mouseDown, this, &frmMain::KeepViewerInFront);
}

// ---- Start-up ---------------------------------------------------------------------------

void frmMain::Load()
{
    CheckRecoveryAtStart();
    if (buildAfterFirstWindow_ && !controlsBuilt_) {
        // The filter goes on whichever window was just opened, the restore offer or the test
        // choice. Should its paint be missed, BeginRun and BeginRestoredRun still build the
        // controls.
        QWidget* first = offer_ && offer_->isVisible() ? static_cast<QWidget*>(offer_) : Choice();
        new BuildAfterPaint(first, this);
    }
}

void frmMain::CheckRecoveryAtStart()
{
    state.saveFailed = 0;
    // The offer is made only if the file exists and can be read; otherwise the test choice opens.
    // In both cases this window stays hidden until ShowRunWindow.
    if (RecoveryFileExists(programFolder) && OfferRestore()) {
        hide();
        return;
    }
    Choice()->show();
    state.currentQuestion = 0;
    hide();
}

bool frmMain::OfferRestore()
{
    QStringList lines;
    // A file that cannot be read offers nothing to resume: the test choice is shown, so
    // the testee is never left without a window.
    if (ReadRecoveryFile(programFolder, lines) != RecoveryRead::Ok)
        return false;
    if (!offer_)
        offer_ = new Dialog(*this, programFolder, this);
    // The dialog is kept and reused, so it is given the lines just read before it is shown.
    offer_->TakeHandover(lines);
    offer_->show();
    offer_->activateWindow();
    return true;
}

Dialog* frmMain::RestoreOffer() const
{
    return offer_;
}

// Puts the window and the loaded run back to the start-up state. It touches the controls, so they
// must exist. The elapsed-time and scroll timers are left running.
void frmMain::ResetRunState()
{
    Time->stop();
    Timer1->stop();
    TimerR->stop();
    SetTag(TimerR, QStringLiteral("0"));
    Image4->hide();
    Label4->hide();
    lblTime->hide();
    PB1->hide();
    SetTag(lblTime, QStringLiteral("0"));
    lblTime->setText(QStringLiteral("12:30"));
    PB1->setRange(0, 100);
    PB1->setValue(0);

    ClearLoadedRun(state);
    lblFIO->clear();
    lblTestName->clear();
    imgBack->Clear();
}

// This and the other window getters create their window on first use, with this window as parent
// and so as owner.
frmChoice* frmMain::Choice()
{
    if (!choice_)
        choice_ = new frmChoice(*this, programFolder, this);
    return choice_;
}

void frmMain::ShowTestChoice()
{
    EnsureControls();
    frmChoice* choice = Choice();
    choice->show();
    choice->activateWindow();
}

QString frmMain::TesteeName() const
{
    return lblFIO->text();
}

frmBalls* frmMain::Balls()
{
    // The result screen gets the same viewer window as the questions use, which Picture() creates
    // here if no question has needed it.
    if (!balls_)
        balls_ = new frmBalls(state, programFolder, Picture(), this);
    return balls_;
}

frmExit* frmMain::OpenExitConfirmation() const
{
    return exitConfirmation_;
}

frmPicture* frmMain::Picture()
{
    if (!picture_)
        picture_ = new frmPicture(this);
    return picture_;
}

// ---- Run start ----------------------------------------------------------------------------

bool frmMain::BeginRun(const RunStartHandover& start)
{
    EnsureControls();
    // A test that cannot be read never starts.
    if (start.folderPath.isEmpty() || !LoadRunTest(state, start.folderPath))
        return false;
    // Starting the timer before the captions are set is harmless: StartRun cannot fire until this
    // method has returned to the event loop, by which time the window is shown and has its size.
    Timer1->start();
    lblFIO->setText(start.testee);
    lblTestName->setText(start.testName);
    LoadBackground(start.testName);
    const QString limit = Item(state.List8, teststore::TimeLimit);
    // A limit of "0" means an untimed run: the time controls stay hidden and the tag stays "0".
    if (limit != u"0")
        SetUpCountdown(limit);
    // A journal that cannot be written does not keep the run from starting.
    teststore::AppendRecord(programFolder, teststore::RunStartRecord(start.testee, base::Now()));
    ShowRunWindow();
    return true;
}

// Each check comes before the step that depends on it, and a refusal after the opening reset
// leaves the window cleared again, so another attempt can follow. Labels are filled and the window
// shown only after the run has been taken over.
RestoreStart frmMain::BeginRestoredRun(const RestoredRunHandover& restore)
{
    EnsureControls();
    // A failed attempt before this one has left the window as it was at start-up.
    ResetRunState();

    // Read before anything is written, as the countdown set-up comes before the record.
    const bool timed = restore.remaining != u"0";
    if (timed && !CountdownSeconds(restore.remaining)) {
        ResetRunState();
        return RestoreStart::Unusable;
    }

    // The recovery file lies in the program folder, which testees can write: names the
    // test choice would not take (they would read as journal lines of their own and
    // forge entries, a result among them) make it a file that cannot be restored, and
    // no record is written with them.
    if (teststore::ReadsAsJournalLine(restore.testee) || teststore::ReadsAsJournalLine(restore.testName)) {
        ResetRunState();
        return RestoreStart::Unusable;
    }

    // The record comes first, so the journal shows the attempt even when the test then
    // cannot be loaded; a journal that cannot be written stops the restore.
    if (!teststore::AppendRecord(programFolder, teststore::RestoreRecord(restore.testee, base::Now())))
        return RestoreStart::NotRecorded;

    // The name check comes first, so a name that is not a plain folder name is never used to load
    // a test.
    if (!teststore::IsPlainFolderName(restore.testName) ||
        !LoadRunTest(state, teststore::TestFolderPath(programFolder, restore.testName))) {
        ResetRunState();
        return RestoreStart::Unusable;
    }
    // Gives the row to resume at, or nothing if the saved run does not fit the test. The test is
    // already loaded by then, so a refusal has to clear it.
    const std::optional<int> row = TakeRestoredRun(state, restore);
    if (!row) {
        ResetRunState();
        return RestoreStart::Unusable;
    }

    // The row waits in the timer's tag until ResumeRun reads it. The reset above writes "0" there,
    // so this must come after it.
    SetTag(TimerR, QString::number(*row));
    if (timed)
        SetUpCountdown(restore.remaining);
    TimerR->start();
    lblFIO->setText(restore.testee);
    lblTestName->setText(restore.testName);
    LoadBackground(restore.testName);
    ShowRunWindow();
    return RestoreStart::Started;
}

void frmMain::LoadBackground(const QString& testName)
{
    const QString path = teststore::TestFolderPath(programFolder, testName) + u'/' + teststore::BackgroundFileName;
    // A test without a readable background runs on the plain white window.
    if (!teststore::IsPlainFolderName(testName) || !imgBack->LoadPicture(path))
        imgBack->Clear();
}

// Text that cannot be read as seconds leaves the countdown off. With "90" the bar runs from 0 to
// 90 and starts full, and the tag holds "90", which CountDown lowers to 89 on its first tick.
void frmMain::SetUpCountdown(const QString& seconds)
{
    const std::optional<int> s = CountdownSeconds(seconds);
    if (!s)
        return;
    Image4->show();
    lblTime->show();
    Label4->show();
    PB1->show();
    PB1->setRange(0, *s);
    PB1->setValue(*s);
    SetTag(lblTime, QString::number(*s));
    lblTime->setText(teststore::MinutesSeconds(*s));
    Time->start();
}

void frmMain::ShowRunWindow()
{
    // Where no window manager maximises it (a bare X server in a kiosk), the window
    // stays at the geometry it asks for: it asks for the screen's available area. A new
    // geometry ends the maximised state, which is set again after it.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s && geometry() != s->availableGeometry())
        setGeometry(s->availableGeometry());
    // Clears the minimised flag, which would keep the window off the screen, and leaves the other
    // state flags alone.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    show();
    activateWindow();
}

// The labels are the store for these values, so their text must stay exactly the test and testee
// names. The last value is the seconds left, "0" in an untimed run, which is also how
// BeginRestoredRun tells the two apart.
RunCaptions frmMain::Captions() const
{
    return {lblTestName->text(), lblFIO->text(), Tag(lblTime)};
}

// The corner controls keep their distance from the right edge. At a width of 15360 twips they go
// to 13760, 14540 and 14110. It needs the real window size, so it runs from the start timers,
// after the window is shown.
void frmMain::LayoutToWindowSize()
{
    imgBack->setGeometry(0, 0, width(), height());
    const int W = Tw(width());
    SetLeftTw(Image1, W - 1600);
    SetLeftTw(Label1, W - 820);
    SetLeftTw(Label2, W - 1250);
}

// Runs after SetUpCountdown, so hiding Image4 here wins over showing it there; the time labels and
// the bar stay visible.
void frmMain::ApplyPlainLook(bool moveVariantPictures)
{
    if (!PlainLookOn(state))
        return;
    Command1->show();
    imgQue->hide();
    Image4->hide();
    Image2->hide();
    // The bars are moved instead of hidden, because ShowRunQuestion shows them again for each
    // choice question. At -10000 with a width of 6810 they end at -3190, wholly outside the
    // window.
    if (moveVariantPictures)
        for (forms::Image* bar : imgV)
            SetLeftTw(bar, -10000);
    for (forms::Label* label : {lblTestName, lblFIO, lblNQ, static_cast<forms::Label*>(lblQ), lblTime, Label4})
        label->SetBackStyle(forms::Label::Opaque);
    for (forms::Label* v : Vari)
        v->SetBackStyle(forms::Label::Opaque);
}

// The height depends on the test's variant count, not on the question, so once per run is enough.
// Button, picture and label move together, whichever of them is in use.
void frmMain::PlaceAnswerControl()
{
    const AnswerControlTops tops = AnswerControlPlace(Item(state.List8, teststore::VariantCount));
    SetTopTw(Image3, tops.image3);
    SetTopTw(Command1, tops.command1);
    SetTopTw(Label3, tops.label3);
}

void frmMain::StartRun()
{
    LayoutToWindowSize();
    ApplyPlainLook(true);
    // The order must be set up before the question is shown, since ShowRunQuestion reads its row
    // from the table.
    StartRunOrder(state);
    ShowRunQuestion(0);
    PlaceAnswerControl();
    Timer1->stop();
}

void frmMain::ResumeRun()
{
    LayoutToWindowSize();
    ApplyPlainLook(false);
    // A run saved after its last question has none left to show and goes straight to the result.
    // The timer is stopped first, or it would fire again behind the result screen.
    if (ResumeRunOrder(state, Tag(TimerR)) == RunNext::Result) {
        TimerR->stop();
        EndRun(false);
        return;
    }
    ShowRunQuestion(state.currentQuestion);
    PlaceAnswerControl();
    TimerR->stop();
}

// Row q of the table must hold the question to show; the number on screen is q + 1. Text position,
// mark shape and the set of visible controls are all replaced, so nothing depends on the type of
// the question before.
void frmMain::ShowRunQuestion(int q)
{
    lstQuest = WrapQuestionText(state.table.Get(teststore::FieldText, q));
    lstQuestTag = QStringLiteral("0");
    lblQ->setText(lstQuest.join(QString()));
    lblNQ->setText(QStringLiteral("Вопрос №") + QString::number(q + 1));
    // The variant texts lie in consecutive fields, so FieldV1 + 3 is the fourth variant.
    for (int i = 0; i < 6; ++i)
        Vari[i]->setText(state.table.Get(teststore::FieldV1 + i, q));

    const AnswerType type = AnswerTypeOf(state.table.Get(teststore::FieldType, q));
    const bool squares = type == MultipleChoice || type == MultipleChoiceWeighted;
    // The shape is more than a look: MarkVariant reads it from the first mark to choose between
    // one answer and several. It is therefore set for all six, also where they are hidden.
    for (forms::Shape* mark : Shape1)
        mark->SetKind(squares ? forms::Shape::Square : forms::Shape::Circle);

    if (type == TypedAnswer) {
        for (int i = 0; i < 6; ++i) {
            Vari[i]->hide();
            Shape1[i]->hide();
            imgV[i]->hide();
        }
        Command1->hide();
        Image3->hide();
        Label3->hide();
        imgKeyb->show();
        txtKeybText->show();
        lblKeybOK->show();
        txtKeybText->clear();
        // ScoreTypedAnswer gets no question number, so the key has to be put into the state here,
        // before the testee can answer.
        TakeTypedAnswerKey(state, q);
    } else {
        imgKeyb->hide();
        txtKeybText->hide();
        lblKeybOK->hide();
        // The count belongs to the test, so rows beyond it were never shown and need no hiding
        // here.
        const int rows = VariantRows(Item(state.List8, teststore::VariantCount));
        for (int i = 0; i < rows; ++i) {
            Vari[i]->show();
            Shape1[i]->show();
            imgV[i]->show();
        }
        if (PlainLookOn(state)) {
            Command1->show();
        } else {
            Image3->show();
            Label3->show();
        }
    }

    if (state.table.Get(teststore::FieldMedia, q) != u"0")
        ShowAttachment(q);
}

void frmMain::ShowAttachment(int q)
{
    const QString reference = state.table.Get(teststore::FieldMedia, q);
    const QString path = MediaCopyPath(state, programFolder, lblTestName->text(), q);
    // An empty path means there is no copy to show, and the question goes on without its
    // attachment.
    if (path.isEmpty())
        return;
    const int W = Tw(width());
    const int H = Tw(height());
    // The viewer is a window of its own: its places are on the screen, from the run
    // window's corner.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const int originL = Tw(origin.x());
    const int originT = Tw(origin.y());

    switch (teststore::MediaKindOf(reference)) {
        case teststore::MediaKind::Picture: {
            // A copy that is missing or no picture shows nothing, as a question without one.
            if (!Picture1->LoadPicture(path))
                return;
            // Set only after the picture has loaded, so KeepViewerInFront does not bring up a
            // viewer with nothing in it.
            SetTag(WM1, QStringLiteral("1"));
            ViewerPlace place = PicturePlace(Tw(Picture1->width()), Tw(Picture1->height()), W, H);
            place.left += originL;
            place.top += originT;
            // The copy is read once: a file changed in between cannot leave the viewer with
            // another picture, or with the one of an earlier question.
            const QPixmap picture = Picture1->Picture();
            Picture1->Clear();
            Picture()->ShowPicture(picture, place);
            break;
        }
        case teststore::MediaKind::Text: {
            // The lower right corner of the run window: at 15360 by 11520 twips the viewer starts
            // 9360 right and 6520 down from its corner.
            const ViewerPlace place{originL + W - 6000, originT + H - 5000, 6000, 5000,
                                    QStringLiteral("Прикрепленный текст")};
            if (!Picture()->ShowText(path, place))
                return;
            SetTag(WM1, QStringLiteral("1"));
            break;
        }
        case teststore::MediaKind::Sound:
        case teststore::MediaKind::Video: {
            // The player is a child of the run window, so its place needs no screen origin. Sound
            // gets a strip 495 high; with a window 11520 high its top is at 11025, flush with the
            // lower edge.
            const int h = teststore::MediaKindOf(reference) == teststore::MediaKind::Sound ? 495 : 4455;
            SetHeightTw(WM1, h);
            SetLeftTw(WM1, W - 5220);
            SetTopTw(WM1, H - h);
            WM1->SetUrl(path);
            WM1->show();
            WM1->raise();
            break;
        }
        case teststore::MediaKind::Other:
            break;
    }
}

// ---- Answering ----------------------------------------------------------------------------

void frmMain::AnswerQuestion()
{
    Picture()->hide();
    // Black alone counts as marked; grey is just the pointer resting on a variant. For a typed
    // answer no mark is black, as they were cleared after the last question, and the score was
    // taken by CheckTypedAnswer.
    Marks marked{};
    for (int i = 0; i < 6; ++i)
        marked[i] = Shape1[i]->FillColor() == forms::Black;
    const RunNext next = TakeAnswer(state, marked);

    // Cleared after they are read and before the next question appears, which would otherwise
    // start with the old marks.
    for (forms::Shape* mark : Shape1)
        mark->SetFillColor(forms::LightGrey);

    if (next == RunNext::Result) {
        EndRun(false);
    } else {
        // The old attachment is put away before ShowRunQuestion, which may open a new one and set
        // the tag to "1". In the other order the new attachment would be closed at once.
        SetTag(WM1, QStringLiteral("0"));
        WM1->Close();
        WM1->hide();
        ShowRunQuestion(state.currentQuestion);
    }
    // Written after the answer has been taken, on both paths, so a restored run does not ask the
    // same question again.
    WriteRecoveryFile();
}

void frmMain::CheckTypedAnswer()
{
    // Scoring must come first: AnswerQuestion may show the next question, which clears the text
    // field and can replace the key.
    ScoreTypedAnswer(state, txtKeybText->text());
    AnswerQuestion();
}

void frmMain::WriteRecoveryFile()
{
    // The qualifier is needed, as the member of the same name hides the free function inside the
    // class.
    run::WriteRecoveryFile(state, programFolder, Captions());
}

void frmMain::EndRun(bool timeOut)
{
    // The result is taken and handed over before the result window is shown. The flag says whether
    // the time ran out or the questions did.
    const ResultHandover result = ResultOf(state, Captions(), timeOut);
    frmBalls* balls = Balls();
    balls->TakeHandover(result);

    // Without this the countdown would reach zero behind the result screen and end the run a
    // second time.
    Time->stop();
    // A time-out while the exit confirmation is open ends the run all the same: the
    // confirmation goes, so the result screen is not left behind a modal window.
    if (exitConfirmation_)
        exitConfirmation_->reject();
    balls->show();
    balls->activateWindow();
    hide();
}

// ---- Time -----------------------------------------------------------------------------------

void frmMain::CountDown()
{
    // The tag is the only place the seconds left are kept. From "1" it goes to 0 and the run ends
    // on that tick.
    const int remaining = int(base::NumberOr0(Tag(lblTime))) - 1;
    SetTag(lblTime, QString::number(remaining));
    // A progress bar ignores a value outside its range, so a negative remainder is raised to the
    // minimum to empty the bar.
    PB1->setValue(std::max(remaining, PB1->minimum()));
    lblTime->setText(teststore::MinutesSeconds(remaining));
    if (remaining <= 0) {
        // EndRun stops the timer too, but only after preparing the result; stopping it here keeps
        // further ticks out of that work.
        Time->stop();
        EndRun(true);
    }
}

void frmMain::CountElapsed()
{
    ++state.ElapsedSeconds;
    SetTag(TWork, QString::number(state.ElapsedSeconds));
}

// ---- Input ------------------------------------------------------------------------------------

void frmMain::MarkVariant(int k)
{
    if (k < 0 || k > 5)
        return;
    // Circles allow one answer, so marking one clears the other five. The first mark speaks for
    // all, as ShowRunQuestion gives them the same shape.
    if (Shape1[0]->GetKind() == forms::Shape::Circle) {
        for (int i = 0; i < 6; ++i)
            Shape1[i]->SetFillColor(i == k ? forms::Black : forms::LightGrey);
    } else if (Shape1[0]->GetKind() == forms::Shape::Square) {
        // A square turns black only from the grey that HoverVariant gives it under the pointer; a
        // black one goes to light grey. Changing the hover colour would therefore stop variants
        // from being marked.
        Shape1[k]->SetFillColor(Shape1[k]->FillColor() == forms::Grey ? forms::Black : forms::LightGrey);
    }
}

void frmMain::HoverVariant(int k)
{
    for (int i = 0; i < 6; ++i) {
        // Marked variants are skipped, since painting one grey on a mouse move would lose the
        // testee's answer. Their underline is left as it is, too.
        if (Shape1[i]->FillColor() == forms::Black)
            continue;
        Shape1[i]->SetFillColor(i == k ? forms::Grey : forms::LightGrey);
        SetUnderline(Vari[i], i == k);
    }
    SetBold(Label3, false);
}

void frmMain::RedrawQuestionText(int first)
{
    lblQ->setText(lstQuest.mid(first).join(QString()));
    // The first visible line is remembered as text and read back on the next scroll tick, so
    // setting the label without it would make the next step jump.
    lstQuestTag = QString::number(first);
}

// Polled every 150 ms while the window exists, and it acts only while a lamp is coloured. A held
// left button thus moves the text by one line per tick.
void frmMain::ScrollQuestionText()
{
    if (!controlsBuilt_)
        return;  // nothing on screen to scroll yet
    const int lines = int(lstQuest.size());
    int first = int(base::NumberOr0(lstQuestTag));
    if (shp1->FillColor() == forms::Grey && first > 0) {
        --first;
        RedrawQuestionText(first);
    }
    if (shp1->FillColor() == forms::Black) {
        first = 0;
        RedrawQuestionText(first);
    }
    if (shp2->FillColor() == forms::Black) {
        // The last useful start leaves QuestionRows lines in view. A text with fewer lines gives a
        // negative difference, raised to 0 so that it stays at its beginning.
        first = std::max(lines - QuestionRows, 0);
        RedrawQuestionText(first);
    }
    if (shp2->FillColor() == forms::Grey && first < lines - QuestionRows) {
        ++first;
        RedrawQuestionText(first);
    }
}

void frmMain::KeepViewerInFront()
{
    // The tag test comes before Picture(), which would otherwise create a viewer that no question
    // has opened.
    if (base::NumberOr0(Tag(WM1)) == 0)
        return;
    // The viewer belongs to the run window, so it stays in front of it; activating it
    // hands it the focus again.
    frmPicture* viewer = Picture();
    viewer->activateWindow();
    viewer->setFocus(Qt::MouseFocusReason);
}

void frmMain::AskExit()
{
    // The dialog lives on the stack for the length of exec(), which runs its own event loop. The
    // countdown goes on meanwhile and can call EndRun, which finds the dialog through
    // exitConfirmation_; the pointer is therefore set first.
    frmExit confirmation(*this, programFolder, this);
    exitConfirmation_ = &confirmation;
    confirmation.exec();
}

void frmMain::Minimise()
{
    // The maximised flag is kept beside the new one, so the window comes back at full size.
    setWindowState(windowState() | Qt::WindowMinimized);
}

}  // namespace run
