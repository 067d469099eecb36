/*
 * Holds the geometry, captions and control names of the question page for its two hosts, the
 * editor window and the wizard. Each host's table is filled by its own builder and handed out by
 * an accessor that keeps it in a function-local static, so it is built on the first call and
 * shared after that. Nothing here touches a widget; the numbers are twips, and fields a builder
 * does not set keep the defaults of the struct.
 */
#include "editor/QuestionPageLayout.h"

namespace editor {

namespace {

// Control names are read as Latin-1, so a name must stay within that set; the Cyrillic captions go
// through QStringLiteral instead.
Slot S(const char* name, int left, int top, int width, int height)
{
    return Slot{QString::fromLatin1(name), left, top, width, height};
}

QuestionPageLayout MakeEditorLayout()
{
    QuestionPageLayout l;
    l.page = S("Frame3", 0, 420, 8475, 5775);
    l.pageCaption = QStringLiteral("Введение вопросов.");
    l.Label13 = S("Label13", 120, 240, 1455, 195);
    l.txtBall = S("txtBall", 1500, 240, 495, 285);
    l.Label11 = S("Label11", 3840, 240, 795, 255);
    // Image2 and Image3 share one place because they are two states of the same icon, so moving
    // one means moving the other.
    l.Image2 = S("Image2", 4620, 210, 300, 300);
    l.Image3 = S("Image3", 4620, 210, 300, 300);
    l.Label12 = S("Label12", 6120, 240, 1335, 255);
    l.Label12Caption = QStringLiteral("№ вопроса:");
    l.Command4 = S("Command4", 7440, 240, 195, 255);
    l.txtNow = S("txtNow", 7680, 240, 435, 285);
    l.Command3 = S("Command3", 8160, 240, 195, 255);
    l.txtQ = S("txtQ", 120, 600, 8235, 2055);
    l.Label14 = S("Label14", 120, 2760, 4455, 255);
    l.Combo2 = S("Combo2", 3480, 2760, 4875, 315);
    l.Line1 = S("Line1", 8340, 3180, 60, 3180);
    // Filled by position: left, width, height for label, text, mark and points, then top, step,
    // pointsTop, pointsStep. Row 6 stands at 3240 + 420 * 5 = 5340 and its text box ends at 5685,
    // inside the page height of 5775.
    l.rows = VariantRowLayout{120, 315, 255, 480, 7455, 345, 8040, 255, 315, 7980, 375, 285, 3240, 420, 3240, 420};
    l.Label47 = S("Label47", 120, 3240, 1575, 255);
    l.Label50 = S("Label50", 6360, 3240, 1035, 255);
    l.lstVar = S("lstVar", 120, 3540, 6255, 1260);
    l.lstVarBal = S("lstVarBal", 6360, 3540, 1995, 1260);
    l.txtVar = S("txtVar", 120, 4980, 6315, 285);
    l.txtVarBal = S("txtVarBal", 6360, 4980, 1635, 285);
    // Lies over txtVar and txtVarBal together: 120 + 7875 and 6360 + 1635 both end at 7995.
    l.Command15 = S("Command15", 120, 4980, 7875, 315);
    l.cmdVarDel = S("cmdVarDel", 8040, 4980, 315, 315);
    l.Command17 = S("Command17", 4980, 5340, 1695, 315);
    l.Command16 = S("Command16", 6660, 5340, 1695, 315);
    l.Check1 = S("Check1", 120, 5400, 4815, 255);
    l.framez = S("framez", 4740, 360, 2475, 915);
    l.Command5 = S("Command5", 60, 240, 2355, 315);
    l.Command6 = S("Command6", 60, 540, 2355, 315);
    l.Command2 = S("Command2", 0, 0, 195, 195);
    l.pickerTarget = PickerTarget::EditorQuestionMedia;
    return l;
}

QuestionPageLayout MakeWizardLayout()
{
    QuestionPageLayout l;
    l.page = S("Frame3", 0, 0, 6915, 4395);
    l.pageCaption = QStringLiteral("Шаг 3. Введение вопросов.");
    l.Label13 = S("Label13", 120, 240, 1875, 315);
    l.txtBall = S("txtBall", 2040, 240, 495, 285);
    // Set for the wizard alone; the editor's table leaves the default 0, no limit.
    l.txtBallMaxLength = 3;
    l.Label11 = S("Label11", 3360, 240, 795, 255);
    l.Image2 = S("Image2", 4140, 210, 300, 300);
    l.Image3 = S("Image3", 4140, 210, 300, 300);
    l.Label12 = S("Label12", 5520, 240, 315, 255);
    l.Label12Caption = QStringLiteral("№:");
    l.Command4 = S("Command4", 5880, 240, 195, 315);
    l.txtNow = S("txtNow", 6120, 240, 435, 285);
    l.Command3 = S("Command3", 6600, 240, 195, 315);
    l.txtQ = S("txtQ", 120, 600, 6675, 915);
    l.Label14 = S("Label14", 120, 1560, 3435, 255);
    l.Combo2 = S("Combo2", 3120, 1560, 3675, 315);
    l.Line1 = S("Line1", 6720, 1980, 120, 1980);
    // Unlike the editor's, these points boxes start 60 lower than the rows (2220 against 2160).
    // Both step by 360, so the offset holds down to row 6: 3960 and 4020.
    l.rows = VariantRowLayout{180, 315, 255, 540, 5895, 345, 6540, 255, 315, 6420, 375, 285, 2160, 360, 2220, 360};
    l.Label47 = S("Label47", 120, 2040, 1575, 255);
    l.Label50 = S("Label50", 4800, 2040, 1035, 255);
    l.lstVar = S("lstVar", 120, 2340, 4695, 1260);
    l.lstVarBal = S("lstVarBal", 4800, 2340, 1995, 1260);
    l.txtVar = S("txtVar", 120, 3660, 4635, 285);
    l.txtVarBal = S("txtVarBal", 4800, 3660, 1635, 285);
    // From here the wizard's objectNames part from the member names: "Command15" is the name of
    // member Command16, and "Command16" that of Command17. A lookup by objectName therefore finds
    // a different button in each host.
    l.Command15 = S("Command14", 120, 3660, 6315, 315);
    l.cmdVarDel = S("cmdVarDel", 6480, 3660, 315, 315);
    l.Command17 = S("Command16", 3420, 4020, 1695, 315);
    l.Command16 = S("Command15", 5100, 4020, 1695, 315);
    l.Check1 = S("Check1", 120, 4020, 3255, 255);
    // The wizard's page is narrower; the frame keeps the editor's offset from the icon.
    l.framez = S("framez", 4260, 360, 2475, 915);
    l.Command5 = S("Command5", 60, 240, 2355, 315);
    l.Command6 = S("Command6", 60, 540, 2355, 315);
    l.Command2 = S("Command9", 0, 0, 195, 195);
    l.pickerTarget = PickerTarget::WizardQuestionMedia;
    return l;
}

}  // namespace

const QuestionPageLayout& EditorQuestionLayout()
{
    static const QuestionPageLayout layout = MakeEditorLayout();
    return layout;
}

const QuestionPageLayout& WizardQuestionLayout()
{
    static const QuestionPageLayout layout = MakeWizardLayout();
    return layout;
}

}  // namespace editor
