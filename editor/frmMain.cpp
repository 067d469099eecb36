/*
 * Edits an existing test on three pages, background, settings and questions, with one shown at a
 * time. LoadTest reads the folder into List8, questions and lstTst and sets the kind with its
 * bands or conclusions; ShowLoadedTest, run by Timer2, then fills the remaining controls. Going
 * back to the questions runs ApplyPages, which checks the bands and the question count and gathers
 * the other two pages into those tables. SaveTest stores the question on screen and writes the
 * tables to a folder. Closing the window asks for the start menu.
 */
#include "editor/frmMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "base/Numbers.h"
#include "editor/ButtonFace.h"
#include "editor/FrameLook.h"
#include "editor/GradingEditor.h"
#include "editor/QuestionPage.h"
#include "editor/QuestionPageLayout.h"
#include "editor/SettingsPage.h"
#include "editor/TestSaving.h"
#include "editor/frmFiles.h"
#include "forms/Colors.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Program.h"
#include "forms/ScreenPlace.h"
#include "forms/SupportAddresses.h"
#include "forms/Twips.h"
#include "teststore/GradingLines.h"
#include "teststore/TestFolder.h"

namespace editor {

namespace {

void MakeBold(QWidget* w)
{
    QFont font = w->font();
    font.setBold(true);
    w->setFont(font);
}

QString Setting(const QStringList& list8, teststore::SettingsField field)
{
    return teststore::Item(list8, field);
}

}  // namespace

frmMain::frmMain(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(programFolder)
{
    forms::CentreWhenShown(this);
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zorvin: Редактор"));
    // Fixed single border. The size is the client area's: the pages and the buttons along
    // the bottom fill it up to 120 twips from its lower edge, so no title bar fits in it.
    setFixedSize(forms::Px(8490), forms::Px(6735));

    // Order matters: the background page is built inside Frame1 and ties the grading editor to
    // Frame2's CheckNAns, and txtNow comes from Frame3, so the shell has to make all three frames
    // first.
    BuildShell();
    BuildBackgroundPage();
    txtNow = Frame3->txtNow;
}

frmMain::~frmMain() = default;

void frmMain::BuildShell()
{
    Command9 = forms::Named(new QPushButton(QStringLiteral("Выбор фона"), this), "Command9", 60, 60, 2355, 315);
    Command10 =
        forms::Named(new QPushButton(QStringLiteral("Общие настройки"), this), "Command10", 3060, 60, 2355, 315);
    Command11 = forms::Named(new QPushButton(QStringLiteral("Вопросы"), this), "Command11", 6060, 60, 2355, 315);
    for (QPushButton* b : {Command9, Command10, Command11})
        MakeBold(b);
    SetPageButtons(Command11);

    Frame1 = forms::Named(new QGroupBox(QStringLiteral("Выбор заднего фона."), this), "Frame1", 0, 420, 8475, 5775);
    SetFrameLook(Frame1);
    Frame2 = new SettingsPage(EditorSettingsLayout(), this);
    // The page gets the address of questions, so it and this window work on one table; LoadTest
    // assigns into that same member and the pointer stays good.
    Frame3 = new QuestionPage(EditorQuestionLayout(), &questions, this, this);
    Frame1->hide();
    Frame2->hide();

    Command1 = forms::Named(new QPushButton(QStringLiteral("Назад"), this), "Command1", 120, 6300, 1695, 315);
    Command7 = forms::Named(new QPushButton(QStringLiteral("Сохранить"), this), "Command7", 6660, 6300, 1695, 315);
    MakeBold(Command1);
    MakeBold(Command7);
    SetButtonBackColor(Command7, ButtonFace);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(50);
    Timer2->setSingleShot(true);

    connect(Command9, &QPushButton::clicked, this, [this] { ShowBackgroundPage(); });
    connect(Command10, &QPushButton::clicked, this, [this] { ShowSettingsPage(); });
    connect(Command11, &QPushButton::clicked, this, [this] { ApplyPages(); });
    connect(Command1, &QPushButton::clicked, this, [this] { LeaveWithoutSaving(); });
    connect(Command7, &QPushButton::clicked, this, [this] { SaveTest(); });
    connect(Timer2, &QTimer::timeout, this, [this] { ShowLoadedTest(); });
    // A change of the combo made from code fires this too, so the variant rows follow the loaded
    // count without an extra call.
    connect(Frame2->Combo1, &QComboBox::currentIndexChanged, this,
            [this](int index) { Frame3->EnableVariantRows(index); });
}

void frmMain::BuildBackgroundPage()
{
    lblPictureCaption = forms::Named(new forms::Label(QStringLiteral("Картинка для заднего фона:"), Frame1),
                                     "lblPictureCaption", 60, 180, 2895, 255);
    lblPicture = forms::Named(new forms::Label(BackgroundNotPicked, Frame1), "lblPicture", 120, 480, 8235, 375);
    MakeBold(lblPicture);
    Command8 =
        forms::Named(new QPushButton(QStringLiteral("Выбрать картинку"), Frame1), "Command8", 120, 900, 8235, 375);
    MakeBold(Command8);
    connect(Command8, &QPushButton::clicked, this, [this] { PickBackground(); });

    grading = new GradingEditor(EditorGradingLayout(), Frame1, this);
    grading->SetReportBox(Frame2->CheckNAns);
    Combo3 = grading->Combo3;
}

void frmMain::SetPageButtons(QPushButton* active)
{
    for (QPushButton* b : {Command9, Command10, Command11})
        SetButtonBackColor(b, b == active ? forms::LightGrey : ButtonFace);
}

// ---------------------------------------------------------------- pages

void frmMain::HideEditorAtStart()
{
    emit showMenuRequested();
    hide();
}

void frmMain::ShowBackgroundPage()
{
    Frame1->show();
    Frame2->hide();
    Frame3->hide();
    SetPageButtons(Command9);
    // Saving is off here and on the settings page: SaveTest writes List8 and lstTst as they stand,
    // and edits on these pages enter them only through ApplyPages, which is also the way back to
    // the questions.
    Command7->setEnabled(false);
}

void frmMain::ShowSettingsPage()
{
    Frame2->show();
    Frame1->hide();
    Frame3->hide();
    SetPageButtons(Command10);
    Command7->setEnabled(false);
}

void frmMain::ShowQuestionPage()
{
    Frame3->show();
    Frame1->hide();
    Frame2->hide();
    SetPageButtons(Command11);
    Command7->setEnabled(true);
}

void frmMain::ApplyPages()
{
    if (!grading->ReportBandCheck())
        return;

    // Settings are gathered only when coming from another page. With the questions already on
    // screen, a press of Command11 just checks the bands and rebuilds lstTst.
    if (Frame3->isHidden()) {
        // A count that cannot size the table is refused before anything changes.
        const std::optional<int> rows = Frame2->CheckedQuestionRows();
        if (!rows)
            return;

        ShowQuestionPage();
        List8 = Frame2->SettingsList();
        const int n = *rows;
        questions.Resize(n);  // new rows get the new-question defaults; trimming keeps 1..n whole
        // The question on screen may have been trimmed away: the last remaining one is
        // shown instead, so every handler finds a row.
        if (const std::optional<int> now = Frame3->NowNumber(); now && *now > n) {
            // Numbers start at 1 and rows at 0: with question 12 on screen and the count cut to
            // 10, txtNow becomes 10 and row 9 is shown.
            txtNow->setText(QString::number(n));
            Frame3->ShowQuestion(n - 1);
        }
    }

    lstTst = grading->GradingList();
}

void frmMain::LeaveWithoutSaving()
{
    // The unload shows the menu; nothing is written.
    close();
}

void frmMain::ShowMenuOnClose()
{
    emit showMenuRequested();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // Reached from Command1, after a save and from the title bar alike. The signal goes out while
    // the window still exists, since WA_DeleteOnClose deletes it after an accepted close.
    ShowMenuOnClose();
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- loading

bool frmMain::FailLoad()
{
    forms::MsgBox(forms::LoadErrorMessage());
    forms::Program::End();
    return false;
}

bool frmMain::LoadTest(const QString& folderPath)
{
    // Everything is read into a local first: the window's own tables change only after the read
    // and the kind have passed.
    teststore::TestData test;
    if (teststore::ReadTestFolder(folderPath, test) != teststore::ReadStatus::Ok)
        return FailLoad();
    // The kind is the index of the kind list: anything else cannot be shown.
    const QString kind = teststore::Item(test.lstTst, 0);
    const std::optional<double> kindNumber = base::ToNumber(kind);
    const int kindIndex = kindNumber ? base::ToInt16(*kindNumber) : -1;
    if (kindIndex != 0 && kindIndex != 1)
        return FailLoad();

    // kind is a QString of its own, so it stays usable after the lists of test are moved from.
    List8 = std::move(test.List8);
    questions = std::move(test.table);
    lstTst = std::move(test.lstTst);
    // The last part of the path, which SaveTest compares with the name then entered. With a
    // trailing slash fileName() would be empty.
    loadedName_ = QFileInfo(folderPath).fileName();

    Combo3->setCurrentIndex(kindIndex);
    if (kind == teststore::KnowledgeKind) {
        const teststore::KnowledgeSplit bands = teststore::SplitKnowledgeLines(lstTst);
        grading->SetBandBounds(bands.from, bands.to);
    } else if (kind == teststore::PsychologicalKind) {
        const teststore::ConclusionSplit ranges = teststore::SplitConclusionLines(lstTst);
        // A damaged line can give more bounds than conclusions: the rows stay aligned.
        const qsizetype rows = std::max(ranges.from.size(), ranges.conclusions.size());
        // With 3 lower bounds and 2 conclusions this adds 3 rows, the last one asking Item for a
        // conclusion past the end of its list.
        for (qsizetype r = 0; r < rows; ++r)
            grading->AppendConclusionRange(teststore::Item(ranges.from, r), teststore::Item(ranges.to, r),
                                           teststore::Item(ranges.conclusions, r));
    }
    // Both boxes are only ticked here, never cleared: a value other than 1 leaves them as they
    // are.
    if (Setting(List8, teststore::PlainLook) == u"1")
        Frame2->CheckOf->setChecked(true);
    if (Setting(List8, teststore::WrongAnswerReport) == u"1")
        Frame2->CheckNAns->setChecked(true);
    return true;
}

void frmMain::ShowLoadedTest()
{
    using base::ToNumber;
    Frame3->ShowLoadedQuestion();
    Frame2->txtNQ->setText(Setting(List8, teststore::QuestionCount));

    // A field that is not a number (a damaged file) leaves its control as it is.
    if (const std::optional<double> variants = ToNumber(Setting(List8, teststore::VariantCount))) {
        // Index 0 means 2 variants, so 4 selects index 2. The comparison is exact: 7 or 2.5
        // matches no n and the combo keeps its choice.
        for (int n = 2; n <= 6; ++n) {
            if (*variants == n)
                Frame2->Combo1->setCurrentIndex(n - 2);
        }
    }
    // Unlike chkBlock below, this box is set both ways: a number other than 1 clears it.
    if (const std::optional<double> shield = ToNumber(Setting(List8, teststore::CrashProtection)))
        Frame2->chkShield->setChecked(*shield == 1);
    if (const std::optional<double> shuffle = ToNumber(Setting(List8, teststore::QuestionShuffle));
        shuffle && *shuffle == 1)
        Frame2->chkBlock->setChecked(true);
    const QString timeLimit = Setting(List8, teststore::TimeLimit);
    // 0 means no limit and leaves the box alone. The text field gets the stored text itself, not
    // the number converted back.
    if (const std::optional<double> seconds = ToNumber(timeLimit); seconds && *seconds != 0) {
        Frame2->chkTime->setChecked(true);
        Frame2->txtTime->setText(timeLimit);
    }
    const QString bonus = Setting(List8, teststore::FastCompletionBonus);
    if (const std::optional<double> seconds = ToNumber(bonus); seconds && *seconds != 0) {
        Frame2->chkFast->setChecked(true);
        Frame2->txtFast->setText(bonus);
    }
    // Timer2 has already stopped if it made this call; after a direct call, the stop keeps a
    // pending timeout from filling the controls again over newer edits.
    Timer2->stop();
}

// ---------------------------------------------------------------- saving

void frmMain::SaveTest()
{
    const QString name = Frame2->txtName->text();
    const std::optional<QString> folder = ChooseSaveFolder(programFolder_, name, loadedName_);
    if (!folder)
        return;
    // Has to run before TestData copies questions below, or edits to the question on screen would
    // be missing from what is written.
    Frame3->StoreQuestion(Frame3->CurrentRow(), StoreMode::Save);
    // The caption doubles as a marker: while it still reads BackgroundNotPicked, an empty path is
    // passed on.
    const QString background = lblPicture->text() != BackgroundNotPicked ? lblPicture->text() : QString();
    // Only what the author picked now is copied from the path data.tzv holds; the other
    // copies are the loaded folder's own.
    teststore::AttachmentSources sources;
    sources.picked = Frame3->PickedMediaRows();
    sources.loadedFolder = loadedName_;
    // Without its data files the test on screen is the only whole copy: it stays.
    if (!WriteAndReport(*folder, teststore::TestData{List8, questions, lstTst}, background, sources, EditedTestTexts()))
        return;
    if (name != loadedName_)
        emit savedUnderNewName(name);
    close();
}

// ---------------------------------------------------------------- media picker

void frmMain::PickBackground()
{
    frmFiles picker(this, this);
    // The target has to be set before exec(): on delivery the picker reads it to decide where the
    // path goes, here the label from PickerBackgroundLabel.
    picker.SetPickerTarget(PickerTarget::EditorBackground);
    picker.exec();
}

QuestionPage* frmMain::PickerQuestionPage()
{
    return Frame3;
}

QLabel* frmMain::PickerBackgroundLabel()
{
    return lblPicture;
}

}  // namespace editor
