#include "editor/frmMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "editor/ButtonFace.h"
#include "editor/QuestionPage.h"
#include "editor/QuestionPageLayout.h"
#include "editor/frmFiles.h"
#include "forms/Colors.h"
#include "forms/Label.h"
#include "forms/Twips.h"
#include "teststore/Numbers.h"
#include "teststore/TestFolder.h"

namespace editor {

namespace {

template <typename W>
W* Named(W* w, const char* name, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    forms::Place(w, left, top, width, height);
    return w;
}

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

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zorvin: Редактор"));
    // Fixed single border: the outer size is kept fixed.
    setFixedSize(forms::Px(8490), forms::Px(6735));
    forms::SetOuterSize(this, 8490, 6735);

    BuildShell();
    BuildBackgroundPage();
    BuildSettingsPage();
    txtNow = Frame3->txtNow;
}

frmMain::~frmMain() = default;

void frmMain::BuildShell()
{
    Command9 = Named(new QPushButton(QStringLiteral("Выбор фона"), this), "Command9", 60, 60, 2355, 315);
    Command10 = Named(new QPushButton(QStringLiteral("Общие настройки"), this), "Command10", 3060, 60, 2355, 315);
    Command11 = Named(new QPushButton(QStringLiteral("Вопросы"), this), "Command11", 6060, 60, 2355, 315);
    for (QPushButton* b : {Command9, Command10, Command11})
        MakeBold(b);
    SetPageButtons(Command11);

    Frame1 = Named(new QGroupBox(QStringLiteral("Выбор заднего фона."), this), "Frame1", 0, 420, 8475, 5775);
    Frame2 = Named(new QGroupBox(QStringLiteral("Настройки."), this), "Frame2", 0, 420, 8475, 5775);
    Frame3 = new QuestionPage(EditorQuestionLayout(), &questions, this, this);
    Frame1->hide();
    Frame2->hide();

    Command1 = Named(new QPushButton(QStringLiteral("Назад"), this), "Command1", 120, 6300, 1695, 315);
    Command7 = Named(new QPushButton(QStringLiteral("Сохранить"), this), "Command7", 6660, 6300, 1695, 315);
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
}

void frmMain::BuildBackgroundPage()
{
    lblPictureCaption = Named(new forms::Label(QStringLiteral("Картинка для заднего фона:"), Frame1),
                              "lblPictureCaption", 60, 180, 2895, 255);
    lblPicture = Named(new forms::Label(QStringLiteral("- Картинка выбрана -"), Frame1), "lblPicture", 120, 480, 8235, 375);
    MakeBold(lblPicture);
    Command8 = Named(new QPushButton(QStringLiteral("Выбрать картинку"), Frame1), "Command8", 120, 900, 8235, 375);
    MakeBold(Command8);
    connect(Command8, &QPushButton::clicked, this, [this] { PickBackground(); });
}

void frmMain::BuildSettingsPage()
{
    const auto centredBox = [this](const QString& text, const char* name, int left, int top, int width, int height) {
        auto* box = Named(new QLineEdit(text, Frame2), name, left, top, width, height);
        box->setAlignment(Qt::AlignCenter);
        return box;
    };
    const auto checkBox = [this](const char* name, int left, int top, int width, int height) {
        auto* box = Named(new QCheckBox(Frame2), name, left, top, width, height);
        box->setLayoutDirection(Qt::RightToLeft);  // the box on the right
        return box;
    };
    txtName = centredBox(QStringLiteral("Тест 1"), "txtName", 3900, 300, 4455, 255);
    txtNQ = centredBox(QStringLiteral("10"), "txtNQ", 7560, 720, 795, 255);
    Combo1 = Named(new QComboBox(Frame2), "Combo1", 7560, 1140, 795, 315);
    Combo1->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    Combo1->setCurrentIndex(-1);
    chkShield = checkBox("chkShield", 7740, 1620, 615, 255);
    chkShield->setChecked(true);
    chkBlock = checkBox("chkBlock", 7740, 2040, 615, 255);
    chkTime = checkBox("chkTime", 7740, 2460, 615, 255);
    txtTime = centredBox(QStringLiteral("180"), "txtTime", 7560, 2880, 795, 255);
    txtTime->setEnabled(false);
    chkFast = checkBox("chkFast", 7560, 3300, 795, 255);
    chkFast->setEnabled(false);
    txtFast = centredBox(QStringLiteral("30"), "txtFast", 2400, 3720, 675, 255);
    txtFast->setEnabled(false);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) { Frame3->EnableVariantRows(index); });
    connect(chkTime, &QCheckBox::toggled, this, [this] { ToggleTimeLimit(); });
    connect(chkFast, &QCheckBox::toggled, this, [this] { ToggleFastBonus(); });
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
    if (applyPages_)
        applyPages_();
    else
        ShowQuestionPage();
}

void frmMain::SaveTest()
{
    if (saveTest_)
        saveTest_();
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
    ShowMenuOnClose();
    QWidget::closeEvent(e);
}

void frmMain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (centred_)
        return;
    centred_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---------------------------------------------------------------- settings reactions

void frmMain::ToggleTimeLimit()
{
    const bool on = chkTime->isChecked();
    txtTime->setEnabled(on);
    chkFast->setEnabled(on);
    txtFast->setEnabled(on && chkFast->isChecked());
}

void frmMain::ToggleFastBonus()
{
    txtFast->setEnabled(chkFast->isChecked());
}

// ---------------------------------------------------------------- a loaded test

void frmMain::ShowLoadedTest()
{
    using teststore::ToNumber;
    Frame3->ShowLoadedQuestion();
    txtNQ->setText(Setting(List8, teststore::QuestionCount));

    // A field that is not a number (a damaged file) leaves its control as it is.
    if (const std::optional<double> variants = ToNumber(Setting(List8, teststore::VariantCount))) {
        for (int n = 2; n <= 6; ++n) {
            if (*variants == n)
                Combo1->setCurrentIndex(n - 2);
        }
    }
    if (const std::optional<double> shield = ToNumber(Setting(List8, teststore::CrashProtection)))
        chkShield->setChecked(*shield == 1);
    if (const std::optional<double> shuffle = ToNumber(Setting(List8, teststore::QuestionShuffle)); shuffle && *shuffle == 1)
        chkBlock->setChecked(true);
    const QString timeLimit = Setting(List8, teststore::TimeLimit);
    if (const std::optional<double> seconds = ToNumber(timeLimit); seconds && *seconds != 0) {
        chkTime->setChecked(true);
        txtTime->setText(timeLimit);
    }
    const QString bonus = Setting(List8, teststore::FastCompletionBonus);
    if (const std::optional<double> seconds = ToNumber(bonus); seconds && *seconds != 0) {
        chkFast->setChecked(true);
        txtFast->setText(bonus);
    }
    Timer2->stop();
}

// ---------------------------------------------------------------- media picker

void frmMain::PickBackground()
{
    frmFiles picker(this, this);
    picker.SetPickerTarget(4);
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
