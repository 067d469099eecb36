/*
 * Asks whether to abandon the run, with two transparent click zones laid over drawn ovals instead
 * of buttons. The yes zone leads to ExitRunner, which writes the journal record, removes the
 * recovery file and ends the program, in that order. The no zone rejects the dialog and leaves
 * both files alone.
 */
#include "run/frmExit.h"

#include <QDateTime>
#include <QKeyEvent>

#include "base/Clock.h"
#include "forms/Colors.h"
#include "forms/DragBar.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Program.h"
#include "forms/Shape.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/RunHost.h"
#include "run/WindowPlace.h"
#include "run/core/RecoveryFile.h"
#include "teststore/Journal.h"

namespace run {

namespace {

forms::Shape* MakeRing(QWidget* parent, int l, int t)
{
    auto* ring = new forms::Shape(parent);
    ring->SetKind(forms::Shape::Oval);
    ring->SetFillStyle(forms::Shape::Transparent);
    ring->SetBorderColor(forms::Black);
    ring->SetBorderWidth(2);
    forms::Place(ring, l, t, 1095, 675);
    return ring;
}

// A zone is smaller than its ring and centred in it: 855 by 555 inside 1095 by 675 leaves 120
// twips at each side and 60 above and below.
forms::Label* MakeZone(QWidget* parent, int l, int t)
{
    auto* zone = new forms::Label(parent);
    zone->SetBackStyle(forms::Label::Transparent);
    forms::Place(zone, l, t, 855, 555);
    return zone;
}

}  // namespace

frmExit::frmExit(RunHost& host, const QString& programFolder, QWidget* owner)
    : QDialog(owner), host_(host), programFolder_(programFolder)
{
    MakeBorderlessDialog(this, 3600, 1800, QStringLiteral("Выход."));
    setModal(true);

    background = new forms::Image(this);
    background->SetStretch(true);
    background->setGeometry(rect());
    // These rectangles repeat the places and size of the two rings, so the picture and the rings
    // must be moved together.
    background->SetPicture(pictures::ExitBackground(size(), forms::TwipsRect(120, 1020, 1095, 675),
                                                    forms::TwipsRect(2400, 1020, 1095, 675)));

    // From the bottom up; the zones lie over the rings.
    Shape1 = MakeRing(this, 120, 1020);
    Shape2 = MakeRing(this, 2400, 1020);

    Label4 = new forms::Label(QStringLiteral(" Выход из программы:"), this);
    Label4->setFont(forms::Font(forms::SansSerif, 9.75, true));
    Label4->SetBackColor(forms::Grey);
    forms::Place(Label4, 0, 0, 3570, 255);
    forms::AttachDragBar(Label4, this);

    Label1 = MakeZone(this, 240, 1080);
    Label2 = MakeZone(this, 2520, 1080);

    // The ring thickens while the mouse button is held; the release goes back to 2, the width set
    // by MakeRing.
    connect(Label1, &forms::Label::mouseDown, this, [this] { Shape1->SetBorderWidth(3); });
    connect(Label1, &forms::Label::mouseUp, this, [this] { Shape1->SetBorderWidth(2); });
    connect(Label2, &forms::Label::mouseDown, this, [this] { Shape2->SetBorderWidth(3); });
    connect(Label2, &forms::Label::mouseUp, this, [this] { Shape2->SetBorderWidth(2); });
    connect(Label1, &forms::Label::clicked, this, &frmExit::ExitRunner);
    connect(Label2, &forms::Label::clicked, this, &QDialog::reject);
}

void frmExit::ExitRunner()
{
    // The record comes first and reaches the disk before the recovery file goes: an
    // abandoned run that the journal does not show can still be restored. Every other
    // step is tried on its own; the program ends whatever fails.
    if (!teststore::AppendRecord(programFolder_, teststore::ExitRecord(host_.TesteeName(), base::Now()),
                                 teststore::AppendSync::OnDisk)) {
        forms::MsgBox(ExitNotRecordedMessage, forms::OkOnly);
        forms::Program::End();
        // Leaving here keeps the removal below from running, even if End() returns.
        return;
    }
    RemoveRecoveryFile(programFolder_);
    forms::Program::End();
}

void frmExit::keyPressEvent(QKeyEvent* e)
{
    // Only the two zones answer the confirmation.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would take Escape as reject() and close the confirmation as the no zone does.
        // Accepting the event also stops it from travelling on to the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace run
