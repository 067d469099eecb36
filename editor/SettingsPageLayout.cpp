/*
 * Builds the two fixed arrangements of the settings page, one for the editor window and one for
 * the wizard, as plain data without touching a widget. Small helpers turn names and coordinates
 * into slots and row labels, and one builder per host fills a whole layout from them. The two
 * public functions run their builder on the first call and hand out the same object from then on.
 * Wording used by both hosts sits in shared constants, so an edit there shows in both.
 */
#include "editor/SettingsPageLayout.h"

namespace editor {

namespace {

// Left comes before top here, while RowLabel takes top before the control's left edge; swapped
// integers would still compile. The name is read as Latin-1, so it cannot hold Cyrillic letters.
Slot S(const char* name, int left, int top, int width, int height)
{
    return Slot{QString::fromLatin1(name), left, top, width, height};
}

// A row label at x 60, as wide as the room left of its control.
SettingsLabel RowLabel(const char* name, int top, int controlLeft, const QString& caption, const QString& tip)
{
    // The 120 is the left margin of 60 plus a gap of 60 before the control: with controlLeft 7560
    // the label is 7440 wide and ends at 7500.
    return SettingsLabel{S(name, 60, top, controlLeft - 120, 255), caption, tip};
}

// The builders copy these strings, so a layout should first be asked for once this file's
// constants are initialized, not from the initializer of a static object in another source file.
const QString CountCaption = QStringLiteral("Количество вопросов:");
const QString CountTip = QStringLiteral("Общее количество вопросов в тесте");
const QString VariantsCaption = QStringLiteral("Количество возможных ответов:");
const QString VariantsTip = QStringLiteral("Количество возможных ответов для каждого вопроса");
const QString ShieldCaption = QStringLiteral("Защита от сбоев программы:");
const QString ShieldTip = QStringLiteral(
    "Если компьютер зависнит или перезагрузится, программа предложит продолжить предидущее тестирование");
// Only the caption is shared; each layout passes its own tooltip for this row.
const QString ShuffleCaption = QStringLiteral("Перемешивание вопросов:");
const QString TimeCaption = QStringLiteral("Ограничение временем:");
const QString TimeTip = QStringLiteral("Ограничивается ли прохождение теста временем");
const QString SecondsCaption = QStringLiteral("Время на прохождение теста (секунды):");
const QString SecondsTip = QStringLiteral("Время за которое тест должен быть пройден.");
const QString BonusCaption = QStringLiteral("Поощерение за быстрое прохождение:");
const QString BonusTip = QStringLiteral("Возможность начислять дополнительные балы за быстрое прохождения теста");
const QString BonusBeforeCaption = QStringLiteral("За каждые оставшиеся");
const QString BonusBeforeTip = QStringLiteral("За каждые оставшееся указанное количество временм по одному балу");
const QString BonusAfterCaption = QStringLiteral("секунд по одному балу.");

// Rows are 420 apart, except for 480 after the taller Combo1. The right-hand controls end at 8355,
// as in 7560 + 795 or 7740 + 615, so moving a left edge means changing the width by the same
// amount.
SettingsPageLayout MakeEditorLayout()
{
    SettingsPageLayout l;
    l.page = S("Frame2", 0, 420, 8475, 5775);
    l.pageCaption = QStringLiteral("Настройки.");
    l.nameLabel = {S("lblName", 60, 300, 975, 255), QStringLiteral("Название:"), QStringLiteral("Название теста")};
    l.txtName = S("txtName", 3900, 300, 4455, 255);
    l.countLabel = RowLabel("lblCount", 720, 7560, CountCaption, CountTip);
    l.txtNQ = S("txtNQ", 7560, 720, 795, 255);
    l.variantsLabel = RowLabel("lblVariants", 1140, 7560, VariantsCaption, VariantsTip);
    l.Combo1 = S("Combo1", 7560, 1140, 795, 315);
    // The tick box starts at 7740, but the label is still sized for 7560, which keeps the row
    // labels equally wide.
    l.shieldLabel = RowLabel("lblShield", 1620, 7560, ShieldCaption, ShieldTip);
    l.chkShield = S("chkShield", 7740, 1620, 615, 255);
    l.shuffleLabel = RowLabel("lblShuffle", 2040, 7560, ShuffleCaption,
                              QStringLiteral("Во время работы теста вопросы появляются в произвольном порядке"));
    l.chkBlock = S("chkBlock", 7740, 2040, 615, 255);
    l.timeLabel = RowLabel("lblTime", 2460, 7560, TimeCaption, TimeTip);
    l.chkTime = S("chkTime", 7740, 2460, 615, 255);
    l.secondsLabel = RowLabel("lblSeconds", 2880, 7560, SecondsCaption, SecondsTip);
    l.txtTime = S("txtTime", 7560, 2880, 795, 255);
    l.bonusLabel = RowLabel("lblBonus", 3300, 7560, BonusCaption, BonusTip);
    l.chkFast = S("chkFast", 7560, 3300, 795, 255);
    l.bonusBeforeLabel = {S("lblBonusBefore", 60, 3720, 2415, 255), BonusBeforeCaption, BonusBeforeTip};
    l.txtFast = S("txtFast", 2400, 3720, 675, 255);
    l.bonusAfterLabel = {S("lblBonusAfter", 3180, 3720, 2415, 255), BonusAfterCaption, SecondsTip};
    l.CheckNAns = S("CheckNAns", 60, 4140, 8295, 255);
    l.CheckOf = S("CheckOf", 60, 4560, 8295, 255);
    return l;
}

// The same rows in the same order, packed 360 apart for the smaller page. Here the right-hand edge
// is 6795, as in 5880 + 915 or 6180 + 615.
SettingsPageLayout MakeWizardLayout()
{
    SettingsPageLayout l;
    l.page = S("Frame2", 0, 0, 6915, 4395);
    l.pageCaption = QStringLiteral("Шаг 2. Общие настройки.");
    l.nameLabel = {S("lblName", 60, 300, 975, 255), QStringLiteral("Название:"), QStringLiteral("Название теста")};
    l.txtName = S("txtName", 2700, 300, 4095, 255);
    l.countLabel = RowLabel("lblCount", 660, 5880, CountCaption, CountTip);
    l.txtNQ = S("txtNQ", 5880, 660, 915, 255);
    l.variantsLabel = RowLabel("lblVariants", 1020, 5880, VariantsCaption, VariantsTip);
    // From 1020 and 360 high, the box ends at 1380, exactly where the next row starts, so a
    // tighter row spacing would make them overlap.
    l.Combo1 = S("Combo1", 5880, 1020, 915, 360);
    l.shieldLabel = RowLabel("lblShield", 1380, 5880, ShieldCaption, ShieldTip);
    l.chkShield = S("chkShield", 6180, 1380, 615, 255);
    l.shuffleLabel = RowLabel("lblShuffle", 1740, 5880, ShuffleCaption,
                              QStringLiteral("Вопросы будут появлятся в произвольном порядке"));
    l.chkBlock = S("chkBlock", 6180, 1740, 615, 255);
    l.timeLabel = RowLabel("lblTime", 2100, 5880, TimeCaption, TimeTip);
    l.chkTime = S("chkTime", 6180, 2100, 615, 255);
    l.secondsLabel = RowLabel("lblSeconds", 2460, 5880, SecondsCaption, SecondsTip);
    l.txtTime = S("txtTime", 6000, 2460, 795, 255);
    l.bonusLabel = RowLabel("lblBonus", 2820, 5880, BonusCaption, BonusTip);
    l.chkFast = S("chkFast", 6180, 2820, 615, 255);
    l.bonusBeforeLabel = {S("lblBonusBefore", 60, 3180, 2415, 255), BonusBeforeCaption, BonusBeforeTip};
    l.txtFast = S("txtFast", 2400, 3180, 675, 255);
    l.bonusAfterLabel = {S("lblBonusAfter", 3180, 3180, 2415, 255), BonusAfterCaption, SecondsTip};
    l.CheckNAns = S("CheckNAns", 60, 3540, 6735, 255);
    l.CheckOf = S("CheckOf", 60, 3900, 6735, 255);
    return l;
}

}  // namespace

const SettingsPageLayout& EditorSettingsLayout()
{
    // C++ runs this initialization once even if several threads arrive together, and the reference
    // stays valid until static objects are destroyed at exit.
    static const SettingsPageLayout layout = MakeEditorLayout();
    return layout;
}

const SettingsPageLayout& WizardSettingsLayout()
{
    static const SettingsPageLayout layout = MakeWizardLayout();
    return layout;
}

}  // namespace editor
