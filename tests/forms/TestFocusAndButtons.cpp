#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "forms/FocusHooks.h"
#include "forms/MsgBox.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/TestClasses.h"

using namespace forms;
using testsupport::ActivateWindow;

namespace {

// A window with a text box and two buttons, as the question page has.
struct Page {
    QWidget window;
    QLineEdit* text = new QLineEdit(&window);
    QPushButton* guarded = new QPushButton(QStringLiteral(">"), &window);
    QPushButton* plain = new QPushButton(QStringLiteral("OK"), &window);

    Page()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(text);
        layout->addWidget(guarded);
        layout->addWidget(plain);
        window.resize(200, 120);
    }
};

}  // namespace

class TestFocusAndButtons : public QObject {
    Q_OBJECT
private slots:
    // Another window taking the activation and giving it back is no focus change.
    void activationIsNoFocusChange()
    {
        Page page;
        int got = 0, lost = 0;
        OnGotFocus(page.text, [&] { ++got; });
        OnLostFocus(page.text, [&] { ++lost; });
        QVERIFY(ActivateWindow(&page.window));
        page.plain->setFocus();
        got = lost = 0;
        page.text->setFocus(Qt::OtherFocusReason);
        QCOMPARE(got, 1);

        QDialog other;
        other.resize(100, 50);
        QVERIFY(ActivateWindow(&other));
        QVERIFY(!page.text->hasFocus());
        other.close();
        QVERIFY(ActivateWindow(&page.window));
        QVERIFY(page.text->hasFocus());
        QCOMPARE(lost, 0);
        QCOMPARE(got, 1);

        // A real focus move is reported, by keys and by the mouse.
        QTest::mouseClick(page.plain, Qt::LeftButton);
        QCOMPARE(lost, 1);
        QTest::keyClick(page.plain, Qt::Key_Tab);  // wraps round to the text box
        QTRY_VERIFY(page.text->hasFocus());
        QCOMPARE(got, 2);
    }

    // A change check that opens a modal box while its text box has the focus: the
    // box takes the activation, which must not run the box's LostFocus check.
    void modalBoxOverFocusedBoxIsNoLostFocus()
    {
        Page page;
        int lostChecks = 0, boxes = 0;
        OnLostFocus(page.text, [&] { ++lostChecks; });
        connect(page.text, &QLineEdit::textChanged, &page.window, [&] {
            ++boxes;
            QDialog box(&page.window);
            box.resize(80, 40);
            QTimer::singleShot(30, &box, &QDialog::accept);
            box.exec();
        });
        QVERIFY(ActivateWindow(&page.window));
        page.text->setFocus();
        QTest::keyClick(page.text, Qt::Key_1);
        QCOMPARE(boxes, 1);
        QVERIFY(ActivateWindow(&page.window));
        QVERIFY(page.text->hasFocus());
        QCOMPARE(lostChecks, 0);
    }

    // A press whose GotFocus handler moves the focus away clicks nothing; once the
    // handler lets the focus stay, the button clicks; other buttons click as usual.
    void focusMovingPressDoesNotClick()
    {
        Page page;
        bool guardActive = true;
        OnGotFocus(page.guarded, [&] {
            if (guardActive)
                page.text->setFocus();
        });
        QSignalSpy clicks(page.guarded, &QPushButton::clicked);
        QSignalSpy presses(page.guarded, &QPushButton::pressed);
        QSignalSpy plainClicks(page.plain, &QPushButton::clicked);
        QVERIFY(ActivateWindow(&page.window));
        page.text->setFocus();

        QTest::mouseClick(page.guarded, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(presses.count(), 0);
        QVERIFY(page.text->hasFocus());

        // Held down: the button does not even look pressed.
        QTest::mousePress(page.guarded, Qt::LeftButton);
        QVERIFY(!page.guarded->isDown());
        QTest::mouseRelease(page.guarded, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);

        // A cancelled press whose release lands elsewhere leaves nothing behind.
        QTest::mousePress(page.guarded, Qt::LeftButton);
        QTest::mouseRelease(page.text, Qt::LeftButton);

        guardActive = false;
        QTest::mouseClick(page.guarded, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(page.guarded->hasFocus());
        // Pressing the button that already has the focus clicks too.
        QTest::mouseClick(page.guarded, Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);

        QTest::mouseClick(page.plain, Qt::LeftButton);
        QCOMPARE(plainClicks.count(), 1);
    }

    // The guards of the question page show a message first, then move the focus.
    void focusHandlerWithMessageBoxCancelsClick()
    {
        testsupport::MsgBoxQueue boxes;
        boxes.Answer(Ok);
        Page page;
        OnGotFocus(page.guarded, [&] {
            MsgBox(QStringLiteral("Вопросов больше нет!"));
            page.text->setFocus();
        });
        QSignalSpy clicks(page.guarded, &QPushButton::clicked);
        QVERIFY(ActivateWindow(&page.window));
        page.text->setFocus();
        QTest::mouseClick(page.guarded, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(boxes.Count(), 1);
    }

    // A button that only shows a real modal window (no focus move) still clicks once
    // its window is active again; a text box that refuses to let the focus go (its
    // LostFocus check puts it back) cancels the press as well.
    void modalWithoutFocusMoveStillClicks()
    {
        Page page;
        OnGotFocus(page.guarded, [&] {
            QDialog box(&page.window);
            box.resize(80, 40);
            QTimer::singleShot(30, &box, &QDialog::accept);
            box.exec();
        });
        QSignalSpy clicks(page.guarded, &QPushButton::clicked);
        QVERIFY(ActivateWindow(&page.window));
        page.text->setFocus();
        QTest::mouseClick(page.guarded, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    void refusingTextBoxCancelsPress()
    {
        Page page;
        OnLostFocus(page.text, [&] { page.text->setFocus(); });
        QSignalSpy clicks(page.plain, &QPushButton::clicked);
        QVERIFY(ActivateWindow(&page.window));
        page.text->setFocus();
        QTest::mouseClick(page.plain, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(page.text->hasFocus());
    }

    // The explicit form on a single button, without any focus hook: code that moves
    // the focus from a plain focus event override is caught the same way.
    void explicitGuardOnOneButton()
    {
        struct Jumpy : QPushButton {
            QWidget* elsewhere = nullptr;
            using QPushButton::QPushButton;
            void focusInEvent(QFocusEvent* e) override
            {
                QPushButton::focusInEvent(e);
                if (elsewhere)
                    elsewhere->setFocus();
            }
        };
        QWidget window;
        auto* text = new QLineEdit(&window);
        auto* button = new Jumpy(QStringLiteral("<"), &window);
        button->move(0, 40);
        button->elsewhere = text;
        CancelPressOnFocusLoss(button);
        QSignalSpy clicks(button, &QPushButton::clicked);
        QVERIFY(ActivateWindow(&window));
        text->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        button->elsewhere = nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }
};

ZORVIN_TEST(TestFocusAndButtons)
#include "TestFocusAndButtons.moc"
