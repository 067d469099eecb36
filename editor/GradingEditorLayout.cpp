/*
 * Supplies the positions, object names and captions of the grading controls for two hosts, the
 * editor window and the wizard. Each host has its own function that fills a GradingEditorLayout
 * slot by slot, while the five band rows are worked out from two columns and a list of tops. The
 * public functions build their layout on the first call and hand out the same constant object
 * afterwards. A member and the object name in its slot need not agree, above all for the wizard's
 * buttons.
 */
#include "editor/GradingEditorLayout.h"

namespace editor {

namespace {

Slot S(const char* name, int left, int top, int width, int height)
{
    return Slot{QString::fromLatin1(name), left, top, width, height};
}

// Band rows with the boxes at fromLeft and toLeft, row n at tops[n]; the name label
// stands 60 lower than the boxes.
std::array<BandRowLayout, BandCount> Bands(int fromLeft, int toLeft, const std::array<int, BandCount>& tops,
                                           int nameWidth)
{
    static const char* const Names[BandCount] = {"lblBand1", "lblBand2", "lblBand3", "lblBand4", "lblBand5"};
    std::array<BandRowLayout, BandCount> rows;
    // Each row takes two consecutive boxes: n = 0 gives Text1 and Text2, n = 4 gives Text9 and
    // Text10.
    for (int n = 0; n < BandCount; ++n) {
        const QString from = QStringLiteral("Text") + QString::number(2 * n + 1);
        const QString to = QStringLiteral("Text") + QString::number(2 * n + 2);
        rows[n].name = S(Names[n], 120, tops[n] + 60, nameWidth, 255);
        rows[n].from = Slot{from, fromLeft, tops[n], 555, 285};
        rows[n].to = Slot{to, toLeft, tops[n], 555, 285};
    }
    return rows;
}

GradingEditorLayout MakeEditorLayout()
{
    GradingEditorLayout l;
    l.kindLabel = S("lblKind", 60, 1380, 2235, 255);
    l.Combo3 = S("Combo3", 120, 1620, 8235, 315);
    l.Frame4 = S("Frame4", 120, 2040, 8235, 3555);
    l.Frame4Caption = QStringLiteral("Система оценивания");
    l.bands = Bands(6300, 7260, {300, 900, 1500, 2100, 2700}, 4000);
    // Starts at the same corner as Frame4, so the two overlap if both are visible.
    l.Frame5 = S("Frame5", 120, 2040, 8235, 3615);
    l.Frame5Caption = QStringLiteral("Выводы теста:");
    l.fromLabel = S("lblFrom", 60, 240, 315, 255);
    l.lstPsy1 = S("lstPsy1", 420, 240, 615, 2400);
    l.toLabel = S("lblTo", 1020, 240, 375, 255);
    l.lstPsy2 = S("lstPsy2", 1440, 240, 615, 2400);
    l.txtPsy = S("txtPsy", 2160, 240, 5955, 3255);
    l.Command13 = S("Command13", 120, 2820, 1935, 315);
    l.Command12 = S("Command12", 120, 3180, 1935, 315);
    // The entry row shares the place of Command12: both begin at 120, 3180 and end at 2055 (120 +
    // 1935 and 1860 + 195), so the button must be hidden while the row is in use.
    l.entryFromLabel = S("lblEntryFrom", 120, 3180, 300, 255);
    l.Text11 = S("Text11", 420, 3180, 555, 285);
    l.entryToLabel = S("lblEntryTo", 960, 3180, 345, 255);
    l.Text12 = S("Text12", 1320, 3180, 495, 285);
    l.Command14 = S("Command14", 1860, 3240, 195, 195);
    return l;
}

GradingEditorLayout MakeWizardLayout()
{
    GradingEditorLayout l;
    l.kindLabel = S("Label23", 60, 1620, 2235, 255);
    l.Combo3 = S("Combo3", 120, 1860, 6675, 315);
    l.Frame4 = S("Frame4", 120, 2220, 6675, 2055);
    l.Frame4Caption = QStringLiteral("Система оценивания:");
    l.bands = Bands(4740, 5700, {240, 600, 960, 1320, 1680}, 3500);
    l.Frame5 = S("Frame5", 120, 2220, 6675, 2055);
    l.Frame5Caption = QStringLiteral("Выводы теста:");
    l.fromLabel = S("lblFrom", 60, 240, 315, 255);
    l.lstPsy1 = S("lstPsy1", 420, 240, 555, 1035);
    l.toLabel = S("lblTo", 960, 240, 345, 255);
    l.lstPsy2 = S("lstPsy2", 1320, 240, 555, 1035);
    l.txtPsy = S("txtPsy", 1980, 180, 4575, 1815);
    // The wizard's button names run one below the members, so a lookup by object name finds a
    // different button than in the editor.
    l.Command13 = S("Command12", 60, 1320, 1815, 315);
    l.Command12 = S("Command11", 60, 1650, 1815, 315);
    l.entryFromLabel = S("lblEntryFrom", 60, 1680, 300, 255);
    l.Text11 = S("Text11", 360, 1680, 495, 285);
    l.entryToLabel = S("lblEntryTo", 870, 1680, 330, 255);
    l.Text12 = S("Text12", 1200, 1680, 495, 285);
    l.Command14 = S("Command13", 1680, 1725, 195, 195);
    l.startsWithFirstRange = true;
    return l;
}

}  // namespace

const GradingEditorLayout& EditorGradingLayout()
{
    // Initialised once, even with several threads, and alive until the program ends, so callers
    // may keep the reference.
    static const GradingEditorLayout layout = MakeEditorLayout();
    return layout;
}

const GradingEditorLayout& WizardGradingLayout()
{
    static const GradingEditorLayout layout = MakeWizardLayout();
    return layout;
}

}  // namespace editor
