/*
 * Keeps the interrupted run in its own widgets: TakeHandover writes the lines into the captions,
 * Tags and lstSh, and RestoreRun reads them back from there and passes them to the host.
 * TakeHandover therefore has to run before a button is pressed, or the design texts and "0" Tags
 * would be handed on. A started run and a refusal both end in Unload, the one path that closeEvent
 * lets through.
 */
#include "run/Dialog.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QPushButton>

#include "base/Clock.h"
#include "forms/Colors.h"
#include "forms/DragBar.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/MsgBox.h"
#include "forms/ScreenPlace.h"
#include "forms/SupportAddresses.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/RunHost.h"
#include "run/WindowPlace.h"
#include "run/core/RecoveryFile.h"
#include "teststore/Journal.h"
#include "teststore/TestName.h"

namespace run {

using forms::SetTag;
using forms::Tag;

namespace {

using forms::SansSerif;

// A caption in a single border: the values taken from the recovery file.
forms::Label* MakeValue(QWidget* parent, const QString& caption, int top)
{
    forms::Label* label = MakeCaption(parent, caption, 660, top, 4335, 255, forms::Font(SansSerif, 8.25, true));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // Top-aligned, the text would start below an indent as deep as the side one and
    // its descenders would sit on the lower border.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stands until TakeHandover replaces it, so a handover of fewer than six lines still gives
    // RestoreRun "0" for the score, row or time it lacks.
    SetTag(label, QStringLiteral("0"));
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int l, int t, int w, int h)
{
    auto* button = new QPushButton(caption, parent);
    forms::SetBackColor(button, forms::LightGrey);
    forms::Place(button, l, t, w, h);
    return button;
}

}  // namespace

Dialog::Dialog(RunHost& host, const QString& programFolder, QWidget* owner)
    : QWidget(owner, Qt::Window), host_(host), programFolder_(programFolder)
{
    MakeBorderlessDialog(this, 5100, 2550, QStringLiteral("Восстановление тестирования"));
    // Not in the task bar: a tool window of the run window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    forms::CentreOnScreen(this);

    // Created before the other children, since later siblings stack above earlier ones. It takes
    // rect() and size(), so the window must already have its size; the picture is painted once for
    // that size.
    background = new forms::Image(this);
    background->SetStretch(true);
    background->setGeometry(rect());
    background->SetPicture(pictures::DialogBackground(size()));

    Line2 = new forms::Line(this);
    Line2->SetBorderColor(forms::Grey);
    Line2->SetLine(60, 1980, 5100, 1980);

    Label2 = MakeCaption(this, QStringLiteral("Тест:"), 120, 900, 435, 255, QFont());
    Labelg4[0] = MakeCaption(this, QStringLiteral("ФИО:"), 120, 1260, 435, 255, QFont());
    Labelg4[1] = MakeCaption(this, QStringLiteral("Дата:"), 120, 1620, 555, 255, QFont());
    Label3 = MakeValue(this, QStringLiteral("Название теста"), 900);
    Label5 = MakeValue(this, QStringLiteral("ФИО"), 1260);
    Label6 = MakeValue(this, QStringLiteral("Время"), 1620);

    Label1 = MakeCaption(this, QStringLiteral("Тест был завершен некорректно, восстановить тестирование?"), 120, 360,
                         4875, 555, forms::Font(SansSerif, 9.75, true));
    Label1->setWordWrap(true);

    Label4 = MakeCaption(this, QStringLiteral("Восстановление тестирования:"), 60, 50, 5015, 290,
                         forms::Font(SansSerif, 9.75, true));
    Label4->SetBackColor(forms::Grey);
    // The window is frameless and has no title bar to move it by, so the title caption is made the
    // handle.
    forms::AttachDragBar(Label4, this);

    Command2 = MakeButton(this, QStringLiteral("Отмена"), 120, 2100, 2415, 315);
    Command1 = MakeButton(this, QStringLiteral("Восстановить"), 2520, 2100, 2475, 315);
    // Command2 is created first and would also come first in the tab order.
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &Dialog::RestoreRun);
    connect(Command2, &QPushButton::clicked, this, &Dialog::RefuseRestore);
}

void Dialog::TakeHandover(const QStringList& lines)
{
    forms::Label* const values[3] = {Label3, Label5, Label6};
    // The order of values is the order of the lines: index 1 sets the text of Label5 and index 4
    // its Tag (4 - 3 = 1). From index 6 on, lines are appended in order to lstSh, which is not
    // cleared here.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i < 3)
            values[i]->setText(lines.at(i));
        else if (i < 6)
            SetTag(values[i - 3], lines.at(i));
        else
            lstSh.append(lines.at(i));
    }
}

void Dialog::RestoreRun()
{
    RestoredRunHandover restore;
    restore.testName = Label3->text();
    restore.testee = Label5->text();
    restore.score = Tag(Label3);
    restore.row = Tag(Label5);
    restore.remaining = Tag(Label6);
    restore.shuffle = lstSh;
    // Only Started closes the offer. After the other two results the labels and lstSh are
    // unchanged, so the same button can be pressed again.
    switch (host_.BeginRestoredRun(restore)) {
        case RestoreStart::Started:
            Unload();
            break;
        case RestoreStart::NotRecorded:
            break;
        case RestoreStart::Unusable:
            forms::MsgBox(forms::LoadErrorMessage(), forms::OkOnly);
            break;
    }
}

// The removal stands left of the && and so is tried whatever the name is; the record is written
// only after the file is really gone.
void Dialog::RefuseRestore()
{
    // A file that is gone or cannot be deleted writes no record, nor does a name that
    // would read as journal lines of its own; the choice opens anyway.
    if (RemoveRecoveryFile(programFolder_) == RemoveResult::Removed && !teststore::ReadsAsJournalLine(Label5->text()))
        teststore::AppendRecord(programFolder_, teststore::RestoreRefusedRecord(Label5->text(), base::Now()));
    host_.ShowTestChoice();
    Unload();
}

void Dialog::Unload()
{
    // Set before close(), which calls closeEvent at once and would be ignored otherwise. The
    // deletion is deferred because this runs inside the clicked signal of a child button.
    unloading_ = true;
    close();
    deleteLater();
}

void Dialog::closeEvent(QCloseEvent* e)
{
    // No close box: the offer goes only through its two buttons.
    if (unloading_)
        e->accept();
    else
        e->ignore();
}

}  // namespace run
