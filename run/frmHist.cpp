/*
 * Shows the questions answered wrongly in a run, one at a time, with the right variants coloured
 * or the accepted typed answers listed beside their points. The constructor lays out the controls,
 * fills in the totals and shows row 0; the paging buttons then move the number in txtNQ and call
 * ShowWrongAnswer for the matching row. The text of txtNQ is the sole record of the position, and
 * the text of lblNumN is its upper limit. The run's state is held by reference and read again for
 * each page, so it must outlive the window.
 */
#include "run/frmHist.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/Numbers.h"
#include "forms/Colors.h"
#include "forms/DragBar.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/TextViewer.h"
#include "forms/Twips.h"
#include "run/Pictures.h"
#include "run/WindowPlace.h"
#include "run/core/Review.h"
#include "run/core/RunSettings.h"
#include "run/core/RunState.h"
#include "run/core/Scoring.h"
#include "teststore/TestFolder.h"

namespace run {

using teststore::Item;

namespace {

using forms::SansSerif;

forms::Label* MakeLabel(QWidget* parent, const QString& caption, int l, int t, int w, int h)
{
    return MakeCaption(parent, caption, l, t, w, h, forms::Font(SansSerif, 8.25, true));
}

forms::TextViewer* MakeBox(QWidget* parent, int l, int t, int w, int h)
{
    auto* box = new forms::TextViewer(parent);
    box->setFont(forms::Font(SansSerif, 8.25));
    forms::Place(box, l, t, w, h);
    return box;
}

// The box paints its text area with the palette's base colour; the value set is kept on
// the widget, so it reads back exactly.
void SetBoxColour(forms::TextViewer* box, quint32 bgr)
{
    forms::SetBackColor(box, bgr);
    QPalette p = box->palette();
    // The value is in blue, green, red order: 0xC0FFFF has blue C0 with green and red FF, which is
    // light yellow.
    p.setColor(QPalette::Base, forms::FromBgr(bgr));
    box->setPalette(p);
}

QListWidget* MakeList(QWidget* parent, int l, int t, int w, int h)
{
    auto* list = new QListWidget(parent);
    forms::Place(list, l, t, w, h);
    list->hide();
    return list;
}

}  // namespace

quint32 BoxColour(const forms::TextViewer* box)
{
    return forms::BackColor(box);
}

frmHist::frmHist(const RunState& state, QWidget* owner) : QWidget(owner, Qt::Window), state_(state)
{
    MakeBorderlessDialog(this, 8100, 5565, QStringLiteral("Неправильные ответы"));
    // Closing the window deletes it, so it has to be created with new and must not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);

    // Created before the other children, so it stays beneath them. Its geometry and its drawn
    // picture both take the window's current size, so this follows the call that is given the
    // dimensions.
    background = new forms::Image(this);
    background->SetStretch(true);
    background->setGeometry(rect());
    background->SetPicture(pictures::DialogBackground(size()));

    Label4 = MakeLabel(this, QStringLiteral("Неверные ответы:"), 45, 50, 8010, 300);
    Label4->setFont(forms::Font(SansSerif, 9.75, true));
    Label4->SetBackColor(forms::Grey);
    forms::AttachDragBar(Label4, this);

    Label6 = MakeLabel(this, QStringLiteral("Вопрос:"), 120, 540, 1215, 255);
    txtQ = MakeBox(this, 120, 780, 3315, 3975);
    SetBoxColour(txtQ, PlainColour);

    Command2 = MakeGreyButton(this, QStringLiteral("<"), 3540, 780, 315, 315);
    txtNQ = new QLineEdit(QStringLiteral("1"), this);
    txtNQ->setReadOnly(true);
    txtNQ->setAlignment(Qt::AlignCenter);
    forms::Place(txtNQ, 3900, 780, 735, 315);
    Command3 = MakeGreyButton(this, QStringLiteral(">"), 4680, 780, 315, 315);

    // Rows lie 600 twips apart, so box 0 starts at 1440 and box 5 at 4440. Two rows start visible;
    // ShowWrongAnswer, called at the end of the constructor, then shows or hides the first n.
    for (int k = 0; k < 6; ++k) {
        LabelV[k] = MakeLabel(this, QStringLiteral("Вариант %1:").arg(k + 1), 3480, 1200 + 600 * k, 1215, 255);
        txtV[k] = MakeBox(this, 3480, 1440 + 600 * k, 4515, 315);
        txtV[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SetBoxColour(txtV[k], PlainColour);
        LabelV[k]->setVisible(k < 2);
        txtV[k]->setVisible(k < 2);
    }

    lblV1 = MakeLabel(this, QStringLiteral("Возможные варианты:"), 3420, 1140, 2415, 255);
    lblV1->hide();
    lblV2 = MakeLabel(this, QStringLiteral("Балы:"), 7260, 1140, 735, 255);
    lblV2->hide();
    lstVar = MakeList(this, 3420, 1380, 3855, 2940);
    lstVarBal = MakeList(this, 7260, 1380, 735, 2940);
    lblV3 = MakeLabel(this, QStringLiteral("-"), 3480, 4380, 4515, 315);
    lblV3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblV3->hide();

    Label2 = MakeLabel(this, QStringLiteral("Неверные ответы:"), 120, 4920, 2055, 255);
    lblNumN = MakeLabel(this, QStringLiteral("0"), 2280, 4920, 1215, 255);
    Label1 = MakeLabel(this, QStringLiteral("Всего вопросов:"), 120, 5220, 2055, 255);
    lblAllQ = MakeLabel(this, QStringLiteral("0"), 2280, 5220, 1215, 255);

    Command1 = MakeGreyButton(this, QStringLiteral("ЗАКРЫТЬ"), 5580, 5160, 2475, 315);

    connect(Command2, &QPushButton::clicked, this, &frmHist::PreviousRow);
    connect(Command3, &QPushButton::clicked, this, &frmHist::NextRow);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // The two lists select together; an answer without points has no partner.
    connect(lstVar, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < lstVarBal->count())
            lstVarBal->setCurrentRow(row);
    });
    // Selecting a row in one list selects it in the other, whose signal comes back here. It ends
    // there, because setting the row a list already has emits nothing. Row -1, no selection, is
    // not passed on.
    connect(lstVarBal, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < lstVar->count())
            lstVar->setCurrentRow(row);
    });

    // The load.
    lblAllQ->setText(QString::number(state_.table.RowCount()));
    // NextRow reads this text back as the last page number, so it must stay a bare number.
    lblNumN->setText(QString::number(state_.wrongAnswers.size()));
    // No reset is needed for the first row, since the boxes were given the plain colour when they
    // were made.
    ShowWrongAnswer(0, false);
}

// r counts from 0, while the number in txtNQ counts from 1. The test's variant count decides how
// many of the six rows are switched, so n must not exceed 6.
void frmHist::ShowWrongAnswer(int r, bool resetBackground)
{
    const int n = VariantRows(Item(state_.List8, teststore::VariantCount));
    // For an index without a row, as when nothing was answered wrongly, value() gives a default
    // row instead of failing. Row is a copy, and the type and key references below point into it.
    const WrongAnswer row = state_.wrongAnswers.value(r);
    txtQ->SetText(row.question);
    for (int k = 0; k < 6; ++k)
        txtV[k]->SetText(row.variants[std::size_t(k)]);

    const QString& type = row.type;
    const QString& key = row.key;
    if (AnswerTypeOf(type) == TypedAnswer) {
        for (int k = 0; k < n; ++k) {
            txtV[k]->hide();
            LabelV[k]->hide();
        }
        for (QWidget* w : {static_cast<QWidget*>(lblV1), static_cast<QWidget*>(lblV2), static_cast<QWidget*>(lblV3),
                           static_cast<QWidget*>(lstVar), static_cast<QWidget*>(lstVarBal)})
            w->show();
        // Both lists are emptied before filling, or the answers of the question shown before would
        // remain above the new ones.
        lstVar->clear();
        lstVarBal->clear();
        // The key is split into answers and points that match by position: row 2 of lstVarBal
        // belongs to row 2 of lstVar. There may be fewer points than answers, which the selection
        // handlers allow for.
        const TypedAnswerKey parsed = ParseTypedAnswerKey(key);
        if (parsed.caseFlag)
            if (const std::optional<QString> line = CaseLine(*parsed.caseFlag))
                lblV3->setText(*line);
        lstVar->addItems(parsed.answers);
        lstVarBal->addItems(parsed.points);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(lblV1), static_cast<QWidget*>(lblV2), static_cast<QWidget*>(lblV3),
                           static_cast<QWidget*>(lstVar), static_cast<QWidget*>(lstVarBal)})
            w->hide();
        for (int k = 0; k < n; ++k) {
            txtV[k]->show();
            LabelV[k]->show();
        }
    }

    // This has to come before the highlighting below, which only ever adds colour: a box marked
    // right for the last question would otherwise stay yellow. All six boxes are reset, hidden
    // ones too.
    if (resetBackground)
        for (forms::TextViewer* box : txtV)
            SetBoxColour(box, PlainColour);
    const std::array<bool, 6> right = RightVariants(type, key);
    for (int k = 0; k < 6; ++k)
        if (right[std::size_t(k)])
            SetBoxColour(txtV[k], RightColour);
}

void frmHist::PreviousRow()
{
    // The position is taken from the field, with page 1 as the lower bound. On page 3 the field
    // becomes 2 and row 3 - 2 = 1 is shown.
    const int shown = int(base::NumberOr0(txtNQ->text()));
    if (shown <= 1)
        return;
    txtNQ->setText(QString::number(shown - 1));
    ShowWrongAnswer(shown - 2, true);
}

void frmHist::NextRow()
{
    // With no wrong answers the limit is 0 and the field says 1, so the test below returns at
    // once.
    const int shown = int(base::NumberOr0(txtNQ->text()));
    if (shown >= int(base::NumberOr0(lblNumN->text())))
        return;
    txtNQ->setText(QString::number(shown + 1));
    // The old page number is also the index of the next row: going from page 3 to page 4 shows row
    // 3.
    ShowWrongAnswer(shown, true);
}

}  // namespace run
