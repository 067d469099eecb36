/*
 * Drives the new-test wizard as an author would, with clicks, keystrokes and pastes, and checks
 * the widgets, the message boxes and the files that result. A Session builds a start menu over its
 * own program folder, opens the wizard from it and can walk it forward step by step. Message boxes
 * and the media picker are modal, so their answers are queued or registered before the click that
 * raises them. Saving ends in a test folder, which is then read back by the store, and in one case
 * by the editor window and the runner's loader too.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>

#include "editor/ButtonFace.h"
#include "editor/ForbiddenCharacters.h"
#include "editor/GradingEditor.h"
#include "editor/MultiLineText.h"
#include "editor/QuestionPage.h"
#include "editor/SettingsPage.h"
#include "editor/frmConstr.h"
#include "editor/frmFiles.h"
#include "editor/frmMain.h"
#include "editor/frmMenu.h"
#include "forms/DirList.h"
#include "forms/FileList.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "run/core/RunState.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/EndRecorder.h"
#include "tests/support/ListItems.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TypeText.h"
#include "teststore/TestFolder.h"

using namespace editor;
using namespace editortest;
using teststore::TestData;
using testsupport::Items;
using testsupport::ProgramFolder;

namespace {

// These texts are compared whole, so a change of wording in the wizard has to be made here as
// well.
const QString Warning = QStringLiteral("Все введённые данные будут утеряны, нажмите НАЗАД ещё раз, чтобы продолжить.");
const QString Created = QStringLiteral("Тест создан и готов к работе.");
const QString BandError =
    QStringLiteral("Ошибка в системе оценивания теста на проверку знаний, проверьте её правильность");
const QString NotNumeric = QStringLiteral("Значение должно быть числовым.");
const QString NotPositive = QStringLiteral("Значение должно быть положительным.");

// Files to pick, outside the program folder (every subfolder there is a test).
struct Media {
    ProgramFolder dir;
    // Preparation problems are recorded here instead of asserted; Session folds the flag into its
    // own `ready`, which the tests verify.
    bool ok = true;

    Media()
    {
        // Both pictures are written from this one image, so the tests tell them apart by path and
        // not by content.
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ok = testsupport::SavePicture(picture, dir.File("back.jpg"), "JPEG") &&
             testsupport::SavePicture(picture, dir.File("other.jpg"), "JPEG") && dir.WriteFile("note.txt", "заметка");
    }
    QString File(const QString& name) const { return dir.File(name); }
};

bool ClickFile(forms::FileList* list, const QString& name)
{
    // The match is on the full name; a file the list does not show makes the helper return false
    // instead of clicking somewhere else.
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // visualItemRect() is in viewport coordinates, so the click has to go to the viewport and not
    // to the list widget itself. The row must be in view, as nothing scrolls to it first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    return true;
}

// Clicks `opener`, and in the media picker that opens chooses the kind, the folder and
// the file, then "Открыть" (or "Отмена"). The target the picker was given is
// returned, -1 when no picker opened or a step failed.
int PickThrough(QWidget* opener, const QString& folder, const QString& name, int kind = 0, bool open = true)
{
    // The handler below writes this through a reference, so it has to run while Click(opener) is
    // still on the stack. An early return in the handler leaves it at -1.
    int target = -1;
    // Registered before the click on the opener, because a modal picker keeps that click from
    // returning until it is closed.
    OnNextPicker([&](QDialog* modal) {
        auto* picker = qobject_cast<frmFiles*>(modal);
        if (!picker || !testsupport::ActivateWindow(picker))
            return;
        // Kind 0 leaves the picker on the entry it opens with; another value is an index into its
        // kind list.
        if (kind != 0 && !ChooseEntry(picker->Combo2, kind))
            return;
        if (!picker->Dir1->SetPath(folder) || !ClickFile(picker->File1, name))
            return;
        // A click on a disabled button does nothing and would leave the picker open, so the button
        // gets up to five seconds to become enabled.
        if (!QTest::qWaitFor([picker] { return picker->Command1->isEnabled(); }, 5000))
            return;
        // Read before the closing click, so a cancelled pick reports its target as well;
        // background() relies on that.
        target = int(picker->PickerTarget());
        Click(open ? picker->Command1 : picker->Command2);
    });
    Click(opener);
    // The offscreen platform does not hand the activation back by itself.
    if (!testsupport::ActivateWindow(opener->window()))
        return -1;
    return target;
}

// Types over everything a box holds, in one change for the first character.
void TypeOver(QLineEdit* box, const QString& text)
{
    // The click comes before selectAll(), since a click places the caret and would drop the
    // selection.
    Click(box);
    box->selectAll();
    testsupport::TypeText(box, text);
}

// Pastes at the caret, as Ctrl+V does.
void Paste(QLineEdit* box, const QString& text)
{
    // The clipboard route delivers the whole text as one change of the box, whereas TypeText makes
    // one change per character. testName() counts messages by that difference.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Lists the prompts in the order they were shown. Comparing the whole list checks number, order
// and wording in one go.
QStringList Prompts(const testsupport::MsgBoxQueue& boxes)
{
    QStringList prompts;
    for (const forms::MsgBoxCall& call : boxes.Shown())
        prompts << call.prompt;
    return prompts;
}

QStringList Entries(const QString& programFolder)
{
    // An empty result shows that a refused or abandoned wizard left nothing behind. Hidden entries
    // are not listed, because the filter does not ask for them.
    return QDir(programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// The start menu of a fresh program folder, and the wizard that its "СОЗДАНИЕ НОВОГО
// ТЕСТА" opened.
struct Session {
    // The two folders are declared before the menu, so they are destroyed after it and the windows
    // never outlive the files they work on.
    ProgramFolder folder;
    Media media;
    std::unique_ptr<frmMenu> menu;
    // Set by Open() alone. Once menu->Wizard() has turned null this pointer is stale, and the
    // tests go on with the menu until Open() is called again.
    frmConstr* w = nullptr;
    bool ready = false;

    // A constructor cannot report a result, so `ready` tells whether the files were written and
    // the wizard came up; `w` may be null when it is false.
    Session() { ready = media.ok && Open(); }

    bool Open()
    {
        // A second call keeps the same menu, which lets closing() check that one menu can open a
        // fresh wizard after the first has gone.
        if (!menu)
            menu = std::make_unique<frmMenu>(folder.Path());
        menu->show();
        if (!testsupport::ActivateWindow(menu.get()))
            return false;
        Click(menu->Command3);
        w = menu->Wizard();
        // The null check on `w` must come first, as the rest of the expression goes through it.
        // Activation is last because keyboard input needs the wizard to be the active window.
        return w && w->isVisible() && menu->isHidden() && testsupport::ActivateWindow(w);
    }

    bool PickBackground(const QString& name = QStringLiteral("back.jpg"))
    {
        // Target 3 is the background and target 1 a question's attachment. Comparing with 3 turns
        // both a failed pick (-1) and a wrongly addressed picker into false.
        return PickThrough(w->Command10, media.dir.Path(), name) == 3;
    }

    // Step 1 with a background picked, then "Дальше" as often as asked.
    bool ForwardTo(int step)
    {
        // The button for the picture sits on the first page, so this works only from step 1.
        if (!PickBackground())
            return false;
        while (w->Step() < step) {
            // Each press has to advance exactly one step: ForwardTo(3) from step 1 presses twice.
            // Without the comparison a refused step would keep the loop running forever.
            const int before = w->Step();
            Click(w->Command1);
            if (w->Step() != before + 1)
                return false;
        }
        return true;
    }
};

}  // namespace

// The new-test wizard: its start state and layout, the step flow with its checks, the
// name check, the save prompt and the save, and a test made here opened by the editor
// window and read by the runner's loader.
class TestWizard : public QObject {
    Q_OBJECT
private slots:
    // QTest runs the private slots as test cases, with a slot named like a test plus `_data`
    // supplying its rows. A helper placed in this section would be run as a test too.
    void newWizard()
    {
        // Declared before the session, here and in the other tests that use both, so the queue
        // exists before the wizard is built and until after it is destroyed.
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready);
        frmConstr* w = s.w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Zorvin: Конструктор"));
        // The expected size is given in twips; Px() turns each measure into pixels.
        QCOMPARE(w->size(), QSize(forms::Px(6930), forms::Px(4815)));
        // The masked value is zero only when both the minimise and the maximise flag are missing.
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w->frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());

        // Step 1, "Дальше" disabled until a background is picked, no save prompt.
        QCOMPARE(w->Step(), 1);
        QVERIFY(w->Frame1->isVisible() && w->Frame2->isHidden() && w->Frame3->isHidden());
        QVERIFY(!w->Command1->isEnabled() && w->Command2->isEnabled());
        QVERIFY(!w->SavePromptShown() && w->Label21->isHidden() && w->Command8->isHidden());
        QCOMPARE(w->lblPicture->text(), QStringLiteral("- Картинка не выбрана -"));
        QCOMPARE(w->backWarned, 0);

        // The knowledge kind with the design bands; one conclusion range 0-15.
        QCOMPARE(w->Combo3->currentIndex(), 1);
        QVERIFY(w->grading->Frame4->isVisible() && w->grading->Frame5->isHidden());
        QStringList bounds;
        // The boxes run in pairs, start then end, from the best band down: Text[1] and Text[2]
        // hold 91 and 100, Text[9] and Text[10] hold 0 and 15. Even numbers are therefore the
        // upper bounds that bandCheck() types into.
        for (int n = 1; n <= 10; ++n)
            bounds << w->grading->Text[n]->text();
        QCOMPARE(bounds, (QStringList{"91", "100", "61", "90", "31", "60", "16", "30", "0", "15"}));
        // A conclusion range is spread over three parallel lists: its start in lstPsy1, its end in
        // lstPsy2 and its text in psyTestAns, all at the same row.
        QCOMPARE(Items(w->grading->lstPsy1), QStringList{"0"});
        QCOMPARE(Items(w->grading->lstPsy2), QStringList{"15"});
        QCOMPARE(w->grading->psyTestAns,
                 QStringList{"Вывод, выдаваемый при набирании баллов от 0 до 15% из всех возможных. Исправьте этот "
                             "текст на нужный вам."});

        // The settings.
        QCOMPARE(w->Frame2->txtName->text(), QStringLiteral("Тест 1"));
        QCOMPARE(w->Frame2->txtNQ->text(), QStringLiteral("10"));
        QCOMPARE(w->Frame2->Combo1->currentText(), QStringLiteral("3"));
        QVERIFY(w->Frame2->chkShield->isChecked() && !w->Frame2->chkBlock->isChecked() &&
                !w->Frame2->chkTime->isChecked());
        QVERIFY(w->Frame2->CheckNAns->isEnabled() && !w->Frame2->CheckNAns->isChecked() &&
                !w->Frame2->CheckOf->isChecked());
        QCOMPARE(w->Frame2->txtTime->text(), QStringLiteral("180"));
        QCOMPARE(w->Frame2->txtFast->text(), QStringLiteral("30"));
        // The bonus for speed depends on the time limit, so its controls are disabled as long as
        // chkTime is off.
        QVERIFY(!w->Frame2->txtTime->isEnabled() && !w->Frame2->chkFast->isEnabled() &&
                !w->Frame2->chkFast->isChecked() && !w->Frame2->txtFast->isEnabled());

        // The question page: "Переключатель", three variant rows, an empty table.
        QuestionPage* page = w->Frame3;
        // Index 1 is the single-choice type with the O buttons. Index 0 uses the C boxes for
        // several right variants, and index 4 takes a typed answer.
        QCOMPARE(page->Combo2->currentIndex(), 1);
        QCOMPARE(page->txtQ->Text(), QStringLiteral("Вопрос 1\r\n"));
        QCOMPARE(w->txtNow->text(), QStringLiteral("1"));
        // Three rows are enabled because Combo1 on the settings page starts at "3".
        for (int i = 0; i < 6; ++i)
            QCOMPARE(page->T[i]->isEnabled(), i < 3);
        // Asked through isHidden(), because the whole page is still hidden on step 1 and
        // isVisible() would be false for each control on it.
        QVERIFY(!page->O[0]->isHidden() && page->C[0]->isHidden() && page->O[0]->isChecked());
        // The table and both saved lists stay empty until the step that fills them is passed:
        // lstTst on leaving step 1, List8 and the questions on entering step 3.
        QCOMPARE(w->questions.RowCount(), 0);
        QVERIFY(w->List8.isEmpty() && w->lstTst.isEmpty());
        QCOMPARE(boxes.Count(), 0);
    }

    // Every control of the wizard stands in its place under the wizard's own name, and
    // no name is taken twice.
    void layout()
    {
        Session s;
        QVERIFY(s.ready);
        // Positions are in twips and relative to the parent. A null caption means that no text is
        // compared, while an empty one is a text that must match.
        struct Place {
            const char* name;
            const char* parent;
            int left, top, width, height;
            const char* caption;
        };
        // The names are object names, and some differ by one from the C++ members used elsewhere.
        // The object Command12, "Удалить вывод", is grading->Command13, and the object Command14,
        // "ДОБАВИТЬ ВАРИАНТ", is page->Command15. The three step frames share one rectangle, since
        // just one of them is shown at a time.
        const Place places[] = {
            {"Frame1", "frmConstr", 0, 0, 6915, 4395, "Шаг 1. Выбор заднего фона и типа теста"},
            {"Frame2", "frmConstr", 0, 0, 6915, 4395, "Шаг 2. Общие настройки."},
            {"Frame3", "frmConstr", 0, 0, 6915, 4395, "Шаг 3. Введение вопросов."},
            {"Command2", "frmConstr", 60, 4500, 1575, 255, "Назад"},
            {"Label21", "frmConstr", 4020, 4500, 1275, 255, "Сохранить?"},
            {"Command7", "frmConstr", 5280, 4500, 795, 255, "Да"},
            {"Command8", "frmConstr", 6060, 4500, 795, 255, "Нет"},
            {"Command1", "frmConstr", 5280, 4500, 1575, 255, "Дальше"},
            {"Label22", "Frame1", 60, 180, 2895, 255, "Картинка для заднего фона:"},
            {"lblPicture", "Frame1", 120, 480, 6735, 615, "- Картинка не выбрана -"},
            {"Command10", "Frame1", 60, 1080, 6795, 315, "Выбрать картинку"},
            {"Label23", "Frame1", 60, 1620, 2235, 255, "Выбор типа теста:"},
            {"Combo3", "Frame1", 120, 1860, 6675, 315, nullptr},
            {"Frame4", "Frame1", 120, 2220, 6675, 2055, "Система оценивания:"},
            {"Frame5", "Frame1", 120, 2220, 6675, 2055, "Выводы теста:"},
            {"Text1", "Frame4", 4740, 240, 555, 285, "91"},
            {"Text4", "Frame4", 5700, 600, 555, 285, "90"},
            {"Text10", "Frame4", 5700, 1680, 555, 285, "15"},
            {"lstPsy1", "Frame5", 420, 240, 555, 1035, nullptr},
            {"lstPsy2", "Frame5", 1320, 240, 555, 1035, nullptr},
            {"txtPsy", "Frame5", 1980, 180, 4575, 1815, nullptr},
            {"Command12", "Frame5", 60, 1320, 1815, 315, "Удалить вывод"},
            {"Command11", "Frame5", 60, 1650, 1815, 315, "Добавить вывод"},
            {"Text11", "Frame5", 360, 1680, 495, 285, "0"},
            {"Text12", "Frame5", 1200, 1680, 495, 285, "--"},
            {"Command13", "Frame5", 1680, 1725, 195, 195, "+"},
            {"txtName", "Frame2", 2700, 300, 4095, 255, "Тест 1"},
            {"txtNQ", "Frame2", 5880, 660, 915, 255, "10"},
            {"Combo1", "Frame2", 5880, 1020, 915, 360, nullptr},
            {"chkShield", "Frame2", 6180, 1380, 615, 255, nullptr},
            {"chkBlock", "Frame2", 6180, 1740, 615, 255, nullptr},
            {"chkTime", "Frame2", 6180, 2100, 615, 255, nullptr},
            {"txtTime", "Frame2", 6000, 2460, 795, 255, "180"},
            {"chkFast", "Frame2", 6180, 2820, 615, 255, nullptr},
            {"txtFast", "Frame2", 2400, 3180, 675, 255, "30"},
            {"CheckNAns", "Frame2", 60, 3540, 6735, 255, "Отчёт о неправильных ответах"},
            {"CheckOf", "Frame2", 60, 3900, 6735, 255, "Отключить оформление"},
            {"txtBall", "Frame3", 2040, 240, 495, 285, "1"},
            {"Image2", "Frame3", 4140, 210, 300, 300, nullptr},
            {"Command4", "Frame3", 5880, 240, 195, 315, "<"},
            {"txtNow", "Frame3", 6120, 240, 435, 285, "1"},
            {"Command3", "Frame3", 6600, 240, 195, 315, ">"},
            {"Combo2", "Frame3", 3120, 1560, 3675, 315, nullptr},
            {"T6", "Frame3", 540, 3960, 5895, 345, "Вариант 6"},
            {"Command14", "Frame3", 120, 3660, 6315, 315, "ДОБАВИТЬ ВАРИАНТ"},
            {"Command15", "Frame3", 5100, 4020, 1695, 315, "ДОБАВИТЬ"},
            {"Command16", "Frame3", 3420, 4020, 1695, 315, "ОТМЕНА"},
            {"cmdVarDel", "Frame3", 6480, 3660, 315, 315, "Х"},
            {"Check1", "Frame3", 120, 4020, 3255, 255, "Учитывать регистр"},
            {"Command9", "framez", 0, 0, 195, 195, ""},
        };
        for (const Place& p : places) {
            const QString name = QString::fromLatin1(p.name);
            // The search goes through all levels below the wizard, so a size of one rules out both
            // a missing control and a second one of the same name on another page.
            const QList<QWidget*> found = s.w->findChildren<QWidget*>(name);
            QVERIFY2(found.size() == 1, qPrintable(name));
            QWidget* c = found.first();
            QVERIFY2(c->parentWidget()->objectName() == QString::fromLatin1(p.parent), qPrintable(name));
            QVERIFY2(c->geometry() == forms::TwipsRect(p.left, p.top, p.width, p.height), qPrintable(name));
            // The entry for Command9 still gets past this line: its caption is an empty string,
            // not a null pointer.
            if (!p.caption)
                continue;
            // Check boxes count as buttons here. A control of none of the four classes leaves the
            // text empty and so fails against a non-empty caption.
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(c))
                text = l->text();
            else if (auto* e = qobject_cast<QLineEdit*>(c))
                text = e->text();
            else if (auto* g = qobject_cast<QGroupBox*>(c))
                text = g->title();
            QVERIFY2(text == QString::fromUtf8(p.caption), qPrintable(name + u' ' + text));
        }
        // "Да" and "Нет" lie over "Дальше".
        const QList<QObject*> order = s.w->children();
        // Qt keeps sibling widgets in stacking order, so a higher index lies on top. Command7 and
        // Command8 together cover 5280 to 6855, exactly the span of Command1 (5280 + 1575), and
        // would be hidden if they came earlier.
        QVERIFY(order.indexOf(s.w->Command7) > order.indexOf(s.w->Command1));
        QVERIFY(order.indexOf(s.w->Command8) > order.indexOf(s.w->Command1));
    }

    // The media picker with target 3: the path into lblPicture and "Дальше" enabled;
    // a cancelled pick changes nothing, a later pick only replaces the path.
    void background()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready);
        // The last argument presses "Отмена". The picker was still given target 3, while the label
        // and the button have to stay as they were.
        QCOMPARE(PickThrough(s.w->Command10, s.media.dir.Path(), "back.jpg", 0, false), 3);
        QCOMPARE(s.w->lblPicture->text(), QStringLiteral("- Картинка не выбрана -"));
        QVERIFY(!s.w->Command1->isEnabled());

        QVERIFY(s.PickBackground("back.jpg"));
        QCOMPARE(s.w->lblPicture->text(), s.media.File("back.jpg"));
        QVERIFY(s.w->Command1->isEnabled());

        QVERIFY(s.PickBackground("other.jpg"));
        QCOMPARE(s.w->lblPicture->text(), s.media.File("other.jpg"));
        QVERIFY(s.w->Command1->isEnabled());
        QCOMPARE(s.w->Step(), 1);
        QCOMPARE(boxes.Count(), 0);
    }

    // Step 1 to 2: every band must end above its start, for both kinds, and every band
    // box must hold a number; lstTst is built from the kind chosen.
    void bandCheck_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("upper");  // the upper-bound box typed into, 0 none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // empty: step 2 is reached
        QTest::addColumn<QStringList>("lstTst");
        // The text the wizard makes up itself for its first range; the grading list carries it
        // after the two bounds.
        const QString first = DefaultConclusionText("0", "15");
        QTest::newRow("knowledge") << 1 << 0 << ""
                                   << "" << KnowledgeGrading();
        // Typing 50 into Text[6] changes the band 31-60 to 31-50 and also moves the start of the
        // band above from 61 to 51. The list opens with the kind, then holds one "start-=-end"
        // item for each band.
        QTest::newRow("knowledge, edited")
            << 1 << 6 << "50"
            << "" << QStringList{"1", "91-=-100", "51-=-90", "31-=-50", "16-=-30", "0-=-15"};
        QTest::newRow("psychological") << 0 << 0 << ""
                                       << "" << QStringList{"0", "0-=-15-=-" + first};
        // Typing 95 into Text[6] pushes the start of the next band up to 96, while that band still
        // ends at 90. It then ends below its start and is refused.
        QTest::newRow("knowledge, disordered") << 1 << 6 << "95" << BandError << QStringList{};
        // The bands are checked for the psychological kind as well, although Frame4 is hidden then
        // and the list would not contain them.
        QTest::newRow("psychological, hidden bands disordered") << 0 << 6 << "95" << BandError << QStringList{};
        QTest::newRow("knowledge, not a number") << 1 << 8 << "x" << NotNumeric << QStringList{};
        QTest::newRow("psychological, not a number") << 0 << 10 << "x" << NotNumeric << QStringList{};
    }

    void bandCheck()
    {
        QFETCH(int, kind);
        QFETCH(int, upper);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, lstTst);
        testsupport::EndRecorder end;
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.PickBackground());
        // Box numbers start at 1, so 0 can stand for leaving the bands untouched.
        if (upper) {
            // A box that is no number is reported while it is typed in, too.
            if (typed == u"x")
                boxes.Answer(forms::Ok);
            TypeOver(s.w->grading->Text[upper], typed);
        }
        // The bands are edited before the kind is switched: they stay behind, hidden.
        if (kind == 0)
            QVERIFY(ChooseEntry(s.w->Combo3, 0));
        // Drops the message that typing "x" has raised, so that the comparison below sees just
        // what the click on "Дальше" brings up.
        boxes.ClearShown();
        // The answer has to be queued ahead of the click, because the box is shown and closed
        // within it.
        if (!refusal.isEmpty())
            boxes.Answer(forms::Ok);
        Click(s.w->Command1);
        if (refusal.isEmpty()) {
            QCOMPARE(boxes.Count(), 0);
            QCOMPARE(s.w->Step(), 2);
            QCOMPARE(s.w->lstTst, lstTst);
        } else {
            QCOMPARE(Prompts(boxes), QStringList{refusal});
            QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
            QCOMPARE(s.w->Step(), 1);
            // A refusal must leave no partly built list behind.
            QVERIFY(s.w->lstTst.isEmpty());
        }
        // No refusal may end the program; the recorder would have counted it.
        QCOMPARE(end.Count(), 0);
    }

    // A psychological test whose ranges were all deleted has the kind alone.
    void noConclusionRange()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.PickBackground());
        QVERIFY(ChooseEntry(s.w->Combo3, 0));
        // Deleting a range asks for confirmation, so the Yes is queued first.
        boxes.Answer(forms::Yes);
        Click(s.w->grading->Command13);  // the wizard's "Удалить вывод"
        QCOMPARE(s.w->grading->RangeCount(), 0);
        Click(s.w->Command1);
        QCOMPARE(s.w->Step(), 2);
        QCOMPARE(s.w->lstTst, QStringList{"0"});
    }

    // Step 2 to 3: the settings line with its ninth item, the table reset to the count
    // (its whole part), question 1 on screen as the page shows it.
    void settingsLineAndTable_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("3") << "3" << 3;
        // The comma is accepted as the decimal sign. The table gets two rows, while the settings
        // line keeps "2,5" as it was typed.
        QTest::newRow("fraction") << "2,5" << 2;
    }

    void settingsLineAndTable()
    {
        QFETCH(QString, count);
        QFETCH(int, rows);
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.ForwardTo(2));
        frmConstr* w = s.w;
        TypeOver(w->Frame2->txtNQ, count);
        QVERIFY(ChooseEntry(w->Frame2->Combo1, 3));  // "5"
        // The shield starts ticked, so one click turns it off.
        ClickBox(w->Frame2->chkShield);
        ClickBox(w->Frame2->chkTime);
        // chkFast can be clicked only while chkTime is ticked, which is why the time limit is
        // switched on first and off again afterwards.
        ClickBox(w->Frame2->chkFast);
        ClickBox(w->Frame2->chkTime);  // off again: the bonus keeps its tick
        ClickBox(w->Frame2->CheckNAns);
        Click(w->Command1);
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(w->Step(), 3);
        // The items are question count, variant count, shield, block, time, bonus, no decoration,
        // wrong-answer report and kind. Time and bonus hold their number when ticked and 0
        // otherwise: time is "0" here, yet the bonus stays "30" although its controls are disabled
        // again.
        QCOMPARE(w->List8, (QStringList{count, "5", "0", "0", "0", "30", "0", "1", "tst"}));
        // A resized table already holds default questions, so equality also shows that nothing
        // from the page has been written into it yet.
        teststore::QuestionTable expected;
        expected.Resize(rows);
        QCOMPARE(w->questions, expected);
        // Rows count from 0 and questions from 1, so with three rows the last one is row 2 with
        // the text "Вопрос 3".
        QCOMPARE(w->questions.Get(teststore::FieldText, rows - 1), QStringLiteral("Вопрос ") + QString::number(rows));
        QCOMPARE(w->txtNow->text(), QStringLiteral("1"));
        QCOMPARE(w->Frame3->txtQ->Text(), QStringLiteral("Вопрос 1\r\n"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w->Frame3->T[i]->isEnabled(), i < 5);
    }

    // A count that cannot size the table keeps step 2, with one message; the program
    // goes on.
    void countRefused_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("typed");  // typed: the box's own check speaks when it is left
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "abc" << false << NotNumeric;
        QTest::newRow("empty") << "" << false << NotNumeric;
        QTest::newRow("zero") << "0" << false << NotPositive;
        // The whole part of 0.5 is 0, so it counts as not positive just as 0 does.
        QTest::newRow("below one") << "0.5" << false << NotPositive;
        QTest::newRow("too many") << "40000" << false << "Вопросов в тесте может быть не больше 32767.";
        QTest::newRow("typed letters") << "abc" << true << NotNumeric;
    }

    void countRefused()
    {
        QFETCH(QString, count);
        QFETCH(bool, typed);
        QFETCH(QString, message);
        testsupport::EndRecorder end;
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.ForwardTo(2));
        // setText() changes the box without the focus entering it, so only the press on "Дальше"
        // can object. ReplaceText() goes through the box as a user does, and leaving it triggers
        // its own check; even then there must be one message and not two.
        if (typed)
            ReplaceText(s.w->Frame2->txtNQ, count);
        else
            s.w->Frame2->txtNQ->setText(count);
        boxes.Answer(forms::Ok);
        Click(s.w->Command1);
        QCOMPARE(Prompts(boxes), QStringList{message});
        QCOMPARE(s.w->Step(), 2);
        // The count is judged before anything is stored: both the table and the settings line are
        // still empty.
        QCOMPARE(s.w->questions.RowCount(), 0);
        QVERIFY(s.w->List8.isEmpty());
        // The refused entry stays in the box for the author to correct.
        QCOMPARE(s.w->Frame2->txtNQ->text(), count);
        QCOMPARE(end.Count(), 0);
    }

    // The ninth item follows the kind chosen when step 3 was last entered.
    void ninthItem()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.PickBackground());
        QVERIFY(ChooseEntry(s.w->Combo3, 0));
        // Two presses lead from step 1 through the settings to step 3, where the kind is written
        // into the settings line.
        Click(s.w->Command1);
        Click(s.w->Command1);
        QCOMPARE(s.w->Step(), 3);
        QCOMPARE(teststore::Item(s.w->List8, teststore::TestKindTag), QStringLiteral("psy"));
        // One answer is enough for the three presses below: the first warns and stays, the second
        // goes to step 2 and the third to step 1.
        boxes.Answer(forms::Ok);
        Click(s.w->Command2);  // warned
        Click(s.w->Command2);
        Click(s.w->Command2);
        QCOMPARE(s.w->Step(), 1);
        QVERIFY(ChooseEntry(s.w->Combo3, 1));
        // Choosing another kind on step 1 does not touch the line; it still says "psy" until step
        // 3 is entered again.
        QCOMPARE(teststore::Item(s.w->List8, teststore::TestKindTag), QStringLiteral("psy"));
        Click(s.w->Command1);
        Click(s.w->Command1);
        // The line must still have nine items, as the kind is replaced on re-entry and not
        // appended a second time.
        QCOMPARE(s.w->List8.size(), 9);
        QCOMPARE(teststore::Item(s.w->List8, teststore::TestKindTag), QStringLiteral("tst"));
    }

    // "Назад" on step 3 warns first and does not go back; the next press does. Coming
    // forward again resets the table while the page keeps its content as question 1,
    // and the warning is armed anew.
    void backAndForward()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.ForwardTo(2));
        frmConstr* w = s.w;
        TypeOver(w->Frame2->txtNQ, "2");
        Click(w->Command1);
        QCOMPARE(w->Step(), 3);
        TypeIntoQuestion(w->Frame3, "А");
        Click(w->Frame3->Command3);  // ">"
        QCOMPARE(w->txtNow->text(), QStringLiteral("2"));
        TypeIntoQuestion(w->Frame3, "Б");
        // Moving to another question is what stores the current page, so the letter typed into
        // question 1 reaches row 0 with the press on ">".
        QCOMPARE(w->questions.Get(teststore::FieldText, 0), QStringLiteral("Вопрос 1\r\nА"));

        boxes.Answer(forms::Ok);
        Click(w->Command2);
        QCOMPARE(Prompts(boxes), QStringList{Warning});
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QCOMPARE(w->Step(), 3);
        QCOMPARE(w->backWarned, 1);
        // The focus goes to "Дальше" after the warning, away from "Назад".
        QVERIFY(w->Command1->hasFocus());

        Click(w->Command2);
        // Still one message in total: the second press goes back without asking, and backWarned
        // returns to 0 for the next visit.
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(w->Step(), 2);
        QCOMPARE(w->backWarned, 0);

        Click(w->Command1);
        QCOMPARE(w->Step(), 3);
        // Equality with an untouched table of two rows shows that both typed letters are gone from
        // the stored questions.
        teststore::QuestionTable fresh;
        fresh.Resize(2);
        QCOMPARE(w->questions, fresh);
        QCOMPARE(w->txtNow->text(), QStringLiteral("1"));
        // The page is not reloaded on entry. It still shows the text of the former question 2,
        // although txtNow says 1.
        QCOMPARE(w->Frame3->txtQ->Text(), QStringLiteral("Вопрос 2Б"));
        // The page's content is question 1 now.
        Click(w->Frame3->Command3);
        // Row 0 therefore receives "Вопрос 2Б" when the page is left, and question 2 then comes up
        // with its default text from the reset table.
        QCOMPARE(w->questions.Get(teststore::FieldText, 0), QStringLiteral("Вопрос 2Б"));
        QCOMPARE(w->Frame3->txtQ->Text(), QStringLiteral("Вопрос 2"));

        boxes.Answer(forms::Ok);
        Click(w->Command2);
        QCOMPARE(boxes.Count(), 2);
        QCOMPARE(boxes.LastPrompt(), Warning);
        QCOMPARE(w->Step(), 3);

        // The keyboard reaches "Назад" too, and is warned the same way.
        Click(w->Command2);
        // The press before this one went back to step 2, as the warning had already been given;
        // this one returns to step 3 and arms it again.
        Click(w->Command1);
        QCOMPARE(w->Step(), 3);
        QVERIFY(w->Command1->hasFocus());
        boxes.Answer(forms::Ok);
        // No press on "Назад" follows: moving the focus onto it with Shift+Tab is enough to bring
        // up the warning, after which the focus is back on "Дальше". The answer must be queued
        // before the key.
        QTest::keyClick(w->Command1, Qt::Key_Backtab);
        QCOMPARE(boxes.Count(), 3);
        QCOMPARE(w->backWarned, 1);
        QVERIFY(w->Command1->hasFocus());
        QCOMPARE(w->Step(), 3);
    }

    // The save prompt stays when the author goes back; "Да" then saves the settings
    // line of the last entry to step 3 and the page as question txtNow. The menu lists
    // the new test afterwards.
    void savePromptSurvivesBack()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready);
        // With no test in the folder the menu's Command2 is disabled and carries the tag "1"; once
        // a test exists it is enabled and the tag is "0".
        QVERIFY(!s.menu->Command2->isEnabled());
        QCOMPARE(forms::Tag(s.menu->Command2), QStringLiteral("1"));
        QVERIFY(s.ForwardTo(3));
        frmConstr* w = s.w;
        // On step 3 the button does not advance any further but brings up the save prompt.
        Click(w->Command1);
        QVERIFY(w->SavePromptShown() && w->Label21->isVisible() && w->Command8->isVisible());
        Click(w->Command8);  // "Нет"
        QVERIFY(!w->SavePromptShown() && w->Label21->isHidden() && w->Command8->isHidden());
        QCOMPARE(w->Step(), 3);
        Click(w->Command1);
        QVERIFY(w->SavePromptShown());

        TypeIntoQuestion(w->Frame3, "X");
        boxes.Answer(forms::Ok);
        Click(w->Command2);
        Click(w->Command2);
        QCOMPARE(w->Step(), 2);
        QVERIFY(w->SavePromptShown() && w->Label21->isVisible());
        // The name is read when "Да" is pressed, so this late change decides the folder, unlike
        // the shield on the next line, which was fixed on entering step 3.
        ReplaceText(w->Frame2->txtName, "Мой");
        ClickBox(w->Frame2->chkShield);  // after the last entry to step 3: not saved

        boxes.Answer(forms::Ok);
        Click(w->Command7);
        QCOMPARE(boxes.LastPrompt(), Created);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        // The wizard goes away through the event loop after the click has returned, so the check
        // is repeated until the menu has let go of it.
        QTRY_VERIFY(!s.menu->Wizard());
        QVERIFY(s.menu->isVisible());
        QCOMPARE(s.menu->Combo1->count(), 1);
        QCOMPARE(s.menu->Combo1->currentText(), QStringLiteral("Мой"));
        QVERIFY(s.menu->Command2->isEnabled());
        QCOMPARE(forms::Tag(s.menu->Command2), QStringLiteral("0"));

        TestData saved;
        QCOMPARE(teststore::ReadTestFolder(s.folder.File("Мой"), saved), teststore::ReadStatus::Ok);
        // The third item is still "1", the shield as it stood when step 3 was entered.
        QCOMPARE(saved.List8, (QStringList{"10", "3", "1", "0", "0", "0", "0", "0", "tst"}));
        QCOMPARE(saved.table.RowCount(), 10);
        // No ">" was pressed after typing the X, so "Да" itself has stored the visible page into
        // the row named by txtNow.
        QCOMPARE(saved.table.Get(teststore::FieldText, 0), QStringLiteral("Вопрос 1\r\nX"));
        QCOMPARE(saved.table.Get(teststore::FieldText, 9), QStringLiteral("Вопрос 10"));
        QCOMPARE(saved.lstTst, KnowledgeGrading());
        // The background is copied byte for byte under a fixed name, whatever the picked file was
        // called.
        QCOMPARE(FileBytes(s.folder.File("Мой/bck.pzv")), FileBytes(s.media.File("back.jpg")));
    }

    // CheckTestName: the seven characters never get into the name; one message per
    // change, the others kept in order, the caret at the end.
    void testName_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("messages");
        // With the caret after "Тест", pasting "?!*" into "Тест 1" leaves just the exclamation
        // mark: "Тест! 1".
        QTest::newRow("question mark and asterisk") << "?!*"
                                                    << "Тест! 1" << 1;
        // Seven forbidden characters arrive in one paste and raise one message, because the check
        // runs once per change.
        QTest::newRow("all seven") << "\"?/\\*<>"
                                   << "Тест 1" << 1;
        // The colon and the bar are not among the seven, so they stay in the name and no message
        // appears.
        QTest::newRow("colon and bar") << ":|"
                                       << "Тест:| 1" << 0;
    }

    void testName()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, name);
        QFETCH(int, messages);
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.ForwardTo(2));
        QLineEdit* box = s.w->Frame2->txtName;
        Click(box);
        // Home and four steps right put the caret inside the name, between "Тест" and " 1", so the
        // test also shows that the text on both sides of it survives.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(box, Qt::Key_Right);
        for (int i = 0; i < messages; ++i)
            boxes.Answer(forms::Ok);
        Paste(box, pasted);
        QCOMPARE(box->text(), name);
        QCOMPARE(boxes.Count(), messages);
        if (messages) {
            QCOMPARE(boxes.LastPrompt(), ForbiddenCharacterMessage);
            // The name is written anew without the forbidden characters, and the caret ends behind
            // all of it: at 7 for "Тест! 1", not at 5 where the paste stopped.
            QCOMPARE(box->cursorPosition(), int(name.size()));
        }

        // Typed one by one, each forbidden character is one message of its own.
        boxes.ClearShown();
        box->clear();
        QCOMPARE(boxes.Count(), 0);  // an empty name passes the check
        boxes.Answer(forms::Ok).Answer(forms::Ok);
        // Two separate changes carry a forbidden character, hence two messages. The caret must be
        // at the end after each correction, or "b" and "c" would land in the wrong place.
        testsupport::TypeText(box, "a?b*c");
        QCOMPARE(box->text(), QStringLiteral("abc"));
        QCOMPARE(boxes.Count(), 2);
    }

    // "Да" writes only under one plain folder name.
    void saveNameRefused_data()
    {
        QTest::addColumn<QString>("name");
        // These names raise no message when they are entered; they are refused at "Да". As folder
        // names "", "." and ".." would lead to the program folder itself or its parent instead of
        // a new folder.
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dots") << "..";
        QTest::newRow("control character") << "a\tb";
    }

    void saveNameRefused()
    {
        QFETCH(QString, name);
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.ForwardTo(2));
        s.w->Frame2->txtName->setText(name);
        // Makes sure that the box has kept the text unchanged, tab included, so that the refusal
        // below is about this very name.
        QCOMPARE(s.w->Frame2->txtName->text(), name);
        Click(s.w->Command1);
        Click(s.w->Command1);
        QVERIFY(s.w->SavePromptShown());
        boxes.Answer(forms::Ok);
        Click(s.w->Command7);
        QCOMPARE(Prompts(boxes), QStringList{ForbiddenCharacterMessage});
        QVERIFY(s.menu->Wizard() && s.w->isVisible() && s.menu->isHidden());
        QCOMPARE(s.w->Step(), 3);
        // The name is checked before the first file or folder is created, so the program folder
        // stays empty.
        QCOMPARE(Entries(s.folder.Path()), QStringList{});
    }

    // Under the name of an existing test the author is asked before its files are
    // replaced.
    void replaceExisting()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        // "Тест 1" is the name the wizard proposes by itself, so the clash arises without
        // renaming. The old test has an empty table, which sets it apart from the ten questions
        // saved later.
        QVERIFY(WriteTest(s.folder, "Тест 1", TestData{Settings("1"), {}, KnowledgeGrading()}));
        const QByteArray before = FileBytes(s.folder.File("Тест 1/data.tzv"));
        QVERIFY(s.ready && s.ForwardTo(3));
        Click(s.w->Command1);
        boxes.Answer(forms::No);
        Click(s.w->Command7);
        QCOMPARE(Prompts(boxes), QStringList{"Вы уверены, что хотите заменить тест Тест 1?"});
        // The style also carries other bits, such as the icon; the mask leaves the choice of
        // buttons.
        QCOMPARE(boxes.LastStyle() & forms::MsgBoxButtonsMask, int(forms::YesNo));
        QCOMPARE(FileBytes(s.folder.File("Тест 1/data.tzv")), before);
        QVERIFY(s.menu->Wizard() && s.w->isVisible());

        // "No" keeps the save prompt up, so "Да" can be pressed again. This time there are two
        // boxes: the question and the success message.
        boxes.Answer(forms::Yes).Answer(forms::Ok);
        Click(s.w->Command7);
        QCOMPARE(boxes.LastPrompt(), Created);
        QTRY_VERIFY(!s.menu->Wizard());
        TestData saved;
        QCOMPARE(teststore::ReadTestFolder(s.folder.File("Тест 1"), saved), teststore::ReadStatus::Ok);
        QCOMPARE(saved.table.RowCount(), 10);
    }

    // Data files that cannot be written keep the wizard open with everything entered;
    // a background that cannot be copied is reported, and the test stands.
    void saveFailures()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready && s.ForwardTo(3));
        // data.tzv cannot be replaced while a folder stands in its place.
        QVERIFY(QDir().mkpath(s.folder.File("Тест 1/data.tzv")));
        // This typed mark is looked for on the page after the failed save and in the stored
        // question after the successful one.
        TypeIntoQuestion(s.w->Frame3, "!");
        Click(s.w->Command1);
        // The folder made above already counts as a test of that name, so the question about
        // replacing comes first and the failure message second.
        boxes.Answer(forms::Yes).Answer(forms::Ok);
        Click(s.w->Command7);
        const QString first = boxes.LastPrompt();
        // The message is checked at its start, by the file it names and at its end, which leaves
        // room for further lines in between.
        QVERIFY2(first.startsWith(QStringLiteral("Тест не сохранён:\n")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("не удалось записать файл ") + s.folder.File("Тест 1/data.tzv")));
        QVERIFY(first.endsWith(QStringLiteral("Окно конструктора остаётся открытым, введённое не потеряно.")));
        QCOMPARE(boxes.Count(), 2);
        QVERIFY(s.menu->Wizard() && s.w->isVisible() && s.menu->isHidden());
        QCOMPARE(s.w->Frame3->txtQ->Text(), QStringLiteral("Вопрос 1\r\n!"));

        QVERIFY(QDir(s.folder.File("Тест 1/data.tzv")).removeRecursively());
        // The wizard remembers the path of the picture and copies the file while saving, so
        // deleting it now makes the copy fail.
        QVERIFY(QFile::remove(s.media.File("back.jpg")));
        boxes.ClearShown();
        // The test folder itself is still there, so the question about replacing is asked again.
        boxes.Answer(forms::Yes).Answer(forms::Ok);
        Click(s.w->Command7);
        QCOMPARE(boxes.Count(), 2);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Тест создан, но не все файлы удалось скопировать:\n"
                                                    "не удалось скопировать картинку фона ") +
                                         s.media.File("back.jpg"));
        // A background that was not copied does not hold the wizard open as the data file did: it
        // closes and the menu selects the new test.
        QTRY_VERIFY(!s.menu->Wizard());
        QVERIFY(s.menu->isVisible());
        QCOMPARE(s.menu->Combo1->currentText(), QStringLiteral("Тест 1"));
        TestData saved;
        QCOMPARE(teststore::ReadTestFolder(s.folder.File("Тест 1"), saved), teststore::ReadStatus::Ok);
        QCOMPARE(saved.table.Get(teststore::FieldText, 0), QStringLiteral("Вопрос 1\r\n!"));
    }

    // "Назад" on step 1 and the close box discard everything and show the menu; the
    // next "СОЗДАНИЕ НОВОГО ТЕСТА" starts afresh.
    void closing()
    {
        testsupport::MsgBoxQueue boxes;
        Session s;
        QVERIFY(s.ready);
        QVERIFY(ChooseEntry(s.w->Combo3, 0));
        Click(s.w->Command2);
        QTRY_VERIFY(!s.menu->Wizard());
        QVERIFY(s.menu->isVisible());

        QVERIFY(s.Open());
        // The kind switched in the first wizard is back at its start value, so the second wizard
        // has taken nothing over.
        QCOMPARE(s.w->Combo3->currentIndex(), 1);
        QVERIFY(s.ForwardTo(2));
        ReplaceText(s.w->Frame2->txtName, "Брошенный");
        // Closing in the middle of step 2 asks nothing and writes nothing, as the empty folder and
        // the zero messages below confirm.
        s.w->close();
        QTRY_VERIFY(!s.menu->Wizard());
        QVERIFY(s.menu->isVisible());
        QCOMPARE(Entries(s.folder.Path()), QStringList{});
        QCOMPARE(boxes.Count(), 0);
    }

    // A test made in the wizard, with attachments, both answer kinds and conclusions: the
    // menu lists it, the editor window opens it unchanged (saving it there rewrites the
    // same bytes) and the runner's loader reads the same test.
    void madeTestOpensAndRuns()
    {
        testsupport::MsgBoxQueue boxes;
        testsupport::EndRecorder end;
        Session s;
        QVERIFY(s.ready && s.PickBackground());
        frmConstr* w = s.w;

        // Step 1: a psychological test with a second range and an edited first text.
        QVERIFY(ChooseEntry(w->Combo3, 0));
        Click(w->grading->Command12);  // the wizard's "Добавить вывод"
        // The new range starts one above the end of the last one: 15 + 1 = 16.
        QCOMPARE(w->grading->Text[11]->text(), QStringLiteral("16"));
        TypeOver(w->grading->Text[12], "100");
        Click(w->grading->Command14);  // "+"
        QCOMPARE(w->grading->RangeCount(), 2);
        // Selecting the row brings its text into txtPsy, so the edit below belongs to the range
        // 0-15.
        ClickListRow(w->grading->lstPsy1, 0);
        // The text area receives mouse events through its viewport, so the click that gives it the
        // focus goes there.
        Click(w->grading->txtPsy->viewport());
        QTest::keyClick(w->grading->txtPsy, Qt::Key_End, Qt::ControlModifier);
        testsupport::TypeText(w->grading->txtPsy, "!");
        Click(w->Command1);
        QCOMPARE(w->Step(), 2);

        // Step 2.
        ReplaceText(w->Frame2->txtName, "Новый тест");
        TypeOver(w->Frame2->txtNQ, "2");
        QVERIFY(ChooseEntry(w->Frame2->Combo1, 2));  // "4"
        ClickBox(w->Frame2->chkBlock);
        ClickBox(w->Frame2->chkTime);
        // The box for the time is disabled until chkTime is ticked, so the two lines cannot change
        // places.
        TypeOver(w->Frame2->txtTime, "60");
        ClickBox(w->Frame2->CheckOf);
        Click(w->Command1);
        QCOMPARE(w->Step(), 3);

        // Question 1: several right variants and an attachment, picked and picked again.
        QuestionPage* page = w->Frame3;
        TypeIntoQuestion(page, "Сколько?");
        QVERIFY(ChooseEntry(page->Combo2, 0));
        // The first variant is ticked from the start, so ticking the third makes both right; the
        // stored key is "13".
        ClickBox(page->C[2]);
        QCOMPARE(PickThrough(page->Image2, s.media.dir.Path(), "back.jpg"), 1);
        QCOMPARE(w->questions.Get(teststore::FieldMedia, 0), s.media.File("back.jpg"));
        QVERIFY(page->Image3->isVisible());
        // With an attachment in place Image3 is shown, and clicking it opens framez, whose
        // Command6 leads to the picker for a replacement.
        Click(page->Image3);
        QVERIFY(page->framez->isVisible());
        // The text file needs another entry of the picker's kind list than the picture did. The
        // new pick closes framez and replaces the stored path.
        QCOMPARE(PickThrough(page->Command6, s.media.dir.Path(), "note.txt", 3), 1);
        QVERIFY(page->framez->isHidden());
        QCOMPARE(w->questions.Get(teststore::FieldMedia, 0), s.media.File("note.txt"));

        // Question 2: a typed answer.
        Click(page->Command3);
        QCOMPARE(w->txtNow->text(), QStringLiteral("2"));
        QVERIFY(ChooseEntry(page->Combo2, 4));
        Click(page->Command15);  // the wizard's "ДОБАВИТЬ ВАРИАНТ"
        ReplaceText(page->txtVar, "ответ");
        ReplaceText(page->txtVarBal, "2");
        Click(page->Command16);  // the wizard's "ДОБАВИТЬ"
        QCOMPARE(Items(page->lstVar), QStringList{"ответ"});

        // Question 2 is still on the page and has not been stored by ">" or "<"; the save has to
        // pick it up from there.
        Click(w->Command1);
        QVERIFY(w->SavePromptShown());
        QCOMPARE(Prompts(boxes), QStringList{});  // nothing asked before "Да"
        boxes.Answer(forms::Ok);
        Click(w->Command7);
        QCOMPARE(Prompts(boxes), QStringList{Created});
        QTRY_VERIFY(!s.menu->Wizard());
        QVERIFY(s.menu->isVisible());
        QCOMPARE(s.menu->Combo1->currentText(), QStringLiteral("Новый тест"));

        // What the folder holds.
        const QString path = s.folder.File("Новый тест");
        TestData made;
        QCOMPARE(teststore::ReadTestFolder(path, made), teststore::ReadStatus::Ok);
        QCOMPARE(made.List8, (QStringList{"2", "4", "1", "1", "60", "0", "1", "0", "psy"}));
        // The settings line was compared just above, so it is reused here and the comparison below
        // is about the questions and the grading list.
        TestData expected{made.List8, {}, {}};
        // Starting from the defaults means that just the fields changed in the wizard are named,
        // and each other field must have kept its default.
        teststore::QuestionRecord q1 = teststore::NewQuestionDefaults(1);
        q1[teststore::FieldText] = QStringLiteral("Вопрос 1\r\nСколько?");
        q1[teststore::FieldKey] = QStringLiteral("13");
        // The stored type is the index in Combo2 plus one: index 0 becomes "1" here and index 4
        // becomes "5" for the second question.
        q1[teststore::FieldType] = QStringLiteral("1");
        q1[teststore::FieldMedia] = s.media.File("note.txt");
        teststore::QuestionRecord q2 = teststore::NewQuestionDefaults(2);
        // The answer's points, typed as 2, appear in the key and again in the points field of the
        // question.
        q2[teststore::FieldKey] = QStringLiteral("1~ответ~2~");
        q2[teststore::FieldType] = QStringLiteral("5");
        q2[teststore::FieldPoints] = QStringLiteral("2");
        expected.table.AppendRow(q1);
        expected.table.AppendRow(q2);
        expected.lstTst = QStringList{"0", "0-=-15-=-" + DefaultConclusionText("0", "15") + "!",
                                      "16-=-100-=-" + DefaultConclusionText("16", "100")};
        QCOMPARE(made, expected);
        QCOMPARE(FileBytes(path + "/bck.pzv"), FileBytes(s.media.File("back.jpg")));
        // The attachment is copied under the question's number with the extension of its source,
        // while the table keeps the full source path.
        QCOMPARE(FileBytes(path + "/1.txt"), FileBytes(s.media.File("note.txt")));
        // The picture picked first for question 1 was replaced before the save, so it must leave
        // no copy behind.
        QVERIFY(!QFile::exists(path + "/1.pzv"));

        // The editor window opens it unchanged.
        const QByteArray data = FileBytes(path + "/data.tzv");
        // Both files are read before the editor window opens, to be compared with what it writes
        // back.
        const QByteArray grading = FileBytes(path + "/tst.tzv");
        frmMain* ed = OpenThroughMenu(*s.menu, "Новый тест");
        QVERIFY(ed);
        QCOMPARE(ed->questions, made.table);
        QCOMPARE(ed->List8, made.List8);
        QCOMPARE(ed->lstTst, made.lstTst);
        QCOMPARE(ed->Frame2->txtName->text(), QStringLiteral("Новый тест"));
        QCOMPARE(ed->Combo3->currentIndex(), 0);
        QCOMPARE(Items(ed->grading->lstPsy2), (QStringList{"15", "100"}));
        QCOMPARE(ed->Frame3->txtQ->Text(), QStringLiteral("Вопрос 1\r\nСколько?"));
        QCOMPARE(ed->Frame3->Combo2->currentIndex(), 0);
        QVERIFY(ed->Frame3->C[0]->isChecked() && !ed->Frame3->C[1]->isChecked() && ed->Frame3->C[2]->isChecked());
        QVERIFY(ed->Frame3->Image3->isVisible());
        QCOMPARE(ed->Frame2->Combo1->currentText(), QStringLiteral("4"));
        QVERIFY(ed->Frame2->chkBlock->isChecked() && ed->Frame2->chkTime->isChecked() &&
                ed->Frame2->CheckOf->isChecked());
        QCOMPARE(ed->Frame2->txtTime->text(), QStringLiteral("60"));
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Тест успешно изменён."));
        QTRY_VERIFY(s.menu->isVisible());
        // Compared as bytes, which is stricter than comparing the loaded data: a change in the way
        // a value is written would show up here too.
        QCOMPARE(FileBytes(path + "/data.tzv"), data);
        QCOMPARE(FileBytes(path + "/tst.tzv"), grading);

        // The runner's loader reads the same test.
        run::RunState runner;
        // Loaded after the editor has rewritten the files, so the runner sees the result of the
        // whole chain of wizard, editor and loader.
        QVERIFY(run::LoadRunTest(runner, path));
        QCOMPARE(runner.table, made.table);
        QCOMPARE(runner.List8, made.List8);
        QCOMPARE(runner.lstTst, made.lstTst);
        QCOMPARE(end.Count(), 0);
    }
};

// The class with Q_OBJECT stands in a source file, so its generated code is included here at the
// end, where the class is already defined.
ZORVIN_TEST(TestWizard)
#include "TestWizard.moc"
