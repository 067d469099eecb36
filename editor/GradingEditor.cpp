#include "editor/GradingEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include "base/Numbers.h"
#include "editor/ForbiddenCharacters.h"
#include "editor/FrameLook.h"
#include "editor/LengthLimit.h"
#include "editor/MultiLineText.h"
#include "editor/PositiveNumberCheck.h"
#include "editor/core/GradingRules.h"
#include "forms/Colors.h"
#include "forms/FocusHooks.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Twips.h"
#include "teststore/GradingLines.h"
#include "teststore/QuestionTable.h"

namespace editor {

using base::NumberOr0;
using base::NumberText;
using base::ToNumber;
using teststore::Item;

namespace {

// The readers split grading lines at every "=", so a conclusion must not hold one.
const QString LineSplitter = QStringLiteral("=");

const QString LoadHint =
    QStringLiteral("Выберите промежуток \r\nпроцентов для описания \r\nвывода или добавьте новый \r\nпромежуток.\r\n");
const QString RemovedHint =
    QStringLiteral("Выберите промежуток процентов для описания вывода или добавьте новый промежуток.");

template <typename W>
W* Put(W* w, const Slot& slot)
{
    w->setObjectName(slot.name);
    forms::Place(w, slot.left, slot.top, slot.width, slot.height);
    return w;
}

forms::Label* Caption(const QString& text, const Slot& slot, QWidget* parent)
{
    return Put(new forms::Label(text, parent), slot);
}

// A bound box: fixed-pitch, centred; locked boxes light grey, editable ones white.
QLineEdit* BoundBox(const QString& text, const Slot& slot, QWidget* parent, double points, bool locked, int typed)
{
    auto* box = Put(new QLineEdit(text, parent), slot);
    box->setFont(forms::Font(forms::CourierNew, points));
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(locked);
    forms::SetBackColor(box, locked ? forms::LightGrey : forms::White);
    // Only typing is limited: a bound set by code (100 after 99, a loaded value) stays whole.
    if (typed > 0)
        LimitTypedLength(box, typed);
    return box;
}

}  // namespace

QString DefaultConclusionText(const QString& from, const QString& to)
{
    return QStringLiteral("Вывод, выдаваемый при набирании баллов от ") + from + QStringLiteral(" до ") + to +
           QStringLiteral("% из всех возможных. Исправьте этот текст на нужный вам.");
}

GradingEditor::GradingEditor(const GradingEditorLayout& layout, QWidget* page, QObject* parent)
    : QObject(parent ? parent : page), layout_(layout)
{
    Build(page);
    Wire();
    if (layout_.startsWithFirstRange)
        AppendConclusionRange(QStringLiteral("0"), QStringLiteral("15"),
                              DefaultConclusionText(QStringLiteral("0"), QStringLiteral("15")));
}

void GradingEditor::Build(QWidget* page)
{
    const GradingEditorLayout& l = layout_;
    kindLabel = Caption(QStringLiteral("Выбор типа теста:"), l.kindLabel, page);
    Combo3 = Put(new QComboBox(page), l.Combo3);
    Combo3->addItems({QStringLiteral("Психологическое тестирование"), QStringLiteral("Тест на проверку знаний")});
    Combo3->setCurrentIndex(-1);

    // The band editor.
    Frame4 = Put(new QGroupBox(l.Frame4Caption, page), l.Frame4);
    SetFrameLook(Frame4);
    static const char* const Names[BandCount] = {"Отлично:", "Хорошо:", "Удовлетварительно:", "Плохо:", "Очень плохо:"};
    static const char* const Lower[BandCount] = {"91", "61", "31", "16", "0"};
    static const char* const Upper[BandCount] = {"100", "90", "60", "30", "15"};
    for (int n = 0; n < BandCount; ++n) {
        const BandRowLayout& row = l.bands[n];
        bandName[n] = Caption(QString::fromUtf8(Names[n]), row.name, Frame4);
        QFont bold = bandName[n]->font();
        bold.setBold(true);
        bandName[n]->setFont(bold);
        const int top = row.from.top;
        Put(new forms::Label(QStringLiteral("ОТ"), Frame4), Slot{QString(), row.from.left - 420, top, 375, 255});
        Put(new forms::Label(QStringLiteral("ДО"), Frame4), Slot{QString(), row.to.left - 420, top, 375, 255});
        Put(new forms::Label(QStringLiteral("%"), Frame4), Slot{QString(), row.to.left + 540, top, 255, 255});
        // Band 1 always ends at 100 and band 5 begins at 0: only the four upper bounds
        // below the top band are typed in.
        const bool upperEditable = n > 0;
        Text[2 * n + 1] = BoundBox(QString::fromLatin1(Lower[n]), row.from, Frame4, 11.25, true, n == 0 ? 2 : 0);
        Text[2 * n + 2] =
            BoundBox(QString::fromLatin1(Upper[n]), row.to, Frame4, 11.25, !upperEditable, n == 0 ? 3 : 2);
    }

    // The conclusion editor.
    Frame5 = Put(new QGroupBox(l.Frame5Caption, page), l.Frame5);
    SetFrameLook(Frame5);
    Caption(QStringLiteral("ОТ"), l.fromLabel, Frame5);
    lstPsy1 = Put(new QListWidget(Frame5), l.lstPsy1);
    Caption(QStringLiteral("ДО"), l.toLabel, Frame5);
    lstPsy2 = Put(new QListWidget(Frame5), l.lstPsy2);
    txtPsy = Put(new MultiLineText(Frame5), l.txtPsy);
    txtPsy->SetText(LoadHint);
    txtPsy->setReadOnly(true);
    Command13 = Put(new QPushButton(QStringLiteral("Удалить вывод"), Frame5), l.Command13);

    // The entry row lies under "Добавить вывод", which covers it while shown.
    Caption(QStringLiteral("ОТ"), l.entryFromLabel, Frame5);
    Text[11] = BoundBox(QStringLiteral("0"), l.Text11, Frame5, 9.75, true, 2);
    Caption(QStringLiteral("ДО"), l.entryToLabel, Frame5);
    Text[12] = BoundBox(QStringLiteral("--"), l.Text12, Frame5, 9.75, false, 3);
    Command14 = Put(new QPushButton(QStringLiteral("+"), Frame5), l.Command14);
    Command12 = Put(new QPushButton(QStringLiteral("Добавить вывод"), Frame5), l.Command12);
    Command12->raise();
    Frame5->hide();
}

void GradingEditor::Wire()
{
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this] { SwitchTestKind(); });
    for (int upper : {4, 6, 8, 10})
        connect(Text[upper], &QLineEdit::textChanged, this, [this, upper] { ChainBandLimits(upper); });

    connect(Command12, &QPushButton::clicked, this, [this] { BeginConclusionRange(); });
    connect(Command14, &QPushButton::clicked, this, [this] { AddConclusionRange(); });
    connect(Command13, &QPushButton::clicked, this, [this] { RemoveLastConclusionRange(); });
    forms::OnLostFocus(Text[12], [this] { CheckRangeEnd(); });
    connect(lstPsy1, &QListWidget::currentRowChanged, this, [this] { SelectConclusionRange(lstPsy1); });
    connect(lstPsy2, &QListWidget::currentRowChanged, this, [this] { SelectConclusionRange(lstPsy2); });
    connect(txtPsy, &QPlainTextEdit::textChanged, this, [this] { ConclusionTextChanged(); });
}

void GradingEditor::SetReportBox(QCheckBox* CheckNAns)
{
    reportBox_ = CheckNAns;
}

// ---------------------------------------------------------------- test kind

void GradingEditor::SwitchTestKind()
{
    switch (Combo3->currentIndex()) {
        case 0:  // psychological: conclusions, and no report of wrong answers
            Frame5->show();
            Frame4->hide();
            if (reportBox_) {
                reportBox_->setChecked(false);
                reportBox_->setEnabled(false);
            }
            break;
        case 1:  // knowledge: bands
            Frame4->show();
            Frame5->hide();
            if (reportBox_)
                reportBox_->setEnabled(true);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- bands

void GradingEditor::ChainBandLimits(int upper)
{
    QLineEdit* box = Text[upper];
    if (const std::optional<double> value = ToNumber(box->text())) {
        Text[upper - 3]->setText(NumberText(*value + 1));
        return;
    }
    forms::MsgBox(NotNumericMessage);
    box->setFocus();
}

GradingEditor::BandCheck GradingEditor::CheckBands() const
{
    std::array<QString, 10> bounds;
    for (int n = 1; n <= 10; ++n)
        bounds[std::size_t(n - 1)] = Text[n]->text();
    return CheckBandBounds(bounds);
}

bool GradingEditor::ReportBandCheck() const
{
    switch (CheckBands()) {
        case BandCheck::Passed:
            return true;
        case BandCheck::NotNumeric:
            forms::MsgBox(NotNumericMessage);
            return false;
        case BandCheck::Disordered:
            forms::MsgBox(
                QStringLiteral("Ошибка в системе оценивания теста на проверку знаний, проверьте её правильность"));
            return false;
    }
    return false;
}

void GradingEditor::SetBandBounds(const QStringList& from, const QStringList& to)
{
    // In this order: setting an upper bound runs ChainBandLimits for the band above,
    // so the lower bounds follow from the upper ones whatever the file held. An upper
    // bound equal to what its box showed is no change; the band above follows it all
    // the same.
    for (int n = 0; n < BandCount; ++n) {
        Text[2 * n + 1]->setText(Item(from, n));
        QLineEdit* upper = Text[2 * n + 2];
        const QString value = Item(to, n);
        if (n > 0 && upper->text() == value)
            ChainBandLimits(2 * n + 2);
        else
            upper->setText(value);
    }
}

// ---------------------------------------------------------------- conclusion ranges

bool GradingEditor::IsAddingRange() const
{
    return Command12->isHidden();
}

void GradingEditor::BeginConclusionRange()
{
    const int last = RangeCount() - 1;
    const double lastUpper = last >= 0 ? NumberOr0(lstPsy2->item(last)->text()) : -1;
    // A list that already reaches 100 (or beyond, in a hand-made file) has no room
    // left: an entry row opened there could never be left again.
    if (last >= 0 && lastUpper >= FullRange) {
        forms::MsgBox(QStringLiteral("Диапозон заполнен."));
        return;
    }
    Command12->hide();
    Text[11]->setText(last >= 0 ? NumberText(lastUpper + 1) : QStringLiteral("0"));
    Command13->setEnabled(false);
    Text[12]->setFocus();
}

bool GradingEditor::CheckRangeEnd()
{
    QLineEdit* box = Text[12];
    switch (CheckRangeEndValue(Text[11]->text(), box->text())) {
        case RangeEndCheck::Passed:
            return true;
        case RangeEndCheck::NotNumeric:
            forms::MsgBox(NotNumericMessage);
            break;
        case RangeEndCheck::OutOfRange:
            forms::MsgBox(QStringLiteral(
                "Значение должно быть положительным и быть больше значения ОТ, а так же должно быть не более 100!"));
            break;
    }
    box->setFocus();
    return false;
}

void GradingEditor::AddConclusionRange()
{
    // The press on "+" took the focus from Text12, so its check ran already; a bound
    // that failed it kept the focus there and cancelled the press. Checked again for
    // a "+" reached without leaving Text12 by the mouse.
    if (!IsAddingRange() || !CheckRangeEnd())
        return;
    AppendConclusionRange(Text[11]->text(), Text[12]->text(),
                          DefaultConclusionText(Text[11]->text(), Text[12]->text()));
    Command13->setEnabled(true);
    Command12->show();
}

void GradingEditor::AppendConclusionRange(const QString& from, const QString& to, const QString& conclusion)
{
    const QSignalBlocker block1(lstPsy1);
    const QSignalBlocker block2(lstPsy2);
    lstPsy1->addItem(from);
    lstPsy2->addItem(to);
    psyTestAns.append(conclusion);
}

void GradingEditor::RemoveLastConclusionRange()
{
    if (RangeCount() == 0) {
        forms::MsgBox(QStringLiteral("Промежутков нет!"));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Вы уверены, что хотите удалить последний промежуток?"), forms::YesNo,
                      QStringLiteral("Удаление промежутка")) != forms::Yes)
        return;
    ShowHint(RemovedHint);
    const int last = RangeCount() - 1;
    {
        const QSignalBlocker block1(lstPsy1);
        const QSignalBlocker block2(lstPsy2);
        delete lstPsy1->takeItem(last);
        psyTestAns.removeAt(last);
        delete lstPsy2->takeItem(last);
    }
    // With the hint on screen no range is being edited: a range that stayed selected
    // could not be opened again by clicking it.
    ClearRangeSelection();
}

void GradingEditor::ClearRangeSelection()
{
    const QSignalBlocker block1(lstPsy1);
    const QSignalBlocker block2(lstPsy2);
    lstPsy1->setCurrentRow(-1);
    lstPsy2->setCurrentRow(-1);
    lstPsy1->clearSelection();
    lstPsy2->clearSelection();
}

void GradingEditor::SelectConclusionRange(QListWidget* clicked)
{
    const int row = clicked->currentRow();
    if (row < 0 || row >= RangeCount())
        return;
    // The other list first: the text shown below is written into the row lstPsy2 holds.
    QListWidget* other = clicked == lstPsy1 ? lstPsy2 : lstPsy1;
    if (other->currentRow() != row)
        other->setCurrentRow(row);
    ShowConclusion(row);
}

void GradingEditor::ShowConclusion(int row)
{
    showing_ = true;
    txtPsy->SetText(Item(psyTestAns, row));
    showing_ = false;
    txtPsy->setReadOnly(false);
}

void GradingEditor::ShowHint(const QString& hint)
{
    showingHint_ = true;
    txtPsy->SetText(hint);
    showingHint_ = false;
    txtPsy->setReadOnly(true);
}

void GradingEditor::ConclusionTextChanged()
{
    if (showingHint_)
        return;
    // Typed or pasted "=" goes; a text put on screen by code is shown as it is.
    if (!showing_) {
        const QString text = txtPsy->Text();
        const QString kept = WithoutCharacters(text, LineSplitter);
        if (kept.size() != text.size()) {
            forms::MsgBox(ForbiddenCharacterMessage);
            // Setting the text runs this reaction again, which then finds nothing.
            txtPsy->SetText(kept);
            txtPsy->moveCursor(QTextCursor::End);
            return;
        }
    }
    EditConclusionText();
}

void GradingEditor::EditConclusionText()
{
    const int row = lstPsy2->currentRow();
    if (row < 0 || row >= RangeCount())
        return;
    psyTestAns[row] = txtPsy->Text();
}

// ---------------------------------------------------------------- tst.tzv

QStringList GradingEditor::GradingList() const
{
    QStringList lines;
    switch (Combo3->currentIndex()) {
        case 0:
            lines << teststore::PsychologicalKind;
            for (int r = 0; r < RangeCount(); ++r)
                lines << teststore::ConclusionLine(lstPsy1->item(r)->text(), lstPsy2->item(r)->text(),
                                                   psyTestAns.at(r));
            break;
        case 1:
            lines << teststore::KnowledgeKind;
            for (int n = 1; n <= 9; n += 2)
                lines << teststore::KnowledgeLine(Text[n]->text(), Text[n + 1]->text());
            break;
        default:
            break;
    }
    return lines;
}

}  // namespace editor
