/*
 * Collects the testee's name and a test folder, checks them and passes them to the host, which
 * begins the run; on success the window hides. `Combo1` and `Dir1` are filled together and share
 * their indexes. Beside this runs a hidden sequence over `Label3`, `Text1` and `Label5`, whose
 * state lives in their cursors and in the tag of `Label3`; once complete, it turns the next exit
 * click into the opening of a puzzle.
 */
#include "run/frmChoice.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "base/Numbers.h"
#include "forms/Colors.h"
#include "forms/DragBar.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/MsgBox.h"
#include "forms/Program.h"
#include "forms/SupportAddresses.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/RunHost.h"
#include "run/WindowPlace.h"
#include "run/frmAbout.h"
#include "run/frmAbout1.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"
#include "teststore/TestName.h"

namespace run {

using teststore::Item;

namespace {

using forms::SansSerif;

// Tells whether the widget itself carries a pixmap cursor. The attribute rules out a cursor
// inherited from the parent, and the shape rules out standard ones, such as the I-beam of a line
// edit. The puzzle's steps use this as their state, so a hand cursor of a standard shape would
// stop the sequence.
bool HasCustomCursor(const QWidget* w)
{
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::BitmapCursor;
}

}  // namespace

frmChoice::frmChoice(RunHost& host, const QString& programFolder, QWidget* owner)
    : QWidget(owner, Qt::Window), host_(host), programFolder_(programFolder)
{
    MakeBorderlessDialog(this, 5100, 2550, QStringLiteral("Выбор теста."));
    const QCursor hand = pictures::HandCursor();

    // From the bottom up; the first control of the layout lies on top.
    background = new forms::Image(this);
    background->SetStretch(true);
    background->setGeometry(rect());
    background->SetPicture(pictures::DialogBackground(size()));

    Label1 = MakeCaption(this, QStringLiteral("Выберите нужный тест:"), 60, 1080, 2655, 255,
                         forms::Font(SansSerif, 9.75, true));
    Label2 = MakeCaption(this, QStringLiteral("Фамилия Имя. Группа:"), 60, 420, 2655, 255,
                         forms::Font(SansSerif, 9.75, true));

    Line1 = new forms::Line(this);
    Line1->SetBorderColor(forms::Grey);
    Line1->SetLine(60, 1800, 5040, 1800);

    Label3 = MakeCaption(this, QString(), 4980, 360, 135, 135, QFont());
    forms::SetTag(Label3, QStringLiteral("0"));
    Label3->setCursor(hand);

    Label4 = MakeCaption(this, QStringLiteral("Zorvin v1.6"), 30, 30, 5025, 300, forms::Font(SansSerif, 12, true));
    Label4->SetBackColor(forms::Grey);
    Label4->setToolTip(QStringLiteral("Сайт программы: ") + forms::SupportSiteAddress);
    forms::AttachDragBar(Label4, this);

    // An empty strip along the bottom edge: it starts at 2460 in a window 2550 high, so 90 of its
    // 135 twips can be clicked.
    Label5 = MakeCaption(this, QString(), 0, 2460, 5115, 135, QFont());

    Combo1 = new QComboBox(this);
    Combo1->setEditable(false);
    forms::Place(Combo1, 60, 1380, 4935, 315);

    Command1 = MakeGreyButton(this, QStringLiteral("ОК"), 70, 1860, 4935, 315);
    Command2 = MakeGreyButton(this, QStringLiteral("ВЫХОД"), 70, 2160, 4935, 315);

    Text1 = new QLineEdit(this);
    forms::Place(Text1, 60, 720, 4935, 285);

    // The notice that no name was entered has the same rectangle as `Text1` and is created after
    // it, so it covers the field while shown. StartChosenTest shows it and a mouse press on it
    // hides it.
    Text2 = new QLineEdit(QStringLiteral("ДАННЫЕ НЕ ВВЕДЕНЫ"), this);
    Text2->setReadOnly(true);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFont(forms::Font(SansSerif, 9.75, true));
    Text2->setFocusPolicy(Qt::NoFocus);
    {
        QPalette p = Text2->palette();
        p.setColor(QPalette::Base, forms::FromBgr(forms::Red));
        Text2->setPalette(p);
    }
    forms::Place(Text2, 60, 720, 4935, 285);
    Text2->hide();

    setTabOrder(Text1, Combo1);
    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Command2);

    // Both fields are watched through eventFilter, which saves subclassing QLineEdit for a press
    // on the notice and a double-click on the name.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &frmChoice::RefuseNameCommas);
    connect(Command1, &QPushButton::clicked, this, &frmChoice::StartChosenTest);
    connect(Command2, &QPushButton::clicked, this, &frmChoice::LeaveOrOpenPuzzle);

    // The arming sequence of the puzzle: only the hand cursor shows the next step.
    connect(Label3, &forms::Label::clicked, this, [this, hand] {
        if (!HasCustomCursor(Label3))
            return;
        Label3->unsetCursor();
        Text1->setCursor(hand);
    });
    connect(Label5, &forms::Label::clicked, this, [this] {
        if (!HasCustomCursor(Label5))
            return;
        // The last step: the tag arms the exit button, and taking the hand away makes further
        // clicks here do nothing.
        forms::SetTag(Label3, QStringLiteral("1"));
        Label5->unsetCursor();
    });

    FillTestChoice();
}

void frmChoice::FillTestChoice()
{
    // Both lists are emptied and then grow in step, since StartChosenTest looks up the folder by
    // the combo index. With names A, B and C where B is skipped, C is item 1 in both.
    Combo1->clear();
    Dir1.clear();
    for (const QString& name : teststore::TestList(programFolder_)) {
        // A run is never started that could not be resumed, or whose result record would
        // read as other journal lines: the journal and the recovery file must hold the
        // folder's name exactly.
        if (!teststore::IsRunnableTestName(name) || teststore::ReadsAsJournalLine(name))
            continue;
        Dir1.append(teststore::TestFolderPath(programFolder_, name));
        Combo1->addItem(name);
    }
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
    else
        Command1->setEnabled(false);
}

void frmChoice::RefuseNameCommas(const QString& text)
{
    // Ends the recursion: the setText below raises textChanged again, and that call leaves here.
    if (!text.contains(u','))
        return;
    forms::MsgBox(QStringLiteral("Извините, но запятую нельзя использовать."), forms::OkOnly);
    // Every comma goes in one pass, so a pasted "a,b,c" becomes "abc" after a single message.
    QString cleaned = text;
    cleaned.remove(u',');
    Text1->setText(cleaned);  // raises the change once more, which finds no comma
    Text1->setCursorPosition(int(cleaned.size()));
}

void frmChoice::StartChosenTest()
{
    // Trimming serves this test alone: a name of spaces counts as empty, while any other name
    // reaches the host with its outer spaces.
    if (Text1->text().trimmed().isEmpty()) {
        Text2->show();
        return;
    }
    // The name stands alone on a line of the result record: it must not read as a line of
    // another kind. The name is kept for the testee to change.
    if (teststore::ReadsAsJournalLine(Text1->text())) {
        forms::MsgBox(teststore::TesteeNameReadsAsJournalLine, forms::OkOnly);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A test that cannot be read never starts: the testee may pick another one.
    if (!host_.BeginRun({Text1->text(), Combo1->currentText(), Item(Dir1, Combo1->currentIndex())})) {
        forms::MsgBox(forms::LoadErrorMessage(), forms::OkOnly);
        return;
    }
    // Hiding rather than closing matters: close() would reach closeEvent, which ends the program.
    hide();
}

void frmChoice::LeaveOrOpenPuzzle()
{
    if (base::NumberOr0(forms::Tag(Label3)) != 1) {
        forms::Program::End();
        return;
    }
    OpenPuzzle();
    // Disarms the button, so the next click on it ends the program unless the sequence is
    // completed again.
    forms::SetTag(Label3, QStringLiteral("0"));
}

void frmChoice::OpenPuzzle()
{
    frmAbout* puzzle = Puzzle();
    puzzle->show();
    puzzle->activateWindow();
}

frmAbout* frmChoice::Puzzle()
{
    // The QPointer turns null when the puzzle is destroyed, so a later call builds a new one. The
    // connection is made only with a new window; outside this block, repeated calls would stack up
    // handlers.
    if (!puzzle_) {
        puzzle_ = new frmAbout(this);
        // Solved, the puzzle gives way to the ball.
        connect(puzzle_, &frmAbout::solved, this, [this] {
            frmAbout1* ball = Ball();
            ball->show();
            ball->activateWindow();
        });
    }
    return puzzle_;
}

frmAbout1* frmChoice::Ball()
{
    if (!ball_)
        ball_ = new frmAbout1(this);
    return ball_;
}

bool frmChoice::eventFilter(QObject* watched, QEvent* event)
{
    // The press is consumed here: it uncovers the name field and moves the focus there, ready for
    // typing.
    if (watched == Text2 && event->type() == QEvent::MouseButtonPress) {
        Text2->hide();
        Text1->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // The middle step, open once the click on `Label3` has removed its hand. The event is not
    // consumed, so the double-click still selects text in the field.
    if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick && !HasCustomCursor(Label3)) {
        Label5->setCursor(pictures::HandCursor());
        Text1->unsetCursor();
    }
    return QWidget::eventFilter(watched, event);
}

void frmChoice::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The event comes on losing activation too; only a gain puts the focus back into the name
    // field.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Text1->setFocus(Qt::ActiveWindowFocusReason);
}

void frmChoice::closeEvent(QCloseEvent* e)
{
    // Closing the test choice in any way leaves the program.
    e->accept();
    forms::Program::End();
}

}  // namespace run
