/*
 * Checks the helpers that turn twips into pixels at 15 to one, convert blue-green-red colour
 * numbers to and from QColor, pick fonts and keep a tag string on an object. Conversions run from
 * tables: a slot ending in _data fills the rows, and its partner then runs once per row. Colours
 * on widgets are checked by grabbing the widget into an image and reading single pixels. Window
 * sizes are checked on shown windows with waiting comparisons, because the window system may apply
 * a size later. The application font is shared by the whole process, so the font slot puts it
 * back.
 */
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "tests/support/Events.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/TestClasses.h"

using namespace forms;

class TestColorsAndTwips : public QObject {
    Q_OBJECT
private slots:
    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("px");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("exact") << 6420 << 428;
        // 7 / 15 is 0.47 and gives 0, while 8 / 15 is 0.53 and gives 1: the result is rounded to
        // the nearest pixel, not cut off.
        QTest::newRow("just below half a pixel") << 7 << 0;
        QTest::newRow("just above half a pixel") << 8 << 1;
        QTest::newRow("1.47 px") << 22 << 1;
        QTest::newRow("1.53 px") << 23 << 2;
        QTest::newRow("negative") << -30 << -2;
        // -8 / 15 is -0.53 and must give -1, the mirror of 8; adding half a pixel and truncating
        // towards zero would give 0.
        QTest::newRow("negative half") << -8 << -1;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, px);
        QCOMPARE(Px(twips), px);
    }

    void pixelsToTwipsRoundTrip()
    {
        // Only this direction is exact: -3 px is -45 twips and comes back as -3, but 22 twips
        // become 1 px and would come back as 15.
        for (int px : {0, 1, 428, -3})
            QCOMPARE(Px(Tw(px)), px);
        QCOMPARE(Tw(20), 300);
    }

    void placeSetsPixelGeometry()
    {
        QWidget parent;
        // The parent is declared first, so the child is destroyed first and leaves it; in the
        // other order the parent would delete an object on the stack.
        QLabel child(&parent);
        // Each value is divided by 15 and rounded: 60, 4500, 6315 and 255 twips give 4, 300, 421
        // and 17 px.
        Place(&child, 60, 4500, 6315, 255);
        QCOMPARE(child.geometry(), QRect(4, 300, 421, 17));
    }

    // The frame gets the outer size, before and after showing (offscreen frames may be
    // empty: then the client has it all).
    void outerSizeIncludesFrame()
    {
        QWidget window;
        SetOuterGeometry(&window, 1500, 1200, 6540, 4905);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 6540 x 4905 twips are 436 x 327 px, measured with the frame, whose thickness may be
        // known only after showing; hence the wait.
        QTRY_COMPARE(window.frameGeometry().size(), QSize(436, 327));
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(100, 80));

        // Set again while shown, and a later plain resize is not undone.
        SetOuterSize(&window, 3000, 1500);
        QTRY_COMPARE(window.frameGeometry().size(), QSize(200, 100));
        window.resize(300, 200);
        // Pending events run first, so that a size adjustment still queued from SetOuterSize would
        // show up as a changed size.
        QVERIFY(testsupport::HandleQueuedEvents());
        QCOMPARE(window.size(), QSize(300, 200));

        // A window with a fixed border stays fixed, at the outer size.
        QWidget fixed;
        fixed.setFixedSize(10, 10);
        SetOuterSize(&fixed, 6420, 5085);
        fixed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixed));
        QTRY_COMPARE(fixed.frameGeometry().size(), QSize(428, 339));
        // Equal limits are what keeps the border fixed, so the call has to move both of them away
        // from the 10 x 10 set before.
        QCOMPARE(fixed.minimumSize(), fixed.maximumSize());

        // Controls created before the size is set stay what they are.
        QWidget withControls;
        QLabel caption(QStringLiteral("Выборка:"), &withControls);
        QPushButton button(QStringLiteral("-"), &withControls);
        SetOuterSize(&withControls, 3000, 1500);
        SetOuterSize(&withControls, 6765, 6225);
        withControls.show();
        QVERIFY(QTest::qWaitForWindowExposed(&withControls));
        QTRY_COMPARE(withControls.frameGeometry().size(), QSize(451, 415));
        QCOMPARE(caption.text(), QStringLiteral("Выборка:"));
        // The caption and the button make two; one more object is accepted, but the second
        // SetOuterSize call must not add another.
        QCOMPARE(withControls.children().size(), 3);
    }

    void bgrConversions_data()
    {
        QTest::addColumn<quint32>("bgr");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red is low byte") << Red << QColor(255, 0, 0);
        QTest::newRow("blue is high byte") << quint32(0xFF0000) << QColor(0, 0, 255);
        // The low byte 0x56 is red, 0x34 green and the high byte 0x12 blue. Three different bytes
        // reveal a swap that the greys and black cannot.
        QTest::newRow("mixed") << quint32(0x123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("light grey") << LightGrey << QColor(0xE0, 0xE0, 0xE0);
        QTest::newRow("black") << Black << QColor(0, 0, 0);
    }
    void bgrConversions()
    {
        QFETCH(quint32, bgr);
        QFETCH(QColor, color);
        QCOMPARE(FromBgr(bgr), color);
        QCOMPARE(QColor(RgbFromBgr(bgr)), color);
        QCOMPARE(ToBgr(color), bgr);
    }

    void backAndForeColorReadBackAndPaint()
    {
        QLabel label(QStringLiteral("Тест"));
        // Until a colour is set, the label reports the window colour of its palette.
        QCOMPARE(BackColor(&label), ToBgr(label.palette().color(QPalette::Window)));
        SetBackColor(&label, Grey);
        SetForeColor(&label, Red);
        QCOMPARE(BackColor(&label), Grey);
        QCOMPARE(ForeColor(&label), Red);
        label.resize(40, 20);
        // The corner pixel lies clear of the text, so it shows the background alone.
        QCOMPARE(label.grab().toImage().pixelColor(1, 1), FromBgr(Grey));
    }

    // A graphical button with a back colour must show that colour, not the style's face.
    void buttonShowsBackColor()
    {
        QPushButton button(QStringLiteral("Да"));
        button.resize(80, 30);
        SetBackColor(&button, 0x00FF00);
        const QImage image = button.grab().toImage();
        // The caption is centred in 80 px, so x = 10 at half height hits the button's face, inside
        // its border.
        QCOMPARE(image.pixelColor(10, image.height() / 2), QColor(0, 255, 0));
        QCOMPARE(BackColor(&button), quint32(0x00FF00));

        SetBackColor(&button, LightGrey);
        QCOMPARE(button.grab().toImage().pixelColor(10, 15), FromBgr(LightGrey));
    }

    // The families the windows name are shown in the Liberation faces (fontconfig alone
    // would give DejaVu Sans, wider), and a control without a font of its own gets the
    // default font, not the desktop's.
    void windowFontsAreMappedAtStart_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("face");
        QTest::newRow("sans") << "MS Sans Serif" << false << "Liberation Sans";
        QTest::newRow("sans bold") << "MS Sans Serif" << true << "Liberation Sans";
        QTest::newRow("fixed pitch") << "Courier New" << true << "Liberation Mono";
        QTest::newRow("serif") << "Times New Roman" << false << "Liberation Serif";
    }
    void windowFontsAreMappedAtStart()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, face);
        // The font is process-wide: saved here, it is put back after the last check so that later
        // tests do not inherit the mapped one.
        const QFont before = QApplication::font();
        UseWindowFonts();
        const QFont font = Font(family, 9.75, bold);
        // QFont keeps the name asked for, while QFontInfo tells which face is really used; the
        // mapping must change only the second.
        QCOMPARE(font.family(), family);
        QCOMPARE(QFontInfo(font).family(), face);
        QCOMPARE(QFontInfo(font).bold(), bold);

        QPushButton plain;
        QLabel own;
        own.setFont(Font(QStringLiteral("Courier New"), 14.25, true));
        // This button never had a font set, so its family and size come from the application font
        // that UseWindowFonts installed.
        QCOMPARE(plain.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(plain.font().pointSizeF(), 8.25);
        QCOMPARE(QFontInfo(plain.font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(own.font()).family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(own.font().pointSizeF(), 14.25);
        QApplication::setFont(before);
    }

    void tagIsEmptyUntilSet()
    {
        QObject object;
        QCOMPARE(Tag(&object), QString());
        SetTag(&object, QStringLiteral("1"));
        QCOMPARE(Tag(&object), QStringLiteral("1"));
    }
};

// A Q_OBJECT class defined in a source file needs its moc output included after the class, hence
// the include at the end.
ZORVIN_TEST(TestColorsAndTwips)
#include "TestColorsAndTwips.moc"
