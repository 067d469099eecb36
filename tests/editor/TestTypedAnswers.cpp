/*
 * Works the answer list of a typed-answer question with mouse and keyboard: adding, cancelling,
 * selecting and deleting. Answers stand in lstVar and their points in lstVarBal, and the two
 * belong together by row number, so most checks look at both. Each test opens the editor on
 * records whose key fills the lists, and expected messages are answered in advance through
 * MsgBoxQueue. One test also moves on to the next question to read the stored key and points, and
 * the last covers the "~" filter, including the points box of a weighted question.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor/QuestionPage.h"
#include "forms/MsgBox.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ListItems.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TypeText.h"

using namespace editor;
using namespace editortest;
using testsupport::Items;

namespace {

// visualItemRect is in viewport coordinates, so the click has to go to the viewport and not to the
// list itself. The row must exist and be scrolled into view: item() gives null for a missing row,
// and a hidden one cannot be hit.
void ClickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// One prompt serves all three refusals: no answer, no points, and points that are not a number.
const QString AddRefused = QStringLiteral("Не введен вариант или балы. Или же в поле балы находится текст.");

}  // namespace

// The list of accepted answers of a typed-answer question.
class TestTypedAnswers : public QObject {
    Q_OBJECT
private slots:
    void addAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("no answer") << ""
                                   << "2" << false;
        QTest::newRow("no points") << "Москва"
                                   << "" << false;
        QTest::newRow("points of letters") << "Москва"
                                           << "два" << false;
        QTest::newRow("answer and points") << "Москва"
                                           << "2" << true;
        QTest::newRow("negative points") << "Москва"
                                         << "-1" << true;
        QTest::newRow("zero points") << "Москва"
                                     << "0" << true;
        QTest::newRow("fraction") << "Москва"
                                  << "1,5" << true;
        // The answer is not trimmed: two blanks are accepted and kept, while an empty text is
        // refused.
        QTest::newRow("blanks are an answer") << "  "
                                              << "1" << true;
        // The record opened below already holds "a", so this adds a second row with the same text
        // and its own points.
        QTest::newRow("the same answer again") << "a"
                                               << "4" << true;
    }

    void addAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, points);
        QFETCH(bool, admitted);
        testsupport::MsgBoxQueue boxes;
        if (!admitted)
            boxes.Answer(forms::Ok);
        // The key reads as case flag 1, then the answer "a" worth 1, so the list starts with one
        // row.
        OpenEditor ed({Question("Q1", "5", "1~a~1~", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        // Selects the old row first, so that the end of the test can tell whether adding moves the
        // selection.
        ClickRow(page->lstVar, 0);
        // Enters add mode, in which Command15 gives way to the pair Command16 and Command17.
        Click(page->Command15);
        QVERIFY(page->Command15->isHidden());
        QVERIFY(page->Command16->isVisible() && page->Command17->isVisible());
        ReplaceText(page->txtVar, answer);
        ReplaceText(page->txtVarBal, points);
        Click(page->Command16);
        if (!admitted) {
            QCOMPARE(boxes.Count(), 1);
            QCOMPARE(boxes.LastPrompt(), AddRefused);
            QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
            // A refusal changes nothing: the list, both texts and add mode stay, so the entry can
            // be corrected and sent again.
            QCOMPARE(Items(page->lstVar), QStringList{"a"});
            QCOMPARE(page->txtVar->text(), answer);
            QCOMPARE(page->txtVarBal->text(), points);
            QVERIFY(page->Command16->isVisible() && page->Command15->isHidden());
            return;
        }
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(Items(page->lstVar), (QStringList{"a", answer}));
        // The points are listed as typed, "1,5" with its comma, at the same row as the answer.
        QCOMPARE(Items(page->lstVarBal), (QStringList{"1", points}));
        QCOMPARE(page->txtVar->text(), QString());
        QCOMPARE(page->txtVarBal->text(), QString());
        QVERIFY(page->Command15->isVisible());
        QVERIFY(page->Command16->isHidden() && page->Command17->isHidden());
        // The selection stays on the old row 0 in both lists and does not jump to the new row 1.
        QCOMPARE(page->lstVar->currentRow(), 0);
        QCOMPARE(page->lstVarBal->currentRow(), 0);
    }

    // "ОТМЕНА" leaves add mode and keeps what was typed.
    void cancelKeepsTexts()
    {
        // The key holds only the case flag, so the list is empty and a count of 0 later proves
        // that cancelling added nothing.
        OpenEditor ed({Question("Q1", "5", "1~")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        Click(page->Command15);
        ReplaceText(page->txtVar, QStringLiteral("Волга"));
        ReplaceText(page->txtVarBal, QStringLiteral("3"));
        Click(page->Command17);
        QVERIFY(page->Command15->isVisible());
        QVERIFY(page->Command16->isHidden() && page->Command17->isHidden());
        QCOMPARE(page->lstVar->count(), 0);
        // Entering add mode again must not clear the boxes; a successful add does empty them.
        Click(page->Command15);
        QCOMPARE(page->txtVar->text(), QStringLiteral("Волга"));
        QCOMPARE(page->txtVarBal->text(), QStringLiteral("3"));
    }

    // The two lists keep one selected row; the delete removes it from both after a Yes.
    void selectAndDelete()
    {
        testsupport::MsgBoxQueue boxes;
        // The second question gives Command3 somewhere to go at the end of the test, since leaving
        // the first one is what stores its list.
        OpenEditor ed({Question("Q1", "5", "1~a~1~b~2~c~3~", "3"), Question("Q2", "2", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        QCOMPARE(page->lstVar->currentRow(), -1);
        // The selection has to follow in both directions, so it is changed from the points list,
        // from the answer list, and then by key without a mouse.
        ClickRow(page->lstVarBal, 1);
        QCOMPARE(page->lstVar->currentRow(), 1);
        ClickRow(page->lstVar, 0);
        QCOMPARE(page->lstVarBal->currentRow(), 0);
        QTest::keyClick(page->lstVar, Qt::Key_Down);
        QCOMPARE(page->lstVarBal->currentRow(), 1);

        boxes.Answer(forms::No);
        Click(page->cmdVarDel);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы уверены, что хотите удалить вариант ответа?"));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("Удаление варианта"));
        // The mask leaves only the button part of the style, so an icon or other flag does not
        // affect the comparison.
        QCOMPARE(boxes.LastStyle() & forms::MsgBoxButtonsMask, int(forms::YesNo));
        QCOMPARE(Items(page->lstVar), (QStringList{"a", "b", "c"}));

        // The Down key left row 1 selected, so "b" and its 2 are removed. Taking a row from one
        // list only would pair "c" with the wrong points.
        boxes.Answer(forms::Yes);
        Click(page->cmdVarDel);
        QCOMPARE(Items(page->lstVar), (QStringList{"a", "c"}));
        QCOMPARE(Items(page->lstVarBal), (QStringList{"1", "3"}));

        // Nothing chosen now: the question is asked, nothing is removed.
        QCOMPARE(page->lstVar->currentRow(), -1);
        // The question comes up even with no row selected, so an answer must be queued here too;
        // that makes it the third message.
        boxes.Answer(forms::Yes);
        Click(page->cmdVarDel);
        QCOMPARE(boxes.Count(), 3);
        QCOMPARE(Items(page->lstVar), (QStringList{"a", "c"}));
        QCOMPARE(Items(page->lstVarBal), (QStringList{"1", "3"}));

        // Leaving the question stores the list as it now stands.
        Click(page->Command3);
        QCOMPARE(boxes.Count(), 3);
        // The key is rebuilt from the rows that are left, with the case flag kept in front. The
        // points are the larger of 1 and 3.
        QCOMPARE(ed.Get(teststore::FieldKey, 0), QStringLiteral("1~a~1~c~3~"));
        QCOMPARE(ed.Get(teststore::FieldPoints, 0), QStringLiteral("3"));
    }

    void deleteFromEmptyList()
    {
        testsupport::MsgBoxQueue boxes;
        boxes.Answer(forms::Ok);
        // A case flag with no answers behind it. The delete then reports the empty list with an OK
        // box and does not ask for confirmation.
        OpenEditor ed({Question("Q1", "5", "0~")});
        QVERIFY(ed.Ready());
        Click(ed.page->cmdVarDel);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вариантов ответа нет."));
        QCOMPARE(boxes.LastStyle() & forms::MsgBoxButtonsMask, int(forms::OkOnly));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
    }

    // A "~" would split the key when it is read back: typing or pasting one into an
    // answer, its points or a variant's points removes it with one message.
    void tildeRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::newRow("answer, typed") << "txtVar" << false << "a~b"
                                       << "ab";
        QTest::newRow("answer, pasted") << "txtVar" << true << "~Ура~~"
                                        << "Ура";
        QTest::newRow("points, typed") << "txtVarBal" << false << "~2"
                                       << "2";
        QTest::newRow("points, pasted") << "txtVarBal" << true << "1~5"
                                        << "15";
        QTest::newRow("variant points, typed") << "B1" << false << "4~"
                                               << "4";
        QTest::newRow("variant points, pasted") << "B1" << true << "~1~"
                                                << "1";
    }

    void tildeRefused()
    {
        QFETCH(QString, box);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        // "~Ура~~" holds three, yet pasting it raises one message; the count matters only for
        // typed input.
        const int tildes = int(input.count(u'~'));
        testsupport::MsgBoxQueue boxes;
        // Typing brings one "~" per key, each refused on its own; a paste brings all at once.
        for (int i = 0; i < (paste ? 1 : tildes); ++i)
            boxes.Answer(forms::Ok);
        const bool weighted = box == u"B1";
        // B1 is a points box of a weighted question, so it needs type 3 and a key with six fields;
        // the other two boxes belong to type 5.
        OpenEditor ed({Question("Q1", weighted ? QStringLiteral("3") : QStringLiteral("5"),
                                weighted ? QStringLiteral("0~0~0~0~0~0~") : QStringLiteral("1~"))});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        Click(page->Command15);
        auto* target = page->findChild<QLineEdit*>(box);
        QVERIFY(target && target->isVisible());
        // For a paste the box is only emptied, so what it holds afterwards comes from the
        // clipboard alone.
        ReplaceText(target, paste ? QString() : input);
        if (paste) {
            QApplication::clipboard()->setText(input);
            // Pastes by the keyboard shortcut, so the text takes the edit's own paste path and not
            // setText.
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(boxes.Count(), paste ? 1 : tildes);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы ввели запрещённый знак!"));
        QCOMPARE(target->text(), kept);
        // The cursor must stand behind the kept text so that typing can go on. In "a~b", a cursor
        // thrown back to the start by the refusal would give "ba".
        QCOMPARE(target->cursorPosition(), int(kept.size()));
    }
};

ZORVIN_TEST(TestTypedAnswers)
#include "TestTypedAnswers.moc"
