/*
 * Builds the settings page from a layout, keeps the time and bonus boxes enabled in step with
 * their ticks, and reads the controls back. The constructor creates the controls with their
 * default values and then connects the ticks, whose handlers change only what is enabled, not what
 * is entered. Reading goes two ways: one method returns the settings as a list of strings in fixed
 * order, the other checks the question count and reports a refusal to the user itself.
 */
#include "editor/SettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

#include "base/Numbers.h"
#include "editor/FrameLook.h"
#include "editor/PositiveNumberCheck.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Twips.h"
#include "teststore/QuestionTable.h"

namespace editor {

namespace {

// Returns the pointer in its own type, so a control can be created, named, placed and assigned in
// one expression. The parent given to the constructor owns it.
template <typename W>
W* Put(W* w, const Slot& slot)
{
    w->setObjectName(slot.name);
    forms::Place(w, slot.left, slot.top, slot.width, slot.height);
    return w;
}

forms::Label* PutLabel(const SettingsLabel& label, QWidget* page)
{
    auto* w = Put(new forms::Label(label.caption, page), label.slot);
    w->setToolTip(label.tip);
    return w;
}

QLineEdit* CentredBox(const QString& text, const Slot& slot, QWidget* page)
{
    auto* box = Put(new QLineEdit(text, page), slot);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QCheckBox* RightBox(const QString& caption, const Slot& slot, QWidget* page)
{
    auto* box = Put(new QCheckBox(caption, page), slot);
    box->setLayoutDirection(Qt::RightToLeft);  // the box on the right
    return box;
}

QString Tick(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

SettingsPage::SettingsPage(const SettingsPageLayout& layout, QWidget* parent) : QGroupBox(parent), layout_(layout)
{
    const SettingsPageLayout& l = layout_;
    setObjectName(l.page.name);
    setTitle(l.pageCaption);
    SetFrameLook(this);
    forms::Place(this, l.page.left, l.page.top, l.page.width, l.page.height);

    nameLabel = PutLabel(l.nameLabel, this);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    txtName = CentredBox(QStringLiteral("Тест 1"), l.txtName, this);

    countLabel = PutLabel(l.countLabel, this);
    txtNQ = CentredBox(QStringLiteral("10"), l.txtNQ, this);

    variantsLabel = PutLabel(l.variantsLabel, this);
    Combo1 = Put(new QComboBox(this), l.Combo1);
    Combo1->addItems(
        {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    // Adding items to an empty combo box selects the first one. Clearing that leaves the count
    // unchosen, which SettingsList reports as an empty string.
    Combo1->setCurrentIndex(-1);

    shieldLabel = PutLabel(l.shieldLabel, this);
    chkShield = RightBox(QString(), l.chkShield, this);
    chkShield->setChecked(true);

    shuffleLabel = PutLabel(l.shuffleLabel, this);
    chkBlock = RightBox(QString(), l.chkBlock, this);

    timeLabel = PutLabel(l.timeLabel, this);
    chkTime = RightBox(QString(), l.chkTime, this);

    secondsLabel = PutLabel(l.secondsLabel, this);
    txtTime = CentredBox(QStringLiteral("180"), l.txtTime, this);
    // The disabled states of txtTime, chkFast and txtFast are set by hand to match the unticked
    // chkTime: no toggle has fired yet to do it.
    txtTime->setEnabled(false);

    bonusLabel = PutLabel(l.bonusLabel, this);
    chkFast = RightBox(QString(), l.chkFast, this);
    chkFast->setEnabled(false);

    bonusBeforeLabel = PutLabel(l.bonusBeforeLabel, this);
    txtFast = CentredBox(QStringLiteral("30"), l.txtFast, this);
    txtFast->setEnabled(false);
    bonusAfterLabel = PutLabel(l.bonusAfterLabel, this);

    CheckNAns = RightBox(QStringLiteral("Отчёт о неправильных ответах"), l.CheckNAns, this);
    CheckOf = RightBox(QStringLiteral("Отключить оформление"), l.CheckOf, this);

    // toggled also fires when code changes the tick, not just on a click, so the boxes follow
    // values set by the program too.
    connect(chkTime, &QCheckBox::toggled, this, [this] { ToggleTimeLimit(); });
    connect(chkFast, &QCheckBox::toggled, this, [this] { ToggleFastBonus(); });
    for (QLineEdit* box : {txtNQ, txtTime, txtFast})
        WatchPositiveNumber(box);
}

void SettingsPage::ToggleTimeLimit()
{
    // The bonus keeps its tick either way; only its boxes follow the time limit.
    const bool on = chkTime->isChecked();
    txtTime->setEnabled(on);
    chkFast->setEnabled(on);
    // Needs both ticks: with chkFast ticked, switching the time limit off disables txtFast and
    // switching it on again enables it.
    txtFast->setEnabled(on && chkFast->isChecked());
}

// Looks at chkFast alone; the user can click that box only while ToggleTimeLimit has it enabled.
void SettingsPage::ToggleFastBonus()
{
    txtFast->setEnabled(chkFast->isChecked());
}

// The order is the contract with whoever reads the list, and it puts CheckOf before CheckNAns, the
// reverse of their order of creation. A number is replaced by "0" when its tick is off. An
// untouched page gives "10", "", "1", "0", "0", "0", "0", "0".
QStringList SettingsPage::SettingsList() const
{
    return {
        txtNQ->text(),
        Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString(),
        Tick(chkShield),
        Tick(chkBlock),
        chkTime->isChecked() ? txtTime->text() : QStringLiteral("0"),
        // Also while chkFast is disabled: its tick still counts.
        chkFast->isChecked() ? txtFast->text() : QStringLiteral("0"),
        Tick(CheckOf),
        Tick(CheckNAns),
    };
}

// Gives the count as a whole number, or none after a message has been shown, so a caller need only
// stop on an empty result.
std::optional<int> SettingsPage::CheckedQuestionRows() const
{
    const std::optional<double> count = base::ToNumber(txtNQ->text());
    if (!count) {
        forms::MsgBox(NotNumericMessage);
        return std::nullopt;
    }
    // Tested before rounding down: 0.5 is refused here, while 10.9 passes and becomes 10 rows.
    if (*count < 1) {
        forms::MsgBox(NotPositiveMessage);
        return std::nullopt;
    }
    const double rows = std::floor(*count);
    // Compared while still a double, because converting a value beyond the range of int is
    // undefined. The limit itself is accepted.
    if (rows > teststore::MaxRows) {
        forms::MsgBox(QStringLiteral("Вопросов в тесте может быть не больше ") + QString::number(teststore::MaxRows) +
                      u'.');
        return std::nullopt;
    }
    return int(rows);
}

}  // namespace editor
