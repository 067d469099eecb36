/*
 * Checks the message box call and helpers that tests use to answer or catch things. MsgBox goes to
 * the innermost living MsgBoxQueue, which answers in order and records what was asked; with no
 * queue alive the real modal box comes up, and a callback set beforehand closes it. EndRecorder
 * catches Program::End in the same scoped way. The inner braces therefore matter: they end a queue
 * or recorder at a chosen point, where it gives way to the outer one or reports leftover answers.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "forms/MsgBox.h"
#include "forms/Program.h"
#include "tests/support/EndRecorder.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TypeText.h"

using namespace forms;
using testsupport::MsgBoxQueue;

class TestMessagesAndSupport : public QObject {
    Q_OBJECT
private slots:
    // MsgBox falls back to this title when a call names none, so the title checks below rest on
    // it.
    void init() { SetProgramTitle(QStringLiteral("Zorvin v1.6")); }
    void cleanup() { SetProgramTitle(QString()); }

    void queueAnswersInOrderAndRecords()
    {
        MsgBoxQueue boxes;
        boxes.Answer(Yes).Answer(No).Answer(Ok);
        QCOMPARE(MsgBox(QStringLiteral("Вы уверены, что хотите удалить тест?"), YesNo + Question), int(Yes));
        QCOMPARE(MsgBox(QStringLiteral("Второй"), YesNo, QStringLiteral("Свой заголовок")), int(No));
        QCOMPARE(MsgBox(QStringLiteral("Значение должно быть числовым.")), int(Ok));

        QCOMPARE(boxes.Count(), 3);
        QCOMPARE(boxes.Shown()[0].title, QStringLiteral("Zorvin v1.6"));
        QCOMPARE(boxes.Shown()[0].style, YesNo + Question);
        QCOMPARE(boxes.Shown()[1].title, QStringLiteral("Свой заголовок"));
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Значение должно быть числовым."));
        QCOMPARE(boxes.LastStyle(), int(OkOnly));
        QCOMPARE(boxes.Pending(), 0);
    }

    // An unanswered box fails the test at once (instead of hanging) and takes the
    // harmless answer; a queue left with answers fails on its way out.
    void unansweredAndLeftoverAnswersFail()
    {
        {
            MsgBoxQueue boxes;
            // The failure comes from inside MsgBox and uses up this expectation, so the comparison
            // with No must then pass on its own.
            QEXPECT_FAIL("", "a box without an answer must fail the test", Continue);
            QCOMPARE(MsgBox(QStringLiteral("Удалить?"), YesNo), int(No));
            QCOMPARE(boxes.LastPrompt(), QStringLiteral("Удалить?"));
        }
        {
            MsgBoxQueue boxes;
            QEXPECT_FAIL("", "an Ok box without an answer fails too", Continue);
            QCOMPARE(MsgBox(QStringLiteral("Ошибка")), int(Ok));
        }
        // Set outside the block, as the failure comes from the queue's destructor at the closing
        // brace.
        QEXPECT_FAIL("", "an unused answer must fail the test", Continue);
        {
            MsgBoxQueue boxes;
            boxes.Answer(Yes);
        }
        QVERIFY(true);  // would pass unexpectedly if the leftover answer had not failed
    }

    void queuesNestAndRestore()
    {
        MsgBoxQueue outer;
        outer.Answer(Ok);
        {
            MsgBoxQueue inner;
            inner.Answer(Yes);
            QCOMPARE(MsgBox(QStringLiteral("внутри"), YesNo), int(Yes));
        }
        // This box reaches the outer queue again, whose count is 1: the box before it was recorded
        // by the inner queue alone.
        QCOMPARE(MsgBox(QStringLiteral("снаружи")), int(Ok));
        QCOMPARE(outer.Count(), 1);
    }

    // Without a handler the real modal box appears with the program title and Russian
    // buttons, and its answer comes back.
    void realBoxAnswers()
    {
        QString title, text;
        QStringList buttons;
        // Has to be set before MsgBox, which does not return until the box is answered.
        testsupport::OnNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Нет"))
                    b->click();
        });
        QCOMPARE(MsgBox(QStringLiteral("<b>не разметка</b>"), YesNo + Exclamation), int(No));
        QCOMPARE(title, QStringLiteral("Zorvin v1.6"));
        QCOMPARE(text, QStringLiteral("<b>не разметка</b>"));
        // Button order varies with the platform's style, so the texts are compared sorted.
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("Да"), QStringLiteral("Нет")}));

        testsupport::OnNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        QCOMPARE(MsgBox(QStringLiteral("Готово")), int(Ok));
    }

    void endIsRecorded()
    {
        testsupport::EndRecorder outer;
        {
            testsupport::EndRecorder inner;
            // End returns while a recorder lives, so the second call is reached and counted too.
            Program::End();
            Program::End();
            QCOMPARE(inner.Count(), 2);
        }
        QVERIFY(!outer.Ended());
        Program::End();
        QCOMPARE(outer.Count(), 1);
    }

    void typeTextTypesCyrillic()
    {
        QLineEdit edit;
        edit.show();
        QVERIFY(testsupport::ActivateWindow(&edit));
        // Ё (U+0401) lies apart from the run А to я (U+0410 to U+044F), so it is a case of its
        // own.
        testsupport::TypeText(&edit, QStringLiteral("Иванов Ё. 1"));
        QCOMPARE(edit.text(), QStringLiteral("Иванов Ё. 1"));
    }
};

ZORVIN_TEST(TestMessagesAndSupport)
#include "TestMessagesAndSupport.moc"
