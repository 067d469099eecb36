/*
 * Checks the drawn controls (label, drag bar, shape, line, image and picture box) by sending them
 * mouse events and by reading pixels from grabbed images. Positions go in as pixels and come out
 * of the controls' signals and getters as twips, 15 to the pixel, so the expected numbers differ
 * by that factor. Picture tests write small files into a temporary folder, load them through the
 * control and then look at its size, its pixels or whether it still has its former picture. Each
 * slot builds its own widgets and files, so the slots do not depend on one another's order.
 */
#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "forms/Colors.h"
#include "forms/DragBar.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "forms/Twips.h"
#include "tests/support/Events.h"
#include "tests/support/IdleFifo.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestClasses.h"

using namespace forms;

namespace {

// A picture of four coloured quarters, so scaling and placement show in the pixels.
QImage Quarters(int w, int h)
{
    // Clockwise from the top left the quarters are red, blue, yellow and green. Every quarter
    // differs, so a flipped, shifted or cropped picture gives a wrong colour at a probed point.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           x < w / 2 ? (y < h / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                     : (y < h / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    return image;
}

bool Near(QColor a, QColor b)
{
    // Each channel may differ by up to 39: JPEG is lossy, and scaling may blend neighbouring
    // pixels. The quarters differ by 255 in at least one channel, so they can never be taken for
    // one another. Alpha is not compared.
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

}  // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void labelReportsMouseInTwips()
    {
        Label label(QStringLiteral("<b>Иванов</b>"));
        label.resize(200, 40);
        QCOMPARE(label.text(), QStringLiteral("<b>Иванов</b>"));
        // The text is plain, so tags in a person's name or a question appear as typed instead of
        // changing the font.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QSignalSpy down(&label, &Label::mouseDown);
        QSignalSpy clicks(&label, &Label::clicked);
        QSignalSpy doubles(&label, &Label::doubleClicked);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));

        QTest::mouseClick(&label, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
        QCOMPARE(down.count(), 1);
        // The signal carries the button, the modifiers, then x and y. The point (10, 4) in pixels
        // arrives as 10 * 15 = 150 and 4 * 15 = 60 twips.
        QCOMPARE(down[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
        QCOMPARE(down[0][2].toFloat(), 150.0f);
        QCOMPARE(down[0][3].toFloat(), 60.0f);
        QCOMPARE(clicks.count(), 1);

        // A right click is a press, not a click; the second press of a double-click
        // is neither.
        QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(10, 4));
        QCOMPARE(clicks.count(), 1);
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 4));
        QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(10, 4));
        // The release that ends the double-click is sent separately, and it must not count as
        // another click.
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 4));
        QCOMPARE(doubles.count(), 1);
        QCOMPARE(clicks.count(), 2);
        // The three presses are the left one with Shift, the right one and the plain left one; the
        // double-click is counted in its own signal alone.
        QCOMPARE(down.count(), 3);
    }

    void labelBackStyle()
    {
        QWidget parent;
        SetBackColor(&parent, Red);
        parent.resize(60, 30);
        // The parent owns the label and deletes it at the end of the test.
        auto* label = new Label(&parent);
        label->resize(60, 30);
        label->SetBackColor(Grey);
        QCOMPARE(label->BackColor(), Grey);
        // The label covers the whole parent and has no text, so this pixel shows the label's own
        // colour; no back style had to be set for it to be painted.
        QCOMPARE(parent.grab().toImage().pixelColor(5, 5), FromBgr(Grey));
        label->SetBackStyle(Label::Transparent);
        QCOMPARE(parent.grab().toImage().pixelColor(5, 5), FromBgr(Red));
    }

    // The window follows the drag by the distance from the grab point; the right
    // button neither grabs nor moves; each window keeps its own grab point.
    void dragBarMovesWindow()
    {
        // Without a frame, decorations cannot shift the window's position, so it can be compared
        // with exact points.
        QWidget window(nullptr, Qt::FramelessWindowHint);
        auto* title = new Label(QStringLiteral("Тест окончен:"), &window);
        title->SetBackColor(Grey);
        Place(title, 45, 50, 6300, 300);
        window.resize(440, 300);
        window.move(100, 100);
        DragBar* bar = AttachDragBar(title, &window);
        QVERIFY(!bar->HasGrab());
        window.show();
        QVERIFY(testsupport::ActivateWindow(&window));

        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(30, 10));
        // The grab point is kept in twips inside the title: (30, 10) px is (450, 150).
        QCOMPARE(bar->GrabX(), 450.0f);
        QCOMPARE(bar->GrabY(), 150.0f);
        QTest::mouseMove(title, QPoint(50, 5));
        // The pointer went from (30, 10) to (50, 5), a distance of (20, -5), so the window goes
        // from (100, 100) to (120, 95).
        QTRY_COMPARE(window.pos(), QPoint(120, 95));
        // The window has followed the pointer, so in the title's own coordinates the pointer is
        // back at the grab point when the button is released.
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(30, 10));

        // A move without a button does nothing.
        QTest::mouseMove(title, QPoint(5, 5));
        // Nothing is expected to happen, so there is no change to wait for; running the queued
        // events first gives a wrongly posted move the chance to show.
        QVERIFY(testsupport::HandleQueuedEvents());
        QCOMPARE(window.pos(), QPoint(120, 95));

        QTest::mousePress(title, Qt::RightButton, {}, QPoint(5, 5));
        // A right press at x = 5 would have stored 75 twips; the 450 of the earlier left press
        // must still stand.
        QCOMPARE(bar->GrabX(), 450.0f);
        QTest::mouseMove(title, QPoint(60, 12));
        QVERIFY(testsupport::HandleQueuedEvents());
        QCOMPARE(window.pos(), QPoint(120, 95));
        QTest::mouseRelease(title, Qt::RightButton, {}, QPoint(60, 12));

        QWidget other(nullptr, Qt::FramelessWindowHint);
        auto* otherTitle = new Label(&other);
        DragBar* otherBar = AttachDragBar(otherTitle, &other);
        QVERIFY(!otherBar->HasGrab());
        // A grab point outlives the release of the button: HasGrab tells that one was ever stored,
        // not that a drag is going on. The second bar has had no press and therefore has none.
        QVERIFY(bar->HasGrab());
    }

    void shapePaintsFillAndBorder()
    {
        Shape shape;
        shape.resize(40, 20);
        shape.SetKind(Shape::Rectangle);
        shape.SetFillStyle(Shape::Solid);
        shape.SetFillColor(Red);
        shape.SetBorderColor(Black);
        shape.SetBorderWidth(2);
        QCOMPARE(shape.FillColor(), Red);
        QImage image = shape.grab().toImage();
        QCOMPARE(image.pixelColor(20, 10), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 0));
        // The border width is in pixels, not twips, and lies inside the control: a width of 2
        // covers columns 0 and 1, and column 2 already belongs to the fill.
        QCOMPARE(image.pixelColor(1, 10), QColor(0, 0, 0));
        QVERIFY(image.pixelColor(2, 10) != QColor(0, 0, 0));

        // A circle sits centred with the shorter side: the corners stay unpainted.
        QWidget back;
        SetBackColor(&back, White);
        back.resize(40, 20);
        auto* circle = new Shape(&back);
        circle->resize(40, 20);
        circle->SetKind(Shape::Circle);
        circle->SetFillStyle(Shape::Solid);
        circle->SetFillColor(LightGrey);
        image = back.grab().toImage();
        QCOMPARE(image.pixelColor(20, 10), FromBgr(LightGrey));
        // In a 40 x 20 control the circle is 20 px across and spans x from 10 to 30. An oval
        // filling the control would cover x = 5 at this height, so this point tells the two kinds
        // apart.
        QCOMPARE(image.pixelColor(5, 10), QColor(255, 255, 255));
        // This point is 10 px left of the centre and 9 px above it, about 13.5 px away and so
        // outside the radius of 10, though within the square around the circle.
        QCOMPARE(image.pixelColor(10, 1), QColor(255, 255, 255));

        // A transparent fill shows what lies below.
        circle->SetFillStyle(Shape::Transparent);
        QCOMPARE(back.grab().toImage().pixelColor(20, 10), QColor(255, 255, 255));
        // Mouse events pass through the shape to the widget below, so a decoration does not
        // swallow clicks meant for what it surrounds.
        QVERIFY(circle->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void lineRunsBetweenItsPoints()
    {
        QWidget parent;
        SetBackColor(&parent, White);
        parent.resize(440, 320);
        auto* line = new Line(&parent);
        // In pixels the line runs from (4, 296) to (424, 296).
        line->SetLine(60, 4440, 6360, 4440);
        QImage image = parent.grab().toImage();
        // Both end points are painted as well as the middle, in black as no colour was set.
        for (int x : {4, 200, 424})
            QCOMPARE(image.pixelColor(x, 296), QColor(0, 0, 0));
        // The rows directly above and below stay white, so the line is one pixel thick.
        QCOMPARE(image.pixelColor(200, 295), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(200, 297), QColor(255, 255, 255));
        // The point probed is two pixels past the end at 424, which leaves room for one pixel of
        // rounding there.
        QCOMPARE(image.pixelColor(426, 296), QColor(255, 255, 255));

        line->SetBorderColor(Red);
        line->SetLine(150, 150, 150, 1500);  // vertical, 10 to 100 px
        image = parent.grab().toImage();
        QCOMPARE(image.pixelColor(10, 50), QColor(255, 0, 0));
        // The line has left its former place: setting new points moves it and adds no second one.
        QCOMPARE(image.pixelColor(200, 296), QColor(255, 255, 255));
        // The getters return the twips that were set, not the pixels used for drawing.
        QCOMPARE(line->X2(), 150);
        QCOMPARE(line->Y2(), 1500);
    }

    // Pictures load by their content: each format saved under a wrong extension.
    void imageLoadsByContent_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("bmp as jpg") << QByteArray("BMP") << QStringLiteral("picture.jpg");
        QTest::newRow("gif as bmp") << QByteArray("GIF") << QStringLiteral("picture.bmp");
        QTest::newRow("jpeg as pzv") << QByteArray("JPEG") << QStringLiteral("1.pzv");
        QTest::newRow("png without extension") << QByteArray("PNG") << QStringLiteral("bck");
    }
    void imageLoadsByContent()
    {
        QFETCH(QByteArray, format);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QVERIFY2(testsupport::SavePicture(Quarters(40, 30), path, format.constData()), format.constData());

        Image image;
        QVERIFY(!image.HasPicture());
        QVERIFY(image.LoadPicture(path));
        QVERIFY(image.HasPicture());
        // Not stretched: the control takes the picture's size.
        QCOMPARE(image.size(), QSize(40, 30));
        const QImage shown = image.grab().toImage();
        QVERIFY(Near(shown.pixelColor(5, 5), QColor(255, 0, 0)));
        // In a 40 x 30 picture the quarters meet at (20, 15), so (5, 5) must be red and (35, 25)
        // yellow.
        QVERIFY(Near(shown.pixelColor(35, 25), QColor(255, 255, 0)));
    }

    void imageStretchAndFailures()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.gif"));
        QVERIFY(Quarters(20, 20).save(path, "BMP"));
        Image image;
        // With stretching on, the size set below must survive the load, and the picture is scaled
        // to it.
        image.SetStretch(true);
        image.SetBorderStyle(Image::FixedSingle);
        image.resize(200, 100);
        QVERIFY(image.LoadPicture(path));
        QCOMPARE(image.size(), QSize(200, 100));
        QImage shown = image.grab().toImage();
        QCOMPARE(shown.pixelColor(0, 50), QColor(0, 0, 0));  // the border
        // Scaled from 20 x 20 to 200 x 100, this point comes from about (19, 18) in the yellow
        // quarter. Drawn at its own size, the picture would not reach it.
        QVERIFY(Near(shown.pixelColor(190, 90), QColor(255, 255, 0)));
        QVERIFY(Near(shown.pixelColor(10, 10), QColor(255, 0, 0)));

        // An unreadable file leaves the picture as it was.
        QVERIFY(!image.LoadPicture(dir.filePath(QStringLiteral("missing.jpg"))));
        QFile junk(dir.filePath(QStringLiteral("junk.jpg")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture at all");
        // Closing writes out the buffered bytes; otherwise the load might meet an empty file
        // instead of one with unknown content.
        junk.close();
        QVERIFY(!image.LoadPicture(junk.fileName()));
        QVERIFY(image.HasPicture());

        image.Clear();
        QVERIFY(!image.HasPicture());
    }

    // Pictures lie in test folders anyone may write in: only a regular file is read, a
    // link is followed only for a file the user picked, and nothing waits on a FIFO.
    void imageReadsOnlyRegularFiles_data()
    {
        // Each row gives two results for the same path: one for the default call, which refuses
        // links, and one for a call that follows them. They differ only for the link to a real
        // picture, since following a link does not make a FIFO or device acceptable.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");           // links refused
        QTest::addColumn<bool>("readFollowing");  // links followed
        QTest::newRow("the picture") << "file" << true << true;
        QTest::newRow("link to the picture") << "link" << false << true;
        QTest::newRow("FIFO") << "fifo" << false << false;
        QTest::newRow("link to a FIFO") << "fifo link" << false << false;
        QTest::newRow("device") << "device" << false << false;
        QTest::newRow("link to /dev/zero") << "zero link" << false << false;
        QTest::newRow("dangling link") << "dangling" << false << false;
        QTest::newRow("larger than the bound") << "large" << false << false;
    }
    void imageReadsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QFETCH(bool, readFollowing);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("real.bmp"));
        QVERIFY(Quarters(20, 10).save(picture, "BMP"));
        const QString fifoPath = dir.filePath(QStringLiteral("fifo"));
        // The FIFO is made for every row, also where the path does not lead to it, so the check at
        // the end needs no special case.
        testsupport::IdleFifo fifo(fifoPath);
        QVERIFY(fifo.Made());

        QString path = dir.filePath(QStringLiteral("1.pzv"));
        if (kind == u"file") {
            path = picture;
        } else if (kind == u"link") {
            QVERIFY(QFile::link(picture, path));
        } else if (kind == u"fifo") {
            path = fifoPath;
        } else if (kind == u"fifo link") {
            QVERIFY(QFile::link(fifoPath, path));
        } else if (kind == u"device") {
            path = QStringLiteral("/dev/zero");
        } else if (kind == u"zero link") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == u"dangling") {
            // The target is never created, so the link exists while the file it names does not.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.bmp")), path));
        } else if (kind == u"large") {
            // A real picture, padded past the bound (sparse: nothing is written there).
            QVERIFY(QFile::copy(picture, path));
            QFile big(path);
            // The file still starts with a valid picture, so its size, one byte over the bound, is
            // the only reason to refuse it.
            QVERIFY(big.resize(MaxPictureFileBytes + 1));
        }

        const QPixmap before = QPixmap::fromImage(Quarters(4, 4));
        Image image;
        // The 4 x 4 picture serves as a marker: after a refused load it must still be there, while
        // a successful one replaces it with the 20 x 10 picture.
        image.SetPicture(before);
        QCOMPARE(image.LoadPicture(path), read);
        QCOMPARE(image.Picture().size(), read ? QSize(20, 10) : QSize(4, 4));
        // The marker is put back, or a picture left from the first load could pass for the result
        // of the second.
        image.SetPicture(before);
        QCOMPARE(image.LoadPicture(path, base::Links::Followed), readFollowing);
        QCOMPARE(image.Picture().size(), readFollowing ? QSize(20, 10) : QSize(4, 4));
        PictureBox box;
        QCOMPARE(box.LoadPicture(path), read);
        // The box starts empty, so it has a picture only if this load succeeded.
        QCOMPARE(box.HasPicture(), read);
        // This is asked after all three loads, so that it covers each of them.
        QVERIFY2(!fifo.HadToUnblock(), "a reader waited on the FIFO");
    }

    void imageReportsClicks()
    {
        Image image;
        image.resize(50, 50);
        QSignalSpy clicks(&image, &Image::clicked);
        QSignalSpy down(&image, &Image::mouseDown);
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&image));
        // No picture is loaded: the empty control still has to take the click. The point (2, 3)
        // arrives as 30 and 45 twips.
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(2, 3));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(down[0][2].toFloat(), 30.0f);
        QCOMPARE(down[0][3].toFloat(), 45.0f);
    }

    // The run window measures a picture by loading it into a self-sizing picture box.
    void pictureBoxAutoSizes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("1.pzv"));
        QVERIFY(Quarters(64, 48).save(path, "JPEG"));
        PictureBox box;
        box.SetBackColor(LightGrey);
        QCOMPARE(box.BackColor(), LightGrey);
        box.resize(10, 10);
        box.SetAutoSize(true);
        QVERIFY(box.LoadPicture(path));
        // Automatic sizing replaces the 10 x 10 set before with the picture's 64 x 48 px; the
        // width then reads as 64 * 15 = 960 twips.
        QCOMPARE(box.size(), QSize(64, 48));
        QCOMPARE(Tw(box.width()), 960);
        box.Clear();
        QVERIFY(!box.HasPicture());
    }
};

ZORVIN_TEST(TestControls)
#include "TestControls.moc"
