#include "editor/frmConstr.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "editor/ButtonFace.h"
#include "editor/ForbiddenCharacters.h"
#include "editor/FrameLook.h"
#include "editor/GradingEditor.h"
#include "editor/QuestionPage.h"
#include "editor/QuestionPageLayout.h"
#include "editor/SettingsPage.h"
#include "editor/SettingsPageLayout.h"
#include "editor/TestSaving.h"
#include "editor/frmFiles.h"
#include "forms/FocusHooks.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/ScreenPlace.h"
#include "forms/Twips.h"
#include "teststore/TestFolder.h"
#include "teststore/TestName.h"

namespace editor {

namespace {

// The bar below the step frames.
constexpr int BarTop = 4500;
constexpr int BarHeight = 255;

}  // namespace

frmConstr::frmConstr(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(programFolder)
{
    forms::CentreWhenShown(this);
    setObjectName(QStringLiteral("frmConstr"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zorvin: Конструктор"));
    // Fixed single border; the size is the client area's.
    setFixedSize(forms::Px(6930), forms::Px(4815));

    BuildSettingsStep();
    BuildQuestionStep();
    BuildBackgroundStep();
    BuildBar();

    // The wizard's load.
    InitWizard();
}

frmConstr::~frmConstr() = default;

void frmConstr::BuildBackgroundStep()
{
    Frame1 = forms::Named(new QGroupBox(QStringLiteral("Шаг 1. Выбор заднего фона и типа теста"), this), "Frame1", 0, 0,
                          6915, 4395);
    SetFrameLook(Frame1);
    Label22 = forms::Named(new forms::Label(QStringLiteral("Картинка для заднего фона:"), Frame1), "Label22", 60, 180,
                           2895, 255);
    lblPicture = forms::Named(new forms::Label(BackgroundNotChosen, Frame1), "lblPicture", 120, 480, 6735, 615);
    lblPicture->setFont(forms::Font(forms::SansSerif, 8.25, true));
    // A long path wraps inside the label's three lines.
    lblPicture->setWordWrap(true);
    Command10 =
        forms::Named(new QPushButton(QStringLiteral("Выбрать картинку"), Frame1), "Command10", 60, 1080, 6795, 315);
    Command10->setFont(forms::Font(forms::SansSerif, 9.75, true));
    connect(Command10, &QPushButton::clicked, this, [this] { PickBackground(); });

    grading = new GradingEditor(WizardGradingLayout(), Frame1, this);
    grading->SetReportBox(Frame2->CheckNAns);
    Combo3 = grading->Combo3;
}

void frmConstr::BuildSettingsStep()
{
    Frame2 = new SettingsPage(WizardSettingsLayout(), this);
    Frame2->hide();
    connect(Frame2->txtName, &QLineEdit::textChanged, this, [this] { CheckTestName(); });
}

void frmConstr::BuildQuestionStep()
{
    Frame3 = new QuestionPage(WizardQuestionLayout(), &questions, this, this);
    Frame3->hide();
    txtNow = Frame3->txtNow;
    connect(Frame2->Combo1, &QComboBox::currentIndexChanged, this,
            [this](int index) { Frame3->EnableVariantRows(index); });
}

void frmConstr::BuildBar()
{
    Command2 = forms::Named(new QPushButton(QStringLiteral("Назад"), this), "Command2", 60, BarTop, 1575, BarHeight);
    Command1 = forms::Named(new QPushButton(QStringLiteral("Дальше"), this), "Command1", 5280, BarTop, 1575, BarHeight);
    SetButtonBackColor(Command1, ButtonFace);
    Command1->setEnabled(false);
    Label21 =
        forms::Named(new forms::Label(QStringLiteral("Сохранить?"), this), "Label21", 4020, BarTop, 1275, BarHeight);
    Label21->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Command7 = forms::Named(new QPushButton(QStringLiteral("Да"), this), "Command7", 5280, BarTop, 795, BarHeight);
    Command8 = forms::Named(new QPushButton(QStringLiteral("Нет"), this), "Command8", 6060, BarTop, 795, BarHeight);
    // "Да" and "Нет" cover "Дальше" while they are shown.
    for (QWidget* w : std::initializer_list<QWidget*>{Label21, Command7, Command8}) {
        w->raise();
        w->hide();
    }

    connect(Command1, &QPushButton::clicked, this, [this] { WizardNext(); });
    connect(Command2, &QPushButton::clicked, this, [this] { WizardBack(); });
    forms::OnGotFocus(Command2, [this] { WarnBeforeBack(); });
    connect(Command7, &QPushButton::clicked, this, [this] { SaveNewTest(); });
    connect(Command8, &QPushButton::clicked, this, [this] { DismissSavePrompt(); });
}

// ---------------------------------------------------------------- steps

int frmConstr::Step() const
{
    if (!Frame3->isHidden())
        return 3;
    if (!Frame2->isHidden())
        return 2;
    return 1;
}

bool frmConstr::SavePromptShown() const
{
    return !Command7->isHidden();
}

void frmConstr::InitWizard()
{
    backWarned = 0;
    Frame3->Combo2->setCurrentIndex(1);  // "Переключатель"
    Combo3->setCurrentIndex(1);          // "Тест на проверку знаний"
    Frame2->Combo1->setCurrentIndex(1);  // three answer variants
}

void frmConstr::WizardNext()
{
    // Each test looks at the frame shown at its moment; since the later tests concern
    // earlier steps, one press moves at most one step forward.
    if (!Frame3->isHidden()) {
        Label21->show();
        Command7->show();
        Command8->show();
    } else if (!Frame2->isHidden()) {
        EnterQuestions();
    } else if (!Frame1->isHidden()) {
        EnterSettings();
    }
}

void frmConstr::EnterSettings()
{
    // The bands are checked for both kinds: they are kept while hidden.
    if (!grading->ReportBandCheck())
        return;
    Frame2->show();
    Frame1->hide();
    lstTst = grading->GradingList();
}

void frmConstr::EnterQuestions()
{
    // A count that cannot size the table leaves the author on this step: step 3 always
    // has a question on screen.
    const std::optional<int> rows = Frame2->CheckedQuestionRows();
    if (!rows)
        return;
    Frame3->show();
    Frame2->hide();

    txtNow->setText(QStringLiteral("1"));
    List8 = Frame2->SettingsList();
    switch (Combo3->currentIndex()) {
        case 0:
            List8 << QStringLiteral("psy");
            break;
        case 1:
            List8 << QStringLiteral("tst");
            break;
        default:
            List8 << QString();
            break;
    }

    // Every question entered before is gone; the page keeps what it shows, which now
    // counts as question 1.
    questions.Clear();
    questions.Resize(*rows);
}

void frmConstr::WizardBack()
{
    if (!Frame1->isHidden()) {
        // Everything entered is discarded; the close shows the menu.
        close();
    } else if (!Frame2->isHidden()) {
        Frame1->show();
        Frame2->hide();
    } else if (!Frame3->isHidden()) {
        Frame2->show();
        Frame3->hide();
        backWarned = 0;
    }
}

void frmConstr::WarnBeforeBack()
{
    if (Frame3->isHidden() || backWarned != 0)
        return;
    forms::MsgBox(QStringLiteral("Все введённые данные будут утеряны, нажмите НАЗАД ещё раз, чтобы продолжить."));
    backWarned = 1;
    // The press that gave "Назад" the focus loses it again and does not click.
    Command1->setFocus();
}

void frmConstr::CheckTestName()
{
    // Besides the seven characters, none that the code page lacks: the recovery file
    // would name another folder and a run of the test could not be resumed. Control
    // characters are refused when the test is saved.
    RemoveRefusedCharacters(
        Frame2->txtName, [](QChar c) { return TestNameForbidden.contains(c) || !teststore::IsCodePageCharacter(c); });
}

void frmConstr::DismissSavePrompt()
{
    Label21->hide();
    Command7->hide();
    Command8->hide();
}

// ---------------------------------------------------------------- saving

void frmConstr::SaveNewTest()
{
    const std::optional<QString> folder = ChooseSaveFolder(programFolder_, Frame2->txtName->text(), QString());
    if (!folder)
        return;
    Frame3->StoreQuestion(Frame3->CurrentRow(), StoreMode::Save);
    // "Дальше" was enabled only by a picked background: there always is one to copy.
    // Every attachment of a new test was picked in the wizard.
    teststore::AttachmentSources sources;
    sources.picked = Frame3->PickedMediaRows();
    if (!WriteAndReport(*folder, teststore::TestData{List8, questions, lstTst}, lblPicture->text(), sources,
                        NewTestTexts()))
        return;  // without its data files the wizard holds the only copy
    emit testCreated();
    close();
}

// ---------------------------------------------------------------- closing

void frmConstr::ShowMenuOnClose()
{
    emit showMenuRequested();
}

void frmConstr::closeEvent(QCloseEvent* e)
{
    ShowMenuOnClose();
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- media picker

void frmConstr::PickBackground()
{
    frmFiles picker(this, this);
    picker.SetPickerTarget(PickerTarget::WizardBackground);
    picker.exec();
}

QuestionPage* frmConstr::PickerQuestionPage()
{
    return Frame3;
}

QLabel* frmConstr::PickerBackgroundLabel()
{
    return lblPicture;
}

QWidget* frmConstr::PickerNextButton()
{
    return Command1;
}

}  // namespace editor
