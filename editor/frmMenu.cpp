/*
 * Builds the start menu in one window and reveals its chooser and side panel by changing the
 * window's outer size, since the controls keep fixed places. The name picked in Combo1 leads
 * through TestFolderPath to an editor window that is created on demand and reused until it goes
 * away. The editor and the wizard report back by signals, which show the menu or refill the list.
 * Command2's Tag holds "1" when a fill found no tests, and ToggleMenuPanel reads it before
 * enabling that button.
 */
#include "editor/frmMenu.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "base/Numbers.h"
#include "editor/SettingsPage.h"
#include "editor/core/TestFolderDeletion.h"
#include "editor/frmAbout.h"
#include "editor/frmConstr.h"
#include "editor/frmMain.h"
#include "forms/AfterFirstPaint.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/MsgBox.h"
#include "forms/Program.h"
#include "forms/ScreenPlace.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "journal/frmLog.h"
#include "teststore/QuestionTable.h"
#include "teststore/TestList.h"
#include "teststore/TestName.h"

namespace editor {

namespace {

// Outer sizes of the menu, in twips.
constexpr int ExpandedHeight = 2680;
// The design height is 690, so 435 twips are left for the title bar and frame.
constexpr int CollapsedHeight = 1125;
constexpr int EmptiedHeight = 1035;  // after the last test was deleted
// Less the 75 twips by which PanelClosedWidth exceeds the design width of 4140, this leaves 5595,
// enough for the panel buttons, which end at 4140 + 1395 = 5535.
constexpr int PanelOpenWidth = 5670;
constexpr int PanelClosedWidth = 4215;

}  // namespace

frmMenu::frmMenu(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(programFolder)
{
    forms::CentreWhenShown(this);
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Zorvin v1.6 Редактор"));
    // Only the top band lies inside the design size; the chooser and the panel are
    // uncovered by growing the window.
    setFixedSize(forms::Px(4140), forms::Px(690));

    Command3 =
        forms::Named(new QPushButton(QStringLiteral("СОЗДАНИЕ НОВОГО ТЕСТА"), this), "Command3", 60, 60, 2775, 255);
    Command2 =
        forms::Named(new QPushButton(QStringLiteral("РЕДАКТИРОВАНИЕ СТАРОГО"), this), "Command2", 60, 360, 2775, 255);
    // Must precede RefreshTestList below, which changes the Tag to "1" only when the list is
    // empty.
    forms::SetTag(Command2, QStringLiteral("0"));
    Command1 = forms::Named(new QPushButton(QStringLiteral("ВЫХОД"), this), "Command1", 2880, 60, 975, 555);
    Command1->setFont(forms::Font(forms::SansSerif, 9.75, true));
    Command7 = forms::Named(new QPushButton(QStringLiteral(">"), this), "Command7", 3900, 60, 195, 555);
    // The panel buttons start at x = 4140, exactly the design width, so they stay out of sight
    // until the window is widened.
    Command8 = forms::Named(new QPushButton(QStringLiteral("Журнал"), this), "Command8", 4140, 60, 1395, 255);
    Command9 = forms::Named(new QPushButton(QStringLiteral("О программе"), this), "Command9", 4140, 360, 1395, 255);
    Line1 = new forms::Line(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->SetLine(4140, 720, 0, 720);
    Label1 =
        forms::Named(new forms::Label(QStringLiteral("Выберите нужный тест:"), this), "Label1", 60, 840, 2655, 255);
    Label1->setFont(forms::Font(forms::SansSerif, 9.75));
    Combo1 = forms::Named(new QComboBox(this), "Combo1", 0, 1080, 4155, 315);
    Combo1->setEditable(false);
    Command5 = forms::Named(new QPushButton(QStringLiteral("OK"), this), "Command5", 60, 1440, 4035, 255);
    Command6 =
        forms::Named(new QPushButton(QStringLiteral("Удалить выбраный тест"), this), "Command6", 60, 1680, 4035, 255);
    Command4 = forms::Named(new QPushButton(QStringLiteral("Отмена"), this), "Command4", 60, 1920, 4035, 255);

    connect(Command3, &QPushButton::clicked, this, [this] { OpenWizard(); });
    connect(Command2, &QPushButton::clicked, this, [this] { ExpandMenu(); });
    connect(Command1, &QPushButton::clicked, this, [this] { ExitEditor(); });
    connect(Command7, &QPushButton::clicked, this, [this] { ToggleMenuPanel(); });
    connect(Command8, &QPushButton::clicked, this, [this] { OpenJournal(); });
    connect(Command9, &QPushButton::clicked, this, [this] { OpenAbout(); });
    connect(Command5, &QPushButton::clicked, this, [this] { OpenTest(); });
    connect(Command6, &QPushButton::clicked, this, [this] { DeleteTest(); });
    connect(Command4, &QPushButton::clicked, this, [this] { CollapseMenu(); });

    // The menu's load.
    RefreshTestList();
}

// Both windows are created without a parent, so nothing in Qt's ownership tree deletes them. A
// QPointer whose window is already gone yields null, and deleting null does nothing.
frmMenu::~frmMenu()
{
    delete editor_.data();
    delete wizard_.data();
}

frmMain* frmMenu::EditorWindow()
{
    // The QPointer turns null when the window deletes itself on closing, so the next call builds a
    // new one and must connect its signals again.
    if (!editor_) {
        editor_ = new frmMain(programFolder_);
        connect(editor_, &frmMain::showMenuRequested, this, [this] { ShowMenu(); });
        connect(editor_, &frmMain::savedUnderNewName, this, [this](const QString& name) { ListRenamedTest(name); });
    }
    return editor_;
}

frmConstr* frmMenu::Wizard() const
{
    return wizard_;
}

void frmMenu::ShowMenuAtStart()
{
    ShowMenu();
    forms::AfterFirstPaint(this, [this] { EditorWindow()->HideEditorAtStart(); });
}

void frmMenu::ShowMenu()
{
    show();
    // show() alone does not bring an already visible window to the front.
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- geometry

int frmMenu::OuterWidthTw() const
{
    // A size once set wins over the measured frame, because whole pixels cannot hold every twip
    // value: at 15 twips per pixel, 2680 would read back as 2670 or 2685.
    return widthTw_ ? *widthTw_ : forms::Tw(frameGeometry().width());
}

int frmMenu::OuterHeightTw() const
{
    return heightTw_ ? *heightTw_ : forms::Tw(frameGeometry().height());
}

void frmMenu::SetOuterHeight(int twips)
{
    // The other dimension is pinned first, so changing the height never lets the width drift
    // through rounding.
    widthTw_ = OuterWidthTw();
    heightTw_ = twips;
    forms::SetOuterSize(this, *widthTw_, *heightTw_);
}

void frmMenu::SetOuterWidth(int twips)
{
    heightTw_ = OuterHeightTw();
    widthTw_ = twips;
    forms::SetOuterSize(this, *widthTw_, *heightTw_);
}

void frmMenu::closeEvent(QCloseEvent* e)
{
    // The menu lives until "ВЫХОД": closing it from its title bar does nothing.
    e->ignore();
}

// ---------------------------------------------------------------- the test list

void frmMenu::FillTestList()
{
    // addItems appends, so the old names must go first. Clearing also drops the selection, which
    // is why the callers select again.
    Combo1->clear();
    Combo1->addItems(teststore::TestList(programFolder_));
}

void frmMenu::RefreshTestList()
{
    FillTestList();
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
        return;
    }
    // The Tag records the empty list beyond the disabled state, which ToggleMenuPanel also uses
    // for its own purpose.
    forms::SetTag(Command2, QStringLiteral("1"));
    Command2->setEnabled(false);
}

void frmMenu::RefreshAfterNewTest()
{
    Command2->setEnabled(true);
    // Enabling alone would not last: with the Tag still "1", the next closing of the panel would
    // disable the button again.
    forms::SetTag(Command2, QStringLiteral("0"));
    FillTestList();
    Combo1->setCurrentIndex(0);
    ShowMenu();
}

void frmMenu::ListRenamedTest(const QString& name)
{
    // The saved test lies in a folder the list did not know yet.
    FillTestList();
    // findText gives -1 for a name that is not listed; max(0, -1) then selects the first test.
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive)));
}

// ---------------------------------------------------------------- states

void frmMenu::ExpandMenu()
{
    SetOuterHeight(ExpandedHeight);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    // With Command7 off the panel cannot open over the chooser; ToggleMenuPanel in turn disables
    // Command2, so the two states exclude each other.
    Command7->setEnabled(false);
}

void frmMenu::CollapseMenu()
{
    SetOuterHeight(CollapsedHeight);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Command7->setEnabled(true);
}

void frmMenu::ToggleMenuPanel()
{
    // The button's caption is the panel's only state: ">" means closed, so changing the caption
    // text means changing this test too.
    if (Command7->text() == u">") {
        SetOuterWidth(PanelOpenWidth);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        Command7->setText(QStringLiteral("<"));
        return;
    }
    SetOuterWidth(PanelClosedWidth);
    // Tag "0" enables the button again; Tag "1" keeps it off because there is no test to edit.
    Command2->setEnabled(base::NumberOr0(forms::Tag(Command2)) == 0);
    Command3->setEnabled(true);
    Command7->setText(QStringLiteral(">"));
}

// ---------------------------------------------------------------- tests

void frmMenu::OpenTest()
{
    // Nothing is chosen only when there is nothing to open.
    if (Combo1->currentIndex() < 0)
        return;
    // The folder is the one the chosen name names, whatever the list was filled from.
    const QString name = Combo1->currentText();
    // Collapsing before hiding means the menu is already small when the editor's signal shows it
    // again.
    CollapseMenu();
    frmMain* window = EditorWindow();
    window->show();
    if (!window->LoadTest(teststore::TestFolderPath(programFolder_, name)))
        return;  // the program has ended
    // The timer fires only from the event loop, so the name and test kind set below are in place
    // before ShowLoadedTest runs.
    window->Timer2->start();
    window->Frame2->txtName->setText(name);
    // Item 0 is the test kind as text and serves directly as the combo index: "2" selects index 2.
    window->Combo3->setCurrentIndex(base::ToInt16(base::NumberOr0(teststore::Item(window->lstTst, 0))));
    hide();
}

void frmMenu::DeleteTest()
{
    if (Combo1->currentIndex() < 0) {
        forms::MsgBox(QStringLiteral("Нет доступных тестов."));
        return;
    }
    const QString name = Combo1->currentText();
    if (forms::MsgBox(QStringLiteral("Вы уверены, что хотите удалить ") + name + u'?', forms::YesNo, name) !=
        forms::Yes)
        return;
    // A listed name is one folder of the program folder; nothing else is touched.
    if (teststore::IsPlainFolderName(name))
        DeleteTestFolder(programFolder_, name);

    // Filled from the folders again rather than by removing one item, so a test whose folder was
    // not deleted stays listed.
    FillTestList();
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
        return;
    }
    // ExpandMenu disabled these buttons and CollapseMenu does not run here, so Command3 and
    // Command7 are enabled by hand while Command2 stays off.
    SetOuterHeight(EmptiedHeight);
    Command3->setEnabled(true);
    Command7->setEnabled(true);
    forms::SetTag(Command2, QStringLiteral("1"));
    Command2->setEnabled(false);
}

// ---------------------------------------------------------------- other windows

void frmMenu::OpenWizard()
{
    // A new test starts from nothing: a fresh wizard every time.
    delete wizard_.data();
    // The wizard has no parent; this class deletes it, here before the next one or in the
    // destructor.
    wizard_ = new frmConstr(programFolder_);
    connect(wizard_, &frmConstr::showMenuRequested, this, [this] { ShowMenu(); });
    connect(wizard_, &frmConstr::testCreated, this, [this] { RefreshAfterNewTest(); });
    wizard_->show();
    hide();
}

void frmMenu::OpenJournal()
{
    // exec() returns only when the journal is closed, so a local object lives long enough.
    journal::frmLog log(programFolder_, this);
    log.exec();
}

void frmMenu::OpenAbout()
{
    frmAbout about(this);
    about.exec();
}

void frmMenu::ExitEditor()
{
    // closeEvent refuses to close the menu and main turns off quitting with the last window, so
    // the exit has to be explicit.
    forms::Program::End();
}

}  // namespace editor
