#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor/GradingEditor.h"
#include "editor/MultiLineText.h"
#include "editor/SettingsPage.h"
#include "forms/Colors.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Twips.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ListItems.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TypeText.h"

using namespace editor;
using namespace editortest;
using testsupport::Items;

namespace {

const QString NotNumeric = QStringLiteral("Значение должно быть числовым.");
const QString BadRangeEnd =
    QStringLiteral("Значение должно быть положительным и быть больше значения ОТ, а так же должно быть не более 100!");
const QString RemovedHint =
    QStringLiteral("Выберите промежуток процентов для описания вывода или добавьте новый промежуток.");

// The editor window on its background page with the kind chosen by the mouse.
void ShowKind(OpenEditor& ed, int kind)
{
    // Command9 comes first because it turns to the page with Combo3, which must be on screen for a
    // choice by mouse.
    Click(ed->Command9);
    // A failed QVERIFY returns from this helper only: the test counts as failed, but its caller
    // runs on.
    QVERIFY(ChooseEntry(ed->Combo3, kind));
}

// Types the new range's upper bound into Text12 (which holds the focus) and presses "+".
void EnterRangeEnd(GradingEditor* g, const QString& upper)
{
    // The box may still hold the initial "--" or an entry refused before, so it is emptied to
    // leave nothing but the new bound.
    g->Text[12]->selectAll();
    QTest::keyClick(g->Text[12], Qt::Key_Delete);
    testsupport::TypeText(g->Text[12], upper);
    Click(g->Command14);
}

// Command12 opens the entry row and fills in the lower bound, so it has to be pressed before the
// upper bound is typed.
void AddRange(GradingEditor* g, const QString& upper)
{
    Click(g->Command12);
    EnterRangeEnd(g, upper);
}

}  // namespace

// The test kind, the grading bands and the conclusion ranges.
class TestGrading : public QObject {
    Q_OBJECT
private slots:
    // Each keystroke in an upper bound moves the lower bound of the band above.
    void bandsChain()
    {
        testsupport::MsgBoxQueue boxes;
        OpenEditor ed({Question("Q1", "2", "1")});
        QVERIFY(ed.Ready());
        GradingEditor* g = ed->grading;
        ShowKind(ed, 1);
        // isVisible() is true only when every ancestor is shown too, so this also proves that the
        // page was turned.
        QVERIFY(g->Frame4->isVisible() && g->Frame5->isHidden());
        // Grey marks a derived lower bound, white an upper bound that takes typing.
        QCOMPARE(forms::BackColor(g->Text[1]), forms::LightGrey);
        QCOMPARE(forms::BackColor(g->Text[4]), forms::White);

        Click(g->Text[4]);
        // The first key replaces the selection; without it a box already holding two characters
        // would take no more.
        g->Text[4]->selectAll();
        testsupport::TypeText(g->Text[4], QStringLiteral("5"));
        // An upper bound in Text[n] feeds the lower bound in Text[n - 3], one percent higher: 5
        // gives 6, then 50 gives 51.
        QCOMPARE(g->Text[1]->text(), QStringLiteral("6"));
        testsupport::TypeText(g->Text[4], QStringLiteral("0"));
        QCOMPARE(g->Text[1]->text(), QStringLiteral("51"));
        testsupport::TypeText(g->Text[4], QStringLiteral("7"));  // at most two characters
        QCOMPARE(g->Text[4]->text(), QStringLiteral("50"));

        // A leading zero is no part of the derived bound; locked boxes take no typing.
        Click(g->Text[8]);
        g->Text[8]->selectAll();
        testsupport::TypeText(g->Text[8], QStringLiteral("07"));
        QCOMPARE(g->Text[5]->text(), QStringLiteral("8"));
        Click(g->Text[3]);
        testsupport::TypeText(g->Text[3], QStringLiteral("9"));
        QCOMPARE(g->Text[3]->text(), QStringLiteral("61"));

        // An emptied bound is reported at once, the bound above keeps its value.
        boxes.Answer(forms::Ok);
        Click(g->Text[10]);
        g->Text[10]->selectAll();
        QTest::keyClick(g->Text[10], Qt::Key_Delete);
        // A count of one also shows that none of the typing above raised a box.
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), NotNumeric);
        // An empty Text[10] offers no number to add one to, so Text[7] stays at 16.
        QCOMPARE(g->Text[7]->text(), QStringLiteral("16"));
        QVERIFY(g->Text[10]->hasFocus());
    }

    // The kind shows its editor; a psychological test has no report of wrong answers.
    void kindSwitch()
    {
        OpenEditor ed({Question("Q1", "2", "1")});
        QVERIFY(ed.Ready());
        GradingEditor* g = ed->grading;
        QCOMPARE(ed->Combo3->currentIndex(), -1);
        QVERIFY(g->Frame4->isVisibleTo(ed->Frame1) && g->Frame5->isHidden());
        ed->Frame2->CheckNAns->setChecked(true);
        ShowKind(ed, 0);
        QVERIFY(g->Frame5->isVisible() && g->Frame4->isHidden());
        QVERIFY(!ed->Frame2->CheckNAns->isChecked() && !ed->Frame2->CheckNAns->isEnabled());
        QVERIFY(ChooseEntry(ed->Combo3, 1));
        QVERIFY(g->Frame4->isVisible() && g->Frame5->isHidden());
        QVERIFY(!ed->Frame2->CheckNAns->isChecked() && ed->Frame2->CheckNAns->isEnabled());
    }

    // Ranges appended one after another up to 100; refused upper bounds keep the focus
    // in the entry row and append nothing.
    void appendRanges()
    {
        testsupport::MsgBoxQueue boxes;
        OpenEditor ed({Question("Q1", "2", "1")});
        QVERIFY(ed.Ready());
        GradingEditor* g = ed->grading;
        ShowKind(ed, 0);
        // Kept for comparison after the append: a new range is not opened for editing, so this
        // text has to stay.
        const QString hint = g->txtPsy->Text();

        Click(g->Command12);
        QVERIFY(g->IsAddingRange() && g->Command12->isHidden());
        // Nothing can be removed while the entry row is open.
        QVERIFY(!g->Command13->isEnabled());
        QCOMPARE(g->Text[11]->text(), QStringLiteral("0"));
        QCOMPARE(g->Text[12]->text(), QStringLiteral("--"));
        QVERIFY(g->Text[12]->hasFocus());
        boxes.Answer(forms::Ok);
        // Pressed with "--" still in the box, which is no number.
        Click(g->Command14);
        QCOMPARE(boxes.LastPrompt(), NotNumeric);
        QVERIFY(g->Text[12]->hasFocus());
        QCOMPARE(g->RangeCount(), 0);
        // Resets the count, so the zero below speaks for the accepted entry alone.
        boxes.ClearShown();
        EnterRangeEnd(g, QStringLiteral("15"));
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(Items(g->lstPsy1), QStringList{"0"});
        QCOMPARE(Items(g->lstPsy2), QStringList{"15"});
        // The default conclusion is built from the two bounds just entered, 0 and 15.
        QCOMPARE(g->psyTestAns, QStringList{QStringLiteral("Вывод, выдаваемый при набирании баллов от 0 до 15% из всех "
                                                           "возможных. Исправьте этот текст на нужный вам.")});
        QVERIFY(!g->IsAddingRange() && g->Command13->isEnabled());
        QCOMPARE(g->txtPsy->Text(), hint);
        QVERIFY(g->txtPsy->isReadOnly());

        Click(g->Command12);
        // The next range starts one above the last upper bound: 15 + 1 = 16.
        QCOMPARE(g->Text[11]->text(), QStringLiteral("16"));
        // With 16 as the lower bound, "ab" is no number, 16 and 9 are not above it, and 101 is
        // beyond 100.
        const QList<std::pair<QString, QString>> refused{
            {"ab", NotNumeric}, {"16", BadRangeEnd}, {"9", BadRangeEnd}, {"101", BadRangeEnd}};
        for (const auto& [upper, message] : refused) {
            boxes.Answer(forms::Ok);
            EnterRangeEnd(g, upper);
            QCOMPARE(boxes.LastPrompt(), message);
            QVERIFY2(g->Text[12]->hasFocus(), qPrintable(upper));
            QCOMPARE(g->RangeCount(), 1);
            QVERIFY(g->IsAddingRange());
            boxes.ClearShown();
        }
        // The entry row is still open after the four refusals, so no new press of Command12 is
        // needed.
        EnterRangeEnd(g, QStringLiteral("100"));
        QCOMPARE(boxes.Count(), 0);
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
        // separator of macro arguments.
        QCOMPARE(Items(g->lstPsy2), (QStringList{"15", "100"}));
        // Once a range ends at 100 no percent is left, and Command12 raises a box instead of
        // opening the entry row.
        boxes.Answer(forms::Ok);
        Click(g->Command12);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Диапозон заполнен."));
        QVERIFY(!g->IsAddingRange());
    }

    // After a range ending at 99 only the range from 100 to 100 is left, and it is taken.
    void lastPercent()
    {
        testsupport::MsgBoxQueue boxes;
        OpenEditor ed({Question("Q1", "2", "1")});
        QVERIFY(ed.Ready());
        GradingEditor* g = ed->grading;
        ShowKind(ed, 0);
        AddRange(g, QStringLiteral("99"));
        Click(g->Command12);
        QCOMPARE(g->Text[11]->text(), QStringLiteral("100"));
        // Equal bounds are accepted here, though 16 to 16 is refused in appendRanges: above 100
        // there is nothing to choose.
        EnterRangeEnd(g, QStringLiteral("100"));
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(Items(g->lstPsy1), (QStringList{"0", "100"}));
        QCOMPARE(Items(g->lstPsy2), (QStringList{"99", "100"}));
        boxes.Answer(forms::Ok);
        Click(g->Command12);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Диапозон заполнен."));
    }

    // Selecting, editing and removing ranges.
    void editAndRemove()
    {
        testsupport::MsgBoxQueue boxes;
        OpenEditor ed({Question("Q1", "2", "1")});
        QVERIFY(ed.Ready());
        GradingEditor* g = ed->grading;
        ShowKind(ed, 0);
        // Appended directly, without the entry row, to get three texts that can be told apart.
        g->AppendConclusionRange("0", "15", "Мало");
        g->AppendConclusionRange("16", "50", "Средне");
        g->AppendConclusionRange("51", "100", "Много");

        ClickListRow(g->lstPsy1, 0);
        // The two lists move together: a click in either one selects the same row in the other.
        QCOMPARE(g->lstPsy2->currentRow(), 0);
        QCOMPARE(g->txtPsy->Text(), QStringLiteral("Мало"));
        QVERIFY(!g->txtPsy->isReadOnly());
        // Ctrl+End puts the cursor behind the text, so the typed character is appended.
        QTest::keyClick(g->txtPsy, Qt::Key_End, Qt::ControlModifier);
        testsupport::TypeText(g->txtPsy, QStringLiteral("!"));
        // Leaving the row and coming back shows that the "!" was stored with its range and not
        // just in the text box.
        ClickListRow(g->lstPsy2, 1);
        QCOMPARE(g->lstPsy1->currentRow(), 1);
        QCOMPARE(g->txtPsy->Text(), QStringLiteral("Средне"));
        ClickListRow(g->lstPsy1, 0);
        QCOMPARE(g->txtPsy->Text(), QStringLiteral("Мало!"));

        // "=" would split the line when it is read back: refused, the rest kept.
        boxes.Answer(forms::Ok);
        QTest::keyClick(g->txtPsy, Qt::Key_End, Qt::ControlModifier);
        // Both keys are sent in one go: "=" brings the box and is dropped, "x" is accepted, so
        // "Мало!" becomes "Мало!x".
        testsupport::TypeText(g->txtPsy, QStringLiteral("=x"));
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы ввели запрещённый знак!"));
        QCOMPARE(g->psyTestAns.at(0), QStringLiteral("Мало!x"));

        // The last range goes whichever is selected; No keeps everything.
        boxes.Answer(forms::No);
        Click(g->Command13);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы уверены, что хотите удалить последний промежуток?"));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("Удаление промежутка"));
        // The mask leaves the button set alone for comparison, whatever other flags the style
        // carries.
        QCOMPARE(boxes.LastStyle() & forms::MsgBoxButtonsMask, int(forms::YesNo));
        QCOMPARE(g->RangeCount(), 3);
        // Row 0 is the selected one, yet the range from 51 to 100 goes.
        boxes.Answer(forms::Yes);
        Click(g->Command13);
        QCOMPARE(Items(g->lstPsy1), (QStringList{"0", "16"}));
        QCOMPARE(Items(g->lstPsy2), (QStringList{"15", "50"}));
        QCOMPARE(g->psyTestAns, (QStringList{"Мало!x", "Средне"}));
        QCOMPARE(g->txtPsy->Text(), RemovedHint);
        QVERIFY(g->txtPsy->isReadOnly());
        // The range that was selected opens again with a click.
        ClickListRow(g->lstPsy1, 0);
        QCOMPARE(g->txtPsy->Text(), QStringLiteral("Мало!x"));
        QVERIFY(!g->txtPsy->isReadOnly());

        // One answer for each of the two clicks that follow.
        boxes.Answer(forms::Yes).Answer(forms::Yes);
        Click(g->Command13);
        Click(g->Command13);
        QCOMPARE(g->RangeCount(), 0);
        QCOMPARE(g->lstPsy1->count(), 0);
        boxes.Answer(forms::Ok);
        Click(g->Command13);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Промежутков нет!"));
        // Without ranges the list shrinks to its first entry, the kind.
        QCOMPARE(g->GradingList(), QStringList{"0"});
    }

    // The wizard hosts the same editors in its own places and names.
    void wizardLayouts()
    {
        // The host is never shown, so the checks keep to geometry, names, texts and enabled state.
        // It owns both steps, which are deleted with it.
        QWidget host;
        host.resize(forms::Px(6930), forms::Px(4815));
        auto* step1 = new QGroupBox(&host);
        step1->resize(forms::Px(6915), forms::Px(4395));
        auto* g = new GradingEditor(WizardGradingLayout(), step1);
        QCOMPARE(g->Combo3->geometry(), forms::TwipsRect(120, 1860, 6675, 315));
        QCOMPARE(g->Text[3]->geometry(), forms::TwipsRect(4740, 600, 555, 285));
        QCOMPARE(g->Text[10]->geometry(), forms::TwipsRect(5700, 1680, 555, 285));
        // Object names are shifted against the member names here: the member Command12 is called
        // "Command11", and so on. Code that looks up a button by name must not assume the two
        // agree.
        QCOMPARE(g->Command12->objectName(), QStringLiteral("Command11"));
        QCOMPARE(g->Command12->text(), QStringLiteral("Добавить вывод"));
        QCOMPARE(g->Command13->objectName(), QStringLiteral("Command12"));
        QCOMPARE(g->Command14->objectName(), QStringLiteral("Command13"));
        // The wizard starts with one range from 0 to 15, while the editor window starts with none.
        QCOMPARE(Items(g->lstPsy1), QStringList{"0"});
        QCOMPARE(Items(g->lstPsy2), QStringList{"15"});
        QCOMPARE(g->psyTestAns, QStringList{DefaultConclusionText("0", "15")});

        auto* step2 = new SettingsPage(WizardSettingsLayout(), &host);
        QCOMPARE(step2->title(), QStringLiteral("Шаг 2. Общие настройки."));
        QCOMPARE(step2->txtName->geometry(), forms::TwipsRect(2700, 300, 4095, 255));
        QCOMPARE(step2->CheckOf->geometry(), forms::TwipsRect(60, 3900, 6735, 255));
        QCOMPARE(step2->shuffleLabel->toolTip(), QStringLiteral("Вопросы будут появлятся в произвольном порядке"));
        // The report box lies on the other step, so it has to be handed over before a choice of
        // kind can disable it.
        g->SetReportBox(step2->CheckNAns);
        g->Combo3->setCurrentIndex(0);
        QVERIFY(!step2->CheckNAns->isEnabled());
    }
};

ZORVIN_TEST(TestGrading)
#include "TestGrading.moc"
