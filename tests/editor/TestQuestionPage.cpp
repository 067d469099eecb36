/*
 * Drives a question-editing page with clicks, typed text and combo choices, then compares what the
 * widgets show with the fields held in the store. A test opens an editor on a list of question
 * records and, where it uses OpenEditor, checks Ready() before touching the page. Command3 goes to
 * the next question and Command4 to the previous one; that move writes the page to the record
 * being left, so the stored fields are read after it. The helpers at the top reduce widget state
 * to a short string, list or number that one comparison can cover.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "editor/ButtonFace.h"
#include "editor/MultiLineText.h"
#include "editor/QuestionPage.h"
#include "forms/Colors.h"
#include "forms/Image.h"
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
using teststore::FieldKey;
using teststore::FieldPoints;
using teststore::FieldText;
using teststore::FieldType;
using testsupport::Items;

namespace {

// Joins the one-based numbers of the checked rows in row order, whatever order they were clicked
// in: rows 3 and 1 give "13". That is also the form of a stored type 1 key, so the two can be
// compared as text. No check gives an empty string.
QString Ticks(const QuestionPage* page)
{
    QString ticks;
    for (int i = 0; i < VariantRows; ++i) {
        if (page->C[i]->isChecked())
            ticks += QString::number(i + 1);
    }
    return ticks;
}

// Returns the one-based row of the first checked option. Rows start at 1, so 0 can only mean that
// none is checked.
int ChosenOption(const QuestionPage* page)
{
    for (int i = 0; i < VariantRows; ++i) {
        if (page->O[i]->isChecked())
            return i + 1;
    }
    return 0;
}

// Returns the raw texts rather than numbers, so "05" and "5" stay different; keysStoredAndShown
// relies on that.
QStringList Boxes(const QuestionPage* page)
{
    QStringList texts;
    for (const QLineEdit* box : page->B)
        texts << box->text();
    return texts;
}

// What of the page is visible: variant rows, check marks, options, points, typed answers.
QString Editors(const QuestionPage* page)
{
    QString shown;
    // isVisible() is true only if the widget and all its ancestors are shown, so Editors() gives a
    // useful answer only while the window is open.
    const auto all = [](const auto& controls) {
        return std::all_of(controls.begin(), controls.end(), [](const QWidget* w) { return w->isVisible(); });
    };
    // Not the opposite of the lambda above: when some controls are visible and some are not, both
    // return false, and that case becomes the '?' below.
    const auto none = [](const auto& controls) {
        return std::none_of(controls.begin(), controls.end(), [](const QWidget* w) { return w->isVisible(); });
    };
    // Command16 and Command17 are left out because they appear only while an answer is being
    // added; including them would turn the normal typed-answer state into '?'. Tests check those
    // two separately.
    const std::initializer_list<QWidget*> typed = {page->Label47,   page->Label50, page->lstVar,
                                                   page->lstVarBal, page->txtVar,  page->txtVarBal,
                                                   page->Command15, page->Check1,  page->cmdVarDel};
    // The order of the tuples fixes the order of the letters, so a page with texts and options
    // reads "TO", not "OT". 'T' needs both T and RowLabel: if one group is shown without the
    // other, neither flag is true and the result is '?'.
    for (const auto& [letter, shownAll, shownNone] :
         {std::tuple{'T', all(page->T) && all(page->RowLabel), none(page->T) && none(page->RowLabel)},
          std::tuple{'C', all(page->C), none(page->C)}, std::tuple{'O', all(page->O), none(page->O)},
          std::tuple{'B', all(page->B), none(page->B)}, std::tuple{'5', all(typed), none(typed)}}) {
        if (shownAll)
            shown += QLatin1Char(letter);
        else if (!shownNone)
            shown += u'?';  // partly shown: never right
    }
    return shown;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills the table
// from which the slot of the same name is called once per row.
class TestQuestionPage : public QObject {
    Q_OBJECT
private slots:
    // What each answer type shows, and the points box enabled for types 1 and 2 only.
    void answerTypeEditors_data()
    {
        // The entry is the zero-based index in Combo2, one less than the stored type: type "2" is
        // entry 1.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("editors");
        QTest::addColumn<bool>("pointsEnabled");
        QTest::newRow("Метка") << 0 << "TC" << true;
        QTest::newRow("Переключатель") << 1 << "TO" << true;
        QTest::newRow("Метка, балы за варианты") << 2 << "TB" << false;
        QTest::newRow("Переключатель, балы за варианты") << 3 << "TB" << false;
        // No 'T' is expected here: the typed-answer editor replaces the variant texts too, not
        // just the marks beside them.
        QTest::newRow("Ввод с клавиатуры") << 4 << "5" << false;
    }

    void answerTypeEditors()
    {
        QFETCH(int, entry);
        QFETCH(QString, editors);
        QFETCH(bool, pointsEnabled);
        // Stored as type "2", so the page must open on entry 1 with "TO" before anything is
        // switched.
        OpenEditor ed({Question(QStringLiteral("Q1"), "2", "1")});
        QVERIFY(ed.Ready());
        QCOMPARE(ed.page->Combo2->currentIndex(), 1);
        QCOMPARE(Editors(ed.page), QStringLiteral("TO"));
        // Leave the entry first, so that choosing it is a real change.
        QVERIFY(ChooseEntry(ed.page->Combo2, entry == 0 ? 1 : 0));
        // For entry 0 the path is 1, 1, 0; for entry 1 it is 1, 0, 1; for the others it goes
        // through 0. The last step therefore changes the index in every row.
        QVERIFY(ChooseEntry(ed.page->Combo2, entry));
        QCOMPARE(Editors(ed.page), editors);
        QCOMPARE(ed.page->txtBall->isEnabled(), pointsEnabled);
        QVERIFY(ed.page->Command16->isHidden());
        QVERIFY(ed.page->Command17->isHidden());
        // Switching stores nothing.
        QCOMPARE(ed.Get(FieldType, 0), QStringLiteral("2"));
    }

    // The points boxes are reset unless the stored type has points per variant; the
    // accepted answers are emptied unless it is a typed answer.
    void switchingResets()
    {
        // No answer is queued, and the count of 0 at the end proves that none of the switches or
        // moves brought up a message box. Declared before the editor, it is destroyed after it.
        testsupport::MsgBoxQueue boxes;
        // The four questions differ in stored type (3, 1, 5, 2) because the stored type, not the
        // one last chosen, decides what a switch resets.
        OpenEditor ed({Question("Q1", "3", "4~2~7~0~0~1~", "14"), Question("Q2", "1", "2"),
                       Question("Q3", "5", "1~a~1~b~2~", "2"), Question("Q4", "2", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        QCOMPARE(Boxes(page), (QStringList{"4", "2", "7", "0", "0", "1"}));
        // Entries 3 and 2 both use the points per variant, and the stored type is "3", so going
        // there and back must leave all six values alone.
        QVERIFY(ChooseEntry(page->Combo2, 3));
        QVERIFY(ChooseEntry(page->Combo2, 2));
        QCOMPARE(Boxes(page), (QStringList{"4", "2", "7", "0", "0", "1"}));

        Click(page->Command3);  // to Q2, stored as "Метка"
        QCOMPARE(page->txtNow->text(), QStringLiteral("2"));
        // The boxes held Q1's values a moment ago. Stored type "1" has no points per variant, so
        // the switch must show zeros and not let 4, 2, 7 leak into Q2.
        QVERIFY(ChooseEntry(page->Combo2, 2));
        QCOMPARE(Boxes(page), QStringList(6, "0"));
        ReplaceText(page->B[0], QStringLiteral("5"));
        // Entry 3 uses the same boxes as entry 2, but the typed 5 is still lost: the record has
        // type "1", so each switch resets them.
        QVERIFY(ChooseEntry(page->Combo2, 3));
        QCOMPARE(Boxes(page), QStringList(6, "0"));

        Click(page->Command3);  // to Q3, a typed answer
        QCOMPARE(Items(page->lstVar), (QStringList{"a", "b"}));
        // Entry 0 hides the answer lists; coming back to entry 4 must find both lists filled,
        // since the stored type is "5".
        QVERIFY(ChooseEntry(page->Combo2, 0));
        QVERIFY(ChooseEntry(page->Combo2, 4));
        QCOMPARE(Items(page->lstVar), (QStringList{"a", "b"}));
        QCOMPARE(Items(page->lstVarBal), (QStringList{"1", "2"}));

        Click(page->Command3);  // to Q4, stored as "Переключатель"
        QVERIFY(ChooseEntry(page->Combo2, 4));
        QCOMPARE(page->lstVar->count(), 0);
        // Adding an answer takes three steps in this order: Command15 enters add mode, the two
        // boxes take the answer and its points, and Command16 puts them in the lists.
        Click(page->Command15);
        ReplaceText(page->txtVar, QStringLiteral("x"));
        ReplaceText(page->txtVarBal, QStringLiteral("1"));
        Click(page->Command16);
        QCOMPARE(Items(page->lstVar), QStringList{"x"});
        // Add mode, then another type and back: the list starts empty, out of add mode.
        Click(page->Command15);
        QVERIFY(page->Command16->isVisible());
        // The record still has type "2", so this switch must drop the added "x" as well as end add
        // mode.
        QVERIFY(ChooseEntry(page->Combo2, 0));
        QVERIFY(page->Command16->isHidden() && page->Command17->isHidden());
        QVERIFY(ChooseEntry(page->Combo2, 4));
        QCOMPARE(page->lstVar->count(), 0);
        QCOMPARE(page->lstVarBal->count(), 0);
        QVERIFY(page->Command15->isVisible());
        QVERIFY(page->Command16->isHidden() && page->Command17->isHidden());

        // The typed-answer editor chosen again while adding keeps "ДОБАВИТЬ" and "ОТМЕНА".
        Click(page->Command15);
        // Entry 4 is already current, so choosing it again would not change the index. The direct
        // call runs the switch with the same entry.
        page->SwitchAnswerType();
        QVERIFY(page->Command15->isVisible());
        QVERIFY(page->Command16->isVisible() && page->Command17->isVisible());
        QCOMPARE(boxes.Count(), 0);
    }

    // The variant count enables rows without touching their content.
    void variantRows()
    {
        // The second setting, "3", is the variant count. Combo1 starts at a count of 2, so 3 is
        // index 1, and the index is always the count minus 2.
        OpenEditor ed({Question("Q1", "3", "1~2~3~4~5~6~", "21")}, Settings("1", "3"));
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        // Returns the number of enabled rows, or -1 if the four controls of a row disagree or the
        // enabled rows are not an unbroken run from the top. With rows 1 and 3 enabled, the third
        // pass has rows at 2 against i + 1 at 3, giving -1.
        const auto enabledRows = [page] {
            int rows = 0;
            for (int i = 0; i < VariantRows; ++i) {
                const bool on = page->T[i]->isEnabled();
                if (page->C[i]->isEnabled() != on || page->O[i]->isEnabled() != on || page->B[i]->isEnabled() != on)
                    return -1;
                rows += on ? 1 : 0;
                if (on && rows != i + 1)
                    return -1;
            }
            return rows;
        };
        QCOMPARE(ed->Frame2->Combo1->currentIndex(), 1);
        QCOMPARE(enabledRows(), 3);
        Click(ed->Command10);
        QVERIFY(ChooseEntry(ed->Frame2->Combo1, 2));  // "4"
        QCOMPARE(enabledRows(), 4);
        QVERIFY(ChooseEntry(ed->Frame2->Combo1, 4));  // "6"
        QCOMPARE(enabledRows(), 6);
        QVERIFY(ChooseEntry(ed->Frame2->Combo1, 0));  // "2"
        QCOMPARE(enabledRows(), 2);
        // Row 6 is disabled at a count of 2, but its text and the points in all six rows must
        // survive, so raising the count later brings them back.
        QCOMPARE(page->T[5]->text(), QStringLiteral("Вариант 6"));
        QCOMPARE(Boxes(page), (QStringList{"1", "2", "3", "4", "5", "6"}));
    }

    // Every answer type stored by leaving the question, then shown again on the way back.
    void keysStoredAndShown()
    {
        testsupport::MsgBoxQueue boxes;
        QList<teststore::QuestionRecord> rows;
        // All six questions start alike, as type "2" with option 1, so any difference found later
        // comes from the edits below.
        for (int n = 1; n <= 6; ++n)
            rows << Question(QStringLiteral("Вопрос %1").arg(n), "2", "1");
        OpenEditor ed(rows, Settings("6"));
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;

        // 1: "Метка" with rows 3 and 1 ticked and 4 points.
        QVERIFY(ChooseEntry(page->Combo2, 0));
        QCOMPARE(Ticks(page), QStringLiteral("1"));  // the page's load state
        // Row 1 starts ticked, so the clicks untick 1, tick 3 and tick 1 again. Row 1 is ticked
        // last, yet the key must be "13": it follows row order, not click order.
        ClickBox(page->C[0]);
        ClickBox(page->C[2]);
        ClickBox(page->C[0]);
        ReplaceText(page->txtBall, QStringLiteral("4"));
        TypeIntoQuestion(page, QStringLiteral("!"));
        Click(page->Command3);
        QCOMPARE(ed.Get(FieldKey, 0), QStringLiteral("13"));
        QCOMPARE(ed.Get(FieldType, 0), QStringLiteral("1"));
        QCOMPARE(ed.Get(FieldPoints, 0), QStringLiteral("4"));
        QCOMPARE(ed.Get(FieldText, 0), QStringLiteral("Вопрос 1!"));
        QVERIFY(page->txtQ->hasFocus());

        // 2: "Переключатель" on row 4, kept when the variant count then hides that row.
        ClickBox(page->O[3]);
        Click(ed->Command10);
        QVERIFY(ChooseEntry(ed->Frame2->Combo1, 1));  // "3"
        Click(ed->Command11);
        // The disabled option stays checked, and the key stored next is still "4", although only
        // three variants are in use.
        QVERIFY(!page->O[3]->isEnabled() && page->O[3]->isChecked());
        Click(page->Command3);
        QCOMPARE(ed.Get(FieldKey, 1), QStringLiteral("4"));
        QCOMPARE(ed.Get(FieldType, 1), QStringLiteral("2"));

        // 3: points per variant, marks: the sum of the positive points.
        QVERIFY(ChooseEntry(page->Combo2, 2));
        // With 2, -1 and 3 the stored points are 2 + 3 = 5; the negative value is skipped, not
        // subtracted. The key holds all six boxes, untouched ones as 0, each followed by "~".
        ReplaceText(page->B[0], QStringLiteral("2"));
        ReplaceText(page->B[1], QStringLiteral("-1"));
        ReplaceText(page->B[2], QStringLiteral("3"));
        Click(page->Command3);
        QCOMPARE(ed.Get(FieldKey, 2), QStringLiteral("2~-1~3~0~0~0~"));
        QCOMPARE(ed.Get(FieldType, 2), QStringLiteral("3"));
        QCOMPARE(ed.Get(FieldPoints, 2), QStringLiteral("5"));

        // 4: points per variant, option: the text of the later largest box.
        QVERIFY(ChooseEntry(page->Combo2, 3));
        // "5" and "05" are equal as numbers, so this pair shows two rules at once: the later box
        // wins a tie, and its text is stored as typed, giving "05" and not "5".
        ReplaceText(page->B[0], QStringLiteral("2"));
        ReplaceText(page->B[1], QStringLiteral("5"));
        ReplaceText(page->B[2], QStringLiteral("05"));
        Click(page->Command3);
        QCOMPARE(ed.Get(FieldKey, 3), QStringLiteral("2~5~05~0~0~0~"));
        QCOMPARE(ed.Get(FieldPoints, 3), QStringLiteral("05"));

        // 5: typed answers, letter case off.
        QVERIFY(ChooseEntry(page->Combo2, 4));
        ClickBox(page->Check1);
        // The two answers differ only in letter case. Both must be kept as separate entries even
        // with Check1 off.
        for (const auto& [answer, points] : {std::pair{"Москва", "3"}, std::pair{"москва", "-2"}}) {
            Click(page->Command15);
            ReplaceText(page->txtVar, QString::fromUtf8(answer));
            ReplaceText(page->txtVarBal, QString::fromLatin1(points));
            Click(page->Command16);
        }
        Click(page->Command3);
        // The key begins with the letter-case flag, 0 for off, followed by answer and points in
        // pairs, each field ended by "~". The -2 does not lower the question's points, which stay
        // at 3.
        QCOMPARE(ed.Get(FieldKey, 4), QStringLiteral("0~Москва~3~москва~-2~"));
        QCOMPARE(ed.Get(FieldType, 4), QStringLiteral("5"));
        QCOMPARE(ed.Get(FieldPoints, 4), QStringLiteral("3"));
        QCOMPARE(page->lstVar->count(), 0);  // question 6 has none

        // 6: new points, left with "<", which stores exactly as ">" does.
        ReplaceText(page->txtBall, QStringLiteral("8"));
        Click(page->Command4);
        QCOMPARE(ed.Get(FieldPoints, 5), QStringLiteral("8"));
        QCOMPARE(ed.Get(FieldKey, 5), QStringLiteral("1"));

        // Back through the questions: each shows what was stored.
        QCOMPARE(page->txtNow->text(), QStringLiteral("5"));
        QCOMPARE(Items(page->lstVar), (QStringList{"Москва", "москва"}));
        QCOMPARE(Items(page->lstVarBal), (QStringList{"3", "-2"}));
        QVERIFY(!page->Check1->isChecked());
        QCOMPARE(page->txtBall->text(), QStringLiteral("3"));
        Click(page->Command4);
        QCOMPARE(Boxes(page), (QStringList{"2", "5", "05", "0", "0", "0"}));
        QCOMPARE(page->txtBall->text(), QStringLiteral("05"));
        QVERIFY(!page->txtBall->isEnabled());
        Click(page->Command4);
        QCOMPARE(page->Combo2->currentIndex(), 2);
        QCOMPARE(page->txtBall->text(), QStringLiteral("5"));
        Click(page->Command4);
        // Option 4 is shown again although the variant count is now 3: loading does not limit the
        // choice to the enabled rows.
        QCOMPARE(ChosenOption(page), 4);
        Click(page->Command4);
        QCOMPARE(page->txtNow->text(), QStringLiteral("1"));
        QCOMPARE(Ticks(page), QStringLiteral("13"));
        QCOMPARE(page->txtQ->Text(), QStringLiteral("Вопрос 1!"));
        // Moving to and fro must rewrite the existing records and never add one.
        QCOMPARE(ed->questions.RowCount(), 6);
        QCOMPARE(boxes.Count(), 0);
    }

    // A refused move: the pressed button flashes red for 200 ms, the focus goes to the
    // question text, the press clicks nothing and nothing is stored.
    void boundsRefused_data()
    {
        // "start" is the one-based question the press begins on, and "next" picks Command3 over
        // Command4. A single question is both first and last, so both directions are refused.
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("refused");
        QTest::newRow("one question, >") << 1 << 1 << true << true;
        QTest::newRow("one question, <") << 1 << 1 << false << true;
        QTest::newRow("first, <") << 3 << 1 << false << true;
        QTest::newRow("first, >") << 3 << 1 << true << false;
        QTest::newRow("last, >") << 3 << 3 << true << true;
        QTest::newRow("last, <") << 3 << 3 << false << false;
    }

    void boundsRefused()
    {
        QFETCH(int, questions);
        QFETCH(int, start);
        QFETCH(bool, next);
        QFETCH(bool, refused);
        QList<teststore::QuestionRecord> rows;
        for (int n = 1; n <= questions; ++n)
            rows << Question(QStringLiteral("Вопрос %1").arg(n), "2", "1");
        OpenEditor ed(rows);
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        for (int n = 1; n < start; ++n)
            Click(page->Command3);
        QCOMPARE(page->txtNow->text(), QString::number(start));
        QPushButton* pressed = next ? page->Command3 : page->Command4;
        QPushButton* other = next ? page->Command4 : page->Command3;
        // Puts the focus away from both buttons and the question text, and leaves an edit not yet
        // stored. The "*" then shows whether the press stored the page: it is in the record after
        // a move and missing after a refusal.
        Click(page->T[0]);
        testsupport::TypeText(page->T[0], QStringLiteral("*"));
        // Created after the moves that reach the start question, so it counts only the press under
        // test.
        QSignalSpy clicks(pressed, &QPushButton::clicked);

        Click(pressed);
        if (!refused) {
            QCOMPARE(clicks.count(), 1);
            QCOMPARE(page->txtNow->text(), QString::number(start + (next ? 1 : -1)));
            // Record indexes are zero-based, so the question just left, number start, is record
            // start - 1.
            QCOMPARE(ed.Get(teststore::FieldV1, start - 1), QStringLiteral("Вариант 1*"));
            QCOMPARE(ButtonBackColor(pressed), ButtonFace);
            return;
        }
        // The refusal acts when the button gets the focus. The focus has gone to the question text
        // before the press is complete, so clicked() is never emitted.
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(ButtonBackColor(pressed), forms::Red);
        QCOMPARE(ButtonBackColor(other), ButtonFace);
        QVERIFY(page->txtQ->hasFocus());
        QVERIFY(page->Timer1->isActive());
        QCOMPARE(page->txtNow->text(), QString::number(start));
        QCOMPARE(ed.Get(teststore::FieldV1, start - 1), QStringLiteral("Вариант 1"));
        // The record keeps the old text but the page keeps the typed one: a refused move must not
        // cost the user the edit.
        QCOMPARE(page->T[0]->text(), QStringLiteral("Вариант 1*"));
        // Polls while the event loop runs, so that Timer1 can fire. The 5000 ms are only an upper
        // limit for slow machines; the wait ends as soon as the colour is back.
        QTRY_COMPARE_WITH_TIMEOUT(ButtonBackColor(pressed), ButtonFace, 5000);
        QVERIFY(!page->Timer1->isActive());
        // The Tab key gives the button the focus as well (from the number box, which
        // lies between the two), and is refused the same way.
        page->txtNow->setFocus();
        // From the number box, Tab goes forward to Command3 and Backtab goes back to Command4, so
        // each row reaches the same button as its mouse press did.
        QTest::keyClick(page->txtNow, next ? Qt::Key_Tab : Qt::Key_Backtab);
        QCOMPARE(ButtonBackColor(pressed), forms::Red);
        QVERIFY(page->txtQ->hasFocus());
        QCOMPARE(page->txtNow->text(), QString::number(start));
    }

    // Stored values that cannot be read under their type (a damaged file) show what
    // can be read, after a first question that set the controls.
    void damagedKeysShown_data()
    {
        // The first type and key belong to a sound question that sets the controls; the second
        // pair is the damaged one. The remaining columns are what the page must show for the
        // damaged question.
        QTest::addColumn<QString>("firstType");
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("caseMatters");
        const QStringList zeros(6, "0");
        // All six ticks set by the first question must go, so an empty key counts as "no marks"
        // and not as "unreadable, keep the old ones". The option 1 expected here is the load
        // state, since neither question sets it.
        QTest::newRow("marks: empty key unticks all") << "1"
                                                      << "123456"
                                                      << "1"
                                                      << ""
                                                      << "" << 1 << zeros << QStringList{} << true;
        // Each character is read by itself: 1 and 5 name rows, while "x", "-" and 9, which is
        // beyond the six rows, are skipped. The old tick on row 2 is cleared.
        QTest::newRow("marks: other characters") << "1"
                                                 << "2"
                                                 << "1"
                                                 << "1x5-9"
                                                 << "15" << 1 << zeros << QStringList{} << true;
        // Only 1 to 6 name a row, so 0 changes nothing and option 3 from the first question stays.
        // This differs from marks, where the old state is cleared.
        QTest::newRow("option 0 keeps the one before") << "2"
                                                       << "3"
                                                       << "2"
                                                       << "0"
                                                       << "1" << 3 << zeros << QStringList{} << true;
        QTest::newRow("option 7 keeps the one before") << "2"
                                                       << "3"
                                                       << "2"
                                                       << "7"
                                                       << "1" << 3 << zeros << QStringList{} << true;
        QTest::newRow("option of letters") << "2"
                                           << "3"
                                           << "2"
                                           << "x"
                                           << "1" << 3 << zeros << QStringList{} << true;
        // The four fields missing after "4~2~" must become 0 rather than keep the 9s of the first
        // question.
        QTest::newRow("weighted, two fields")
            << "3"
            << "9~9~9~9~9~9~"
            << "4"
            << "4~2~"
            << "1" << 1 << QStringList{"4", "2", "0", "0", "0", "0"} << QStringList{} << true;
        // "13" has no "~" after it, so it does not count as a field and all six boxes fall back to
        // 0.
        QTest::newRow("weighted, no separator") << "3"
                                                << "9~9~9~9~9~9~"
                                                << "3"
                                                << "13"
                                                << "1" << 1 << zeros << QStringList{} << true;
        QTest::newRow("typed, no separator") << "5"
                                             << "0~"
                                             << "5"
                                             << "abc"
                                             << "1" << 1 << zeros << QStringList{} << false;
        // An unknown flag does not stop the reading of the answers behind it. "a" has its points,
        // while "b" ends the key without any and is still listed.
        QTest::newRow("typed, unknown flag") << "5"
                                             << "0~q~1~"
                                             << "5"
                                             << "x~a~1~b~"
                                             << "1" << 1 << zeros << QStringList{"a", "b"} << false;
    }

    void damagedKeysShown()
    {
        QFETCH(QString, firstType);
        QFETCH(QString, firstKey);
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, ticks);
        QFETCH(int, option);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, answers);
        QFETCH(bool, caseMatters);
        OpenEditor ed({Question("Q1", firstType, firstKey), Question("Q2", type, key)});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        Click(page->Command3);
        QCOMPARE(page->txtNow->text(), QStringLiteral("2"));
        // Types are stored from 1 and combo entries count from 0, so type "4" must select entry 3.
        QCOMPARE(page->Combo2->currentIndex(), type.toInt() - 1);
        QCOMPARE(Ticks(page), ticks);
        QCOMPARE(ChosenOption(page), option);
        QCOMPARE(Boxes(page), boxes);
        QCOMPARE(Items(page->lstVar), answers);
        // The two lists are matched by position, so they need equal lengths even when an answer
        // has no points in the key.
        QCOMPARE(page->lstVarBal->count(), answers.size());
        QCOMPARE(page->Check1->isChecked(), caseMatters);
    }

    // A type outside "1" to "5": no type chosen, the texts shown; leaving the question
    // stores its texts and points and keeps the key and type it had.
    void unknownTypeKeepsKey()
    {
        OpenEditor ed({Question("Q1", "9", "1~2~", "3"), Question("Q2", "2", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        // Type "9" has no entry, and -1 is Qt's index for no selection. Only the variant texts
        // remain, with none of the mark, option or points editors.
        QCOMPARE(page->Combo2->currentIndex(), -1);
        QCOMPARE(Editors(page), QStringLiteral("T"));
        QVERIFY(page->txtBall->isEnabled());
        ReplaceText(page->T[1], QStringLiteral("два"));
        Click(page->Command3);
        QCOMPARE(ed.Get(teststore::FieldV2, 0), QStringLiteral("два"));
        QCOMPARE(ed.Get(FieldKey, 0), QStringLiteral("1~2~"));
        QCOMPARE(ed.Get(FieldType, 0), QStringLiteral("9"));
        QCOMPARE(ed.Get(FieldPoints, 0), QStringLiteral("3"));
        // The unknown type must not leave the page without editors: the next question, of type
        // "2", brings the options back.
        QCOMPARE(Editors(page), QStringLiteral("TO"));
    }

    // Marks of a type the shown question does not use keep the last values they had:
    // a "Переключатель" question after a "Метка" one keeps its ticks for a switch.
    void unusedMarksKeepTheirValues()
    {
        // Each question sets a different group of controls: ticks 2 and 5, then option 3, then
        // points per variant.
        OpenEditor ed({Question("Q1", "1", "25"), Question("Q2", "2", "3"), Question("Q3", "4", "1~1~1~1~1~1~")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        Click(page->Command3);
        QCOMPARE(ChosenOption(page), 3);
        // Loading Q2 set only the option. The ticks from Q1 were hidden, not cleared, and the
        // switch brings "25" into view.
        QVERIFY(ChooseEntry(page->Combo2, 0));
        QCOMPARE(Ticks(page), QStringLiteral("25"));
        // Goes back to the stored type before leaving, so that Q2 is written as an option question
        // again and not as marks "25".
        QVERIFY(ChooseEntry(page->Combo2, 1));
        Click(page->Command3);
        QCOMPARE(Ticks(page), QStringLiteral("25"));
        QCOMPARE(ChosenOption(page), 3);
    }

    // Line breaks come back as they were stored; typed ones are CR LF.
    void questionTextKeepsLineBreaks()
    {
        OpenEditor ed({Question(QStringLiteral("Строка 1\r\nСтрока 2\r\n"), "2", "1"),
                       Question(QStringLiteral("x\ny"), "2", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        // The text ends with a line break, which opens an empty third block after the two lines.
        QCOMPARE(page->txtQ->document()->blockCount(), 3);
        // toPlainText() has bare LF breaks whatever was stored, while Text() gives the CR LF form;
        // using toPlainText() for storing would lose the CR.
        QCOMPARE(page->txtQ->toPlainText(), QStringLiteral("Строка 1\nСтрока 2\n"));
        Click(page->Command3);
        QCOMPARE(ed.Get(FieldText, 0), QStringLiteral("Строка 1\r\nСтрока 2\r\n"));
        Click(page->Command4);
        QCOMPARE(page->txtQ->Text(), QStringLiteral("Строка 1\r\nСтрока 2\r\n"));
        Click(page->Command3);
        // Typing nothing leaves the text unchanged but puts the cursor at its end, so the Return
        // and "z" that follow are appended.
        TypeIntoQuestion(page, QString());
        QTest::keyClick(page->txtQ, Qt::Key_Return);
        testsupport::TypeText(page->txtQ, QStringLiteral("z"));
        Click(page->Command4);
        // After the edit, the break between "x" and "y", stored as a bare LF, comes out as CR LF
        // along with the typed one.
        QCOMPARE(ed.Get(FieldText, 1), QStringLiteral("x\r\ny\r\nz"));
    }

    // The attachment icon follows the question shown; an empty reference is none.
    void mediaIconsFollowQuestion()
    {
        // The references are "0", a path and an empty string, so both ways of having no attachment
        // are tested, one on each side of a question that has one.
        OpenEditor ed({Question("Q1", "2", "1", "1", "0"), Question("Q2", "2", "1", "1", "/data/a.jpg"),
                       Question("Q3", "2", "1", "1", "")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        // Gives two digits, Image2 first: "10" when there is no attachment and "01" when there is.
        // One string also catches both icons showing together or neither.
        const auto icons = [page] {
            return QString("%1%2").arg(page->Image2->isVisible()).arg(page->Image3->isVisible());
        };
        QCOMPARE(icons(), QStringLiteral("10"));
        Click(page->Command3);
        QCOMPARE(icons(), QStringLiteral("01"));
        Click(page->Command3);
        QCOMPARE(icons(), QStringLiteral("10"));
        Click(page->Command4);
        QCOMPARE(icons(), QStringLiteral("01"));
    }

    // The question's points box is checked when it loses the focus; a refused value
    // keeps the focus, so the press on ">" clicks nothing.
    void pointsBoxChecked_data()
    {
        // An empty message marks a value that must be accepted.
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0"
                              << "Значение должно быть положительным.";
        QTest::newRow("negative") << "-3"
                                  << "Значение должно быть положительным.";
        QTest::newRow("letters") << "abc"
                                 << "Значение должно быть числовым.";
        QTest::newRow("empty") << ""
                               << "Значение должно быть числовым.";
        // A comma is accepted as the decimal separator, and the text is stored as typed.
        QTest::newRow("fraction") << "1,5"
                                  << "";
        QTest::newRow("whole") << "12"
                               << "";
    }

    void pointsBoxChecked()
    {
        QFETCH(QString, points);
        QFETCH(QString, message);
        testsupport::MsgBoxQueue boxes;
        // An answer is queued only where a box is expected, and before the editor opens, so it is
        // ready when the check runs inside the click below.
        if (!message.isEmpty())
            boxes.Answer(forms::Ok);
        OpenEditor ed({Question("Q1", "2", "1"), Question("Q2", "2", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        ReplaceText(page->txtBall, points);
        Click(page->Command3);
        if (message.isEmpty()) {
            QCOMPARE(boxes.Count(), 0);
            QCOMPARE(page->txtNow->text(), QStringLiteral("2"));
            QCOMPARE(ed.Get(FieldPoints, 0), points);
            return;
        }
        // Exactly one box: giving the focus back to the points box must not start the check a
        // second time.
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), message);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QVERIFY(page->txtBall->hasFocus());
        // The refused text stays in the box for correction, while the record keeps its old points
        // of 1.
        QCOMPARE(page->txtBall->text(), points);
        QCOMPARE(page->txtNow->text(), QStringLiteral("1"));
        QCOMPARE(ed.Get(FieldPoints, 0), QStringLiteral("1"));
    }

    // The same page in the wizard's layout: its places, captions and control names.
    void wizardLayout()
    {
        // Places, captions and names are read before the window is shown; only the typing and
        // focus checks at the end need it open.
        WizardHost host({Question("Q1", "2", "1")});
        QuestionPage* page = host.page;
        QCOMPARE(page->objectName(), QStringLiteral("Frame3"));
        QCOMPARE(page->title(), QStringLiteral("Шаг 3. Введение вопросов."));
        QCOMPARE(page->geometry(), forms::TwipsRect(0, 0, 6915, 4395));
        QCOMPARE(page->Label12->text(), QStringLiteral("№:"));
        // The page's members keep the same C++ names in both layouts, but the wizard's object
        // names are shifted by one: Command15 is named "Command14", Command16 "Command15" and
        // Command17 "Command16". Code that looks a control up by name must use the layout's name,
        // as the findChild() check below does.
        QCOMPARE(page->Command15->objectName(), QStringLiteral("Command14"));
        QCOMPARE(page->Command15->text(), QStringLiteral("ДОБАВИТЬ ВАРИАНТ"));
        QCOMPARE(page->Command16->objectName(), QStringLiteral("Command15"));
        QCOMPARE(page->Command16->text(), QStringLiteral("ДОБАВИТЬ"));
        QCOMPARE(page->Command17->objectName(), QStringLiteral("Command16"));
        QCOMPARE(page->Command17->text(), QStringLiteral("ОТМЕНА"));
        QCOMPARE(page->Command2->objectName(), QStringLiteral("Command9"));
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("Command14")), page->Command15);
        QCOMPARE(page->txtQ->geometry(), forms::TwipsRect(120, 600, 6675, 915));
        // Rows are 360 twips apart, so the sixth begins at 2160 + 1800 = 3960.
        QCOMPARE(page->T[5]->geometry(), forms::TwipsRect(540, 2160 + 360 * 5, 5895, 345));
        QCOMPARE(page->B[0]->geometry(), forms::TwipsRect(6420, 2220, 375, 285));
        QCOMPARE(page->lstVar->geometry(), forms::TwipsRect(120, 2340, 4695, 1260));
        QCOMPARE(page->Layout().pickerTarget, PickerTarget::WizardQuestionMedia);

        // The wizard's points box takes at most three characters as typed.
        host.window->show();
        // Key presses and focus changes need an active window, so a failure to activate it is
        // reported here and not as a wrong text below.
        QVERIFY(testsupport::ActivateWindow(host.window));
        ReplaceText(page->txtBall, QStringLiteral("1234"));
        QCOMPARE(page->txtBall->text(), QStringLiteral("123"));
        // The same handlers: one question, so ">" is refused.
        Click(page->Command3);
        QCOMPARE(ButtonBackColor(page->Command3), forms::Red);
        QVERIFY(page->txtQ->hasFocus());
    }
};

// The .moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file, and it must follow the class, whose full definition the generated code uses.
ZORVIN_TEST(TestQuestionPage)
#include "TestQuestionPage.moc"
