/*
 * Drives the editor window by clicks and typing to check the settings page and the press of
 * Command11 that takes settings and grading over. The results are read from three members of the
 * window: List8 holds the settings, lstTst the grading lines and questions the question table.
 * What a press does depends on the page on show, so the tests switch pages with Command9 and
 * Command10 before pressing Command11. Where a message is expected, its answer is queued before
 * the action that raises it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor/ButtonFace.h"
#include "editor/GradingEditor.h"
#include "editor/MultiLineText.h"
#include "editor/SettingsPage.h"
#include "forms/Colors.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TypeText.h"

using namespace editor;
using namespace editortest;
using teststore::FieldMedia;
using teststore::FieldText;

namespace {

const QString NotNumeric = QStringLiteral("Значение должно быть числовым.");
const QString NotPositive = QStringLiteral("Значение должно быть положительным.");
const QString BandError =
    QStringLiteral("Ошибка в системе оценивания теста на проверку знаний, проверьте её правильность");

// Ten questions that differ in every field.
QList<teststore::QuestionRecord> TenQuestions()
{
    QList<teststore::QuestionRecord> rows;
    for (int n = 1; n <= 10; ++n) {
        // n % 6 + 1 keeps the key within the rows 1 to 6: question 5 gets "6", question 6 gets
        // "1".
        teststore::QuestionRecord q = Question(QStringLiteral("Q%1").arg(n), "1", QString::number(n % 6 + 1),
                                               QString::number(n), QStringLiteral("/m/%1.jpg").arg(n));
        // Set by hand because the call above does not pass this field; a distinct value per row
        // lets whole-row comparisons notice a mix-up.
        q[teststore::FieldV3] = QStringLiteral("v%1").arg(n);
        rows << q;
    }
    return rows;
}

// From the settings page to the questions, as the author goes.
void Apply(OpenEditor& ed)
{
    // With the question page on show, Command11 only checks the bands and takes the grading again.
    // Going to the settings page first makes the press take the settings over too.
    if (ed->Frame3->isVisible())
        Click(ed->Command10);
    Click(ed->Command11);
}

}  // namespace

// The general settings page and "Вопросы", which takes it and the grading over.
class TestSettingsAndApply : public QObject {
    Q_OBJECT
private slots:
    void loadState()
    {
        // Built directly and not through OpenEditor, with no records or settings passed, so the
        // values below are the page's starting state.
        frmMain window(QString{});
        QCOMPARE(window.Frame2->txtName->text(), QStringLiteral("Тест 1"));
        QCOMPARE(window.Frame2->txtNQ->text(), QStringLiteral("10"));
        QCOMPARE(window.Frame2->Combo1->currentIndex(), -1);
        QVERIFY(window.Frame2->chkShield->isChecked() && !window.Frame2->chkBlock->isChecked() &&
                !window.Frame2->chkTime->isChecked());
        // The seconds boxes and the bonus tick are disabled while chkTime is off, yet the boxes
        // already hold the 180 and 30 checked next.
        QVERIFY(!window.Frame2->txtTime->isEnabled() && !window.Frame2->chkFast->isEnabled() &&
                !window.Frame2->txtFast->isEnabled());
        QCOMPARE(window.Frame2->txtTime->text(), QStringLiteral("180"));
        QCOMPARE(window.Frame2->txtFast->text(), QStringLiteral("30"));
        QVERIFY(!window.Frame2->CheckNAns->isChecked() && !window.Frame2->CheckOf->isChecked());
        QCOMPARE(window.Frame2->title(), QStringLiteral("Настройки."));
        QCOMPARE(window.Frame2->countLabel->toolTip(), QStringLiteral("Общее количество вопросов в тесте"));
        QCOMPARE(window.Frame2->bonusBeforeLabel->text(), QStringLiteral("За каждые оставшиеся"));
        QCOMPARE(window.Frame2->CheckNAns->text(), QStringLiteral("Отчёт о неправильных ответах"));
    }

    // The time limit enables its boxes; the bonus keeps its tick when the limit goes,
    // and its seconds still reach the settings list.
    void timeAndBonus()
    {
        OpenEditor ed({Question("Q1", "2", "1")});
        QVERIFY(ed.Ready());
        Click(ed->Command10);
        ClickBox(ed->Frame2->chkTime);
        QVERIFY(ed->Frame2->txtTime->isEnabled() && ed->Frame2->chkFast->isEnabled() &&
                !ed->Frame2->txtFast->isEnabled());
        ClickBox(ed->Frame2->chkFast);
        QVERIFY(ed->Frame2->txtFast->isEnabled());
        ReplaceText(ed->Frame2->txtFast, QStringLiteral("20"));
        // Taking the limit away disables all three controls at once, including txtFast, which was
        // enabled by a tick that stays.
        ClickBox(ed->Frame2->chkTime);
        QVERIFY(!ed->Frame2->txtTime->isEnabled() && !ed->Frame2->chkFast->isEnabled() &&
                !ed->Frame2->txtFast->isEnabled());
        QVERIFY(ed->Frame2->chkFast->isChecked());
        Click(ed->Command11);
        // The fifth entry is 0 because the limit is off; the sixth still carries the 20 typed
        // earlier, although its box is disabled by now.
        QCOMPARE(ed->List8, (QStringList{"1", "6", "1", "0", "0", "20", "0", "0"}));
    }

    // The number boxes are checked when they lose the focus; a refused value keeps it,
    // so the press on a page button switches nothing.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Three boxes with three texts each give nine rows, and two single cases follow. An empty
        // message marks a text that must be accepted, such as the fraction "1,5".
        for (const char* box : {"txtNQ", "txtTime", "txtFast"}) {
            QTest::addRow("%s zero", box) << box << "0" << NotPositive;
            QTest::addRow("%s letters", box) << box << "abc" << NotNumeric;
            QTest::addRow("%s fraction", box) << box << "1,5"
                                              << "";
        }
        QTest::addRow("txtNQ empty") << "txtNQ"
                                     << "" << NotNumeric;
        QTest::addRow("txtTime negative") << "txtTime"
                                          << "-5" << NotPositive;
    }

    void numberBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        testsupport::MsgBoxQueue boxes;
        // The 100 and 10 switch the limit and the bonus on. With zeros there, txtTime and txtFast
        // would be disabled and could not be typed into.
        OpenEditor ed({Question("Q1", "2", "1")}, Settings("1", "6", "1", "0", "100", "10"));
        QVERIFY(ed.Ready());
        Click(ed->Command10);
        // The lookup goes by object name, so the widgets must be named exactly as in the data
        // rows. A missing name gives null, which the next line catches.
        auto* edit = ed->Frame2->findChild<QLineEdit*>(box);
        QVERIFY(edit && edit->isEnabled());
        ReplaceText(edit, text);
        if (!message.isEmpty())
            boxes.Answer(forms::Ok);
        // The press takes the focus from the edit and so triggers its check. An accepted value
        // lets the press go on and bring up Frame1.
        Click(ed->Command9);
        if (message.isEmpty()) {
            QCOMPARE(boxes.Count(), 0);
            QVERIFY(ed->Frame1->isVisible());
            return;
        }
        QCOMPARE(boxes.LastPrompt(), message);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QVERIFY(edit->hasFocus());
        // The refused text is left in the box to be corrected, not reset to the former value.
        QCOMPARE(edit->text(), text);
        QVERIFY(ed->Frame2->isVisible());
    }

    // The question table follows the count; the rows that stay are whole.
    void tableFollowsCount()
    {
        OpenEditor ed(TenQuestions(), Settings("10"));
        QVERIFY(ed.Ready());
        // A copy from before the first change, used as the yardstick after growing and again after
        // shrinking.
        const teststore::QuestionTable ten = ed->questions;

        Click(ed->Command10);
        ReplaceText(ed->Frame2->txtNQ, QStringLiteral("12"));
        Click(ed->Command11);
        QCOMPARE(ed->questions.RowCount(), 12);
        for (int row = 0; row < 10; ++row)
            QCOMPARE(ed->questions.Row(row), ten.Row(row));
        // Growing from 10 to 12 appends two default rows. Rows count from 0 but questions from 1,
        // so row 10 holds the defaults of question 11.
        QCOMPARE(ed->questions.Row(10), teststore::NewQuestionDefaults(11));
        QCOMPARE(ed->questions.Row(11), teststore::NewQuestionDefaults(12));
        QCOMPARE(ed.Get(FieldText, 11), QStringLiteral("Вопрос 12"));
        QCOMPARE(ed->List8.value(0), QStringLiteral("12"));

        Click(ed->Command10);
        // Shrinking cuts from the end: of the 12 rows the two defaults and the old questions 9 and
        // 10 go, and the first eight must equal the originals.
        ReplaceText(ed->Frame2->txtNQ, QStringLiteral("8"));
        Click(ed->Command11);
        QCOMPARE(ed->questions.RowCount(), 8);
        for (int row = 0; row < 8; ++row)
            QCOMPARE(ed->questions.Row(row), ten.Row(row));

        // Taking over an unchanged count must leave the table as it is. Apply is needed because
        // the last press left the question page on show.
        const teststore::QuestionTable eight = ed->questions;
        Apply(ed);
        QCOMPARE(ed->questions, eight);
    }

    // A fraction sizes the table by its whole part; the question on screen that was
    // trimmed away gives way to the last one left.
    void trimBelowScreen()
    {
        OpenEditor ed(TenQuestions(), Settings("10"));
        QVERIFY(ed.Ready());
        // Six steps on from question 1 lead to question 7, which the count set below will cut off.
        for (int i = 0; i < 6; ++i)
            Click(ed.page->Command3);
        QCOMPARE(ed->txtNow->text(), QStringLiteral("7"));
        Click(ed->Command10);
        ReplaceText(ed->Frame2->txtNQ, QStringLiteral("3,7"));
        Click(ed->Command11);
        // 3,7 is cut to 3 and not rounded to 4, while List8 keeps the text as typed. Question 7 is
        // gone, so question 3 comes up, which is row 2.
        QCOMPARE(ed->questions.RowCount(), 3);
        QCOMPARE(ed->List8.value(0), QStringLiteral("3,7"));
        QCOMPARE(ed->txtNow->text(), QStringLiteral("3"));
        QCOMPARE(ed.page->txtQ->Text(), QStringLiteral("Q3"));
        QCOMPARE(ed.page->CurrentRow(), 2);
        // The question on screen is a row again: its changes are stored.
        TypeIntoQuestion(ed.page, QStringLiteral("?"));
        // The press stores the question on screen. The media path checked afterwards shows that
        // the rest of the row came through both the trimming and the store.
        Click(ed.page->Command4);
        QCOMPARE(ed.Get(FieldText, 2), QStringLiteral("Q3?"));
        QCOMPARE(ed.Get(FieldMedia, 2), QStringLiteral("/m/3.jpg"));
    }

    // What "Вопросы" refuses: nothing changes and the page stays.
    void refused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changeMessages");  // boxes shown while setting the text
        QTest::addColumn<QString>("message");
        // The upper end has to lie above the lower one: with a lower end of 61, an upper end of 61
        // is already refused.
        QTest::newRow("upper equals lower") << "Text4"
                                            << "61" << 0 << BandError;
        QTest::newRow("upper below lower") << "Text10"
                                           << "-1" << 0 << BandError;
        // Two messages in all: one while the text is set, and one more from the press on
        // Command11.
        QTest::newRow("band not a number") << "Text6"
                                           << "" << 1 << NotNumeric;
        QTest::newRow("count not a number") << "txtNQ"
                                            << "x" << 0 << NotNumeric;
        QTest::newRow("count zero") << "txtNQ"
                                    << "0" << 0 << NotPositive;
        // 0,5 is above zero, but its whole part would size the table to no rows, so it is refused
        // as not positive.
        QTest::newRow("count below one") << "txtNQ"
                                         << "0,5" << 0 << NotPositive;
        QTest::newRow("count beyond the rows a test holds")
            << "txtNQ"
            << "40000" << 0 << "Вопросов в тесте может быть не больше 32767.";
    }

    void refused()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, changeMessages);
        QFETCH(QString, message);
        testsupport::MsgBoxQueue boxes;
        OpenEditor ed(TenQuestions(), Settings("10"));
        QVERIFY(ed.Ready());
        // A marker that the grading would not produce, so any takeover during the refused press
        // would show up as a changed list.
        ed->lstTst = QStringList{"1", "kept"};
        const QStringList list8 = ed->List8;
        const teststore::QuestionTable table = ed->questions;
        // Leaves a known page on show, so that the check for Frame1 below can tell that the
        // refused press did not switch pages.
        Click(ed->Command9);
        for (int i = 0; i < changeMessages; ++i)
            boxes.Answer(forms::Ok);
        // Set as a loaded test sets it: the boxes' own checks run on typing and leaving.
        ed.window->findChild<QLineEdit*>(box)->setText(text);
        // Makes sure the messages counted so far came from setting the text, which keeps the
        // prompt checked below the one raised by the press.
        QCOMPARE(boxes.Count(), changeMessages);

        boxes.Answer(forms::Ok);
        Click(ed->Command11);
        QCOMPARE(boxes.LastPrompt(), message);
        QVERIFY(ed->Frame1->isVisible() && ed->Frame3->isHidden());
        QVERIFY(!ed->Command7->isEnabled());
        QCOMPARE(ed->List8, list8);
        QCOMPARE(ed->questions, table);
        QCOMPARE(ed->lstTst, (QStringList{"1", "kept"}));
    }

    // The settings list and the grading lines; a second "Вопросы" on the question page
    // only checks the bands and takes the grading over again.
    void listsTakenOver()
    {
        // "x" matches no entry of Combo1, so nothing is chosen there and the second settings entry
        // is taken over as an empty text.
        OpenEditor ed({Question("Q1", "2", "1")}, Settings("1", "x"));
        QVERIFY(ed.Ready());
        QCOMPARE(ed->Frame2->Combo1->currentIndex(), -1);
        Click(ed->Command10);
        ClickBox(ed->Frame2->chkBlock);
        ClickBox(ed->Frame2->CheckOf);
        ClickBox(ed->Frame2->CheckNAns);
        ClickBox(ed->Frame2->chkTime);
        ReplaceText(ed->Frame2->txtTime, QStringLiteral("90"));
        Click(ed->Command9);
        QVERIFY(ChooseEntry(ed->Combo3, 1));
        Click(ed->Command11);
        // The limit gives "90" and the unticked bonus "0"; the ones come from the shield, which
        // was on already, and from the boxes ticked above.
        QCOMPARE(ed->List8, (QStringList{"1", "", "1", "1", "90", "0", "1", "1"}));
        QCOMPARE(ed->lstTst, KnowledgeGrading());

        // On the question page: the settings list stays, the grading is taken again.
        ed->Frame2->chkShield->setChecked(false);
        // Only the upper end is typed; the lower end of the band above follows as one more. With
        // 70 the lines become 61 to 70 and 71 to 100.
        ed->grading->Text[4]->setText(QStringLiteral("70"));
        Click(ed->Command11);
        // Still "1" although the shield was just unticked, which shows that this press did not
        // read the settings page.
        QCOMPARE(ed->List8.value(2), QStringLiteral("1"));
        QCOMPARE(ed->lstTst.value(1), QStringLiteral("71-=-100"));
        QCOMPARE(ed->lstTst.value(2), QStringLiteral("61-=-70"));

        // A psychological test gives its ranges; no kind chosen gives no lines at all.
        Click(ed->Command9);
        QVERIFY(ChooseEntry(ed->Combo3, 0));
        ed->grading->AppendConclusionRange("0", "40", "A");
        // A conclusion may run over several lines. It stays one entry of the list, line break
        // included, behind its two bounds.
        ed->grading->AppendConclusionRange("41", "100", "B\r\nC");
        Click(ed->Command11);
        QCOMPARE(ed->lstTst, (QStringList{"0", "0-=-40-=-A", "41-=-100-=-B\r\nC"}));
        QCOMPARE(ed->List8.value(7), QStringLiteral("0"));  // the report went with the kind
        // The question page is on show after the last press, so the next one only takes the
        // grading again. Even the leading line that told the kind has to go.
        ed->Combo3->setCurrentIndex(-1);
        Click(ed->Command11);
        QVERIFY(ed->lstTst.isEmpty());
    }
};

ZORVIN_TEST(TestSettingsAndApply)
#include "TestSettingsAndApply.moc"
