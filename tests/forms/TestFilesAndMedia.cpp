#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QVideoWidget>

#include <memory>

#include <sys/stat.h>

#include "forms/DirList.h"
#include "forms/DriveList.h"
#include "forms/FileList.h"
#include "forms/MediaPlayer.h"
#include "forms/TextViewer.h"
#include "forms/Twips.h"
#include "tests/e2e/MediaClips.h"
#include "tests/support/IdleFifo.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"

using namespace forms;
using testsupport::ProgramFolder;

namespace {

bool HaveSox()
{
    return !QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty();
}

// What a bar button shows: one of the style's own media icons.
bool Shows(const QToolButton* button, QStyle::StandardPixmap icon)
{
    return button->icon().pixmap(16).toImage() == button->style()->standardIcon(icon).pixmap(16).toImage();
}

// A click on the slider's groove where the handle would stand at the value, as a user
// aims at a point of the sound.
void ClickSlider(QSlider* slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    const QStyle* style = slider->style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const int x =
        groove.x() + handle.center().x() - handle.x() +
        QStyle::sliderPositionFromValue(option.minimum, option.maximum, value, groove.width() - handle.width());
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
}

}  // namespace

class TestFilesAndMedia : public QObject {
    Q_OBJECT
private slots:
    // Subfolders by name, ignoring case; files and hidden folders left out.
    void dirListOrderAndPath()
    {
        ProgramFolder folder;
        for (const char* name : {"gamma", "Beta", "alpha", "Delta", "Яблоко", "арбуз", ".hidden"})
            QVERIFY(!folder.MakeFolder(QString::fromUtf8(name)).isEmpty());
        QVERIFY(folder.WriteFile(QStringLiteral("file.txt"), "x"));
        const QString root = folder.path();
        const QStringList expected = {root + "/alpha", root + "/Beta",  root + "/Delta",
                                      root + "/gamma", root + "/арбуз", root + "/Яблоко"};
        QCOMPARE(SubfolderPaths(root), expected);

        DirList list;
        QSignalSpy changes(&list, &DirList::pathChanged);
        QVERIFY(list.SetPath(root + "/alpha/.."));
        QCOMPARE(list.Path(), root);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(list.ListCount(), 6);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(list.List(i), expected[i]);
        QCOMPARE(list.List(6), QString());
        QCOMPARE(list.List(-1), QString());

        // The same folder again is no change; unreadable targets change nothing.
        QVERIFY(list.SetPath(root));
        QVERIFY(!list.SetPath(root + "/missing"));
        QVERIFY(!list.SetPath(root + "/file.txt"));
        QVERIFY(!list.SetPath(QString()));
        QCOMPARE(list.Path(), root);
        QCOMPARE(changes.count(), 1);

        // Double-clicking a subfolder enters it; its ancestors stay listed above it.
        list.resize(300, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QListWidgetItem* beta = list.findItems(QStringLiteral("Beta"), Qt::MatchEndsWith).value(0);
        QVERIFY(beta);
        const QPoint at = list.visualItemRect(beta).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(list.Path(), root);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(list.Path(), root + "/Beta");
        QCOMPARE(changes.count(), 2);
        QCOMPARE(list.ListCount(), 0);
        QVERIFY(list.count() > 1);

        // Enter on the parent's entry goes back up.
        list.setCurrentRow(list.count() - 2);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.Path(), root);
    }

    void dirListAtRoot()
    {
        DirList list;
        QVERIFY(list.SetPath(QStringLiteral("/")));
        QCOMPARE(list.Path(), QStringLiteral("/"));
        QVERIFY(list.ListCount() > 0);
        QVERIFY(list.List(0).startsWith('/'));
        QVERIFY(!list.List(0).startsWith(QStringLiteral("//")));
    }

    void fileListFiltersByPattern()
    {
        ProgramFolder folder;
        for (const char* name : {"b.jpg", "a.JPG", "c.jpeg", "d.bmp", "e.jpg.txt", ".hidden.jpg", "noext"})
            QVERIFY(folder.WriteFile(QString::fromLatin1(name), "x"));
        QVERIFY(!folder.MakeFolder(QStringLiteral("folder.jpg")).isEmpty());

        FileList list;
        QVERIFY(list.SetPath(folder.path()));
        list.SetPattern(QStringLiteral("*.jpg"));
        QCOMPARE(list.ListCount(), 2);
        QCOMPARE(list.List(0), QStringLiteral("a.JPG"));
        QCOMPARE(list.List(1), QStringLiteral("b.jpg"));
        QCOMPARE(list.FileName(), QString());

        list.SetPattern(QStringLiteral("*.bmp"));
        QCOMPARE(MatchingFiles(folder.path(), QStringLiteral("*.bmp")), QStringList{QStringLiteral("d.bmp")});
        QCOMPARE(list.List(0), QStringLiteral("d.bmp"));
        QCOMPARE(MatchingFiles(folder.path(), QStringLiteral("*.wav;*.JPEG")), QStringList{QStringLiteral("c.jpeg")});
        QCOMPARE(MatchingFiles(folder.path(), QStringLiteral("*.*")).size(), 6);
        QVERIFY(!list.SetPath(folder.File(QStringLiteral("missing"))));
        QCOMPARE(list.ListCount(), 1);
    }

    void fileListClicks()
    {
        ProgramFolder folder;
        for (const char* name : {"1.wav", "2.wav", "3.mp3"})
            QVERIFY(folder.WriteFile(QString::fromLatin1(name), "x"));
        FileList list;
        list.SetPattern(QStringLiteral("*.wav"));
        QSignalSpy clicks(&list, &FileList::fileClicked);
        QVERIFY(list.SetPath(folder.path()));
        list.resize(200, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(clicks.count(), 0);

        const QPoint second = list.visualItemRect(list.item(1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.last()[0].toString(), QStringLiteral("2.wav"));
        QCOMPARE(list.FileName(), QStringLiteral("2.wav"));
        // The chosen file clicked again is a click again (a failed preview is retried).
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(clicks.count(), 2);
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(clicks.last()[0].toString(), QStringLiteral("1.wav"));

        // Refilling chooses nothing and clicks nothing.
        list.SetPattern(QStringLiteral("*.mp3"));
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(list.FileName(), QString());
    }

    void driveListStartsAtSystemDrive()
    {
        QStringList roots = DriveRoots();
        QCOMPARE(roots.value(0), QStringLiteral("/"));
        QCOMPARE(roots.count(QStringLiteral("/")), 1);

        DriveList drives;
        QCOMPARE(drives.Drive(), QStringLiteral("/"));
        QSignalSpy changes(&drives, &DriveList::driveChanged);
        QVERIFY(drives.SetDrive(QStringLiteral("/")));
        QCOMPARE(changes.count(), 0);

        // A path below a mount point chooses that mount point.
        const QString temp = QDir::tempPath();
        const QString tempRoot = QStorageInfo(temp).rootPath();
        QVERIFY(drives.SetDrive(temp));
        QCOMPARE(drives.Drive(), roots.contains(tempRoot) ? tempRoot : QStringLiteral("/"));
        QCOMPARE(changes.count(), drives.Drive() == QStringLiteral("/") ? 0 : 1);
        QVERIFY(!drives.SetDrive(QString()));
    }

    void textViewerDetectsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString hello = QStringLiteral("Привет, мир! Ёж");
        QTest::newRow("utf-8") << hello.toUtf8() << hello;
        QTest::newRow("utf-8 with byte order mark") << QByteArray("\xEF\xBB\xBF") + hello.toUtf8() << hello;
        QTest::newRow("windows-1251") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xA8\xE6") << hello;
        QTest::newRow("ascii") << QByteArray("plain text") << QStringLiteral("plain text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("lines") << QByteArray("\xCE\xE4\xE8\xED\r\n\xC4\xE2\xE0") << QStringLiteral("Один\nДва");
    }
    void textViewerDetectsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        ProgramFolder folder;
        QVERIFY(folder.WriteFile(QStringLiteral("1.txt"), bytes));
        TextViewer viewer;
        viewer.SetText(QStringLiteral("старое"));
        QVERIFY(viewer.LoadFile(folder.File(QStringLiteral("1.txt"))));
        QCOMPARE(viewer.Text(), text);
        QVERIFY(viewer.isReadOnly());
    }

    void textViewerKeepsTextOnFailure()
    {
        TextViewer viewer;
        viewer.SetText(QStringLiteral("<b>как есть</b>"));
        QCOMPARE(viewer.Text(), QStringLiteral("<b>как есть</b>"));
        QVERIFY(!viewer.LoadFile(QStringLiteral("/nonexistent/1.txt")));
        QCOMPARE(viewer.Text(), QStringLiteral("<b>как есть</b>"));
        // Only a regular file of a size a text box shows: no link is followed, no FIFO
        // waited on, no device read without end.
        ProgramFolder folder;
        QVERIFY(folder.WriteFile(QStringLiteral("real.txt"), "текст"));
        QVERIFY(QFile::link(folder.File(QStringLiteral("real.txt")), folder.File(QStringLiteral("1.txt"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.File(QStringLiteral("2.txt"))));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.File(QStringLiteral("3.txt"))).constData(), 0600), 0);
        {
            QFile large(folder.File(QStringLiteral("4.txt")));
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(forms::MaxTextFileBytes + 1));
        }
        for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"})
            QVERIFY2(!viewer.LoadFile(folder.File(QString::fromLatin1(name))), name);
        QCOMPARE(viewer.Text(), QStringLiteral("<b>как есть</b>"));
        QVERIFY(viewer.LoadFile(folder.File(QStringLiteral("real.txt"))));
        viewer.Clear();
        QCOMPARE(viewer.Text(), QString());
    }

    void mediaPlayerPlaysAndCloses()
    {
        const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
        if (sox.isEmpty())
            QSKIP("sox is not installed");
        ProgramFolder folder;
        const QString clip = folder.File(QStringLiteral("3.wav"));
        QCOMPARE(QProcess::execute(sox, {"-n", "-r", "8000", "-c", "1", clip, "synth", "0.2", "sine", "440"}), 0);

        MediaPlayer player;
        QCOMPARE(player.Url(), QString());
        QVERIFY(!player.HasPlayer());  // nothing made until first used
        player.resize(348, 33);
        player.show();
        player.SetUrl(clip);
        QCOMPARE(player.Url(), clip);
        QVERIFY(player.HasPlayer());
        QCOMPARE(player.Source(), clip);
        // It plays (or, on a machine without sound output, reports an error); the
        // clip is loaded either way.
        QTRY_VERIFY_WITH_TIMEOUT(player.IsLoaded() || player.CannotPlay(), 5000);
        QVERIFY(player.IsPlaying() || !player.ErrorString().isEmpty() || player.AtEnd());

        player.Close();
        QCOMPARE(player.Url(), QString());
        QCOMPARE(player.PlaybackState(), PlayState::Stopped);
        QVERIFY(player.Source().isEmpty());
        player.hide();
    }

    // The bar lies in the bottom 495 twips at the run window's sound and video sizes and
    // at the picker's; the picture fills the rest. Every control has its room.
    void mediaPlayerLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("volumeSlider");
        QTest::newRow("run window, sound") << 5220 << 495 << false << true;
        QTest::newRow("run window, video") << 5220 << 4455 << true << true;
        QTest::newRow("picker") << 3420 << 2415 << true << false;
    }

    void mediaPlayerLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, video);
        QFETCH(bool, volumeSlider);
        ProgramFolder folder;
        const QString clip = folder.File(QStringLiteral("4.avi"));
        QVERIFY(e2e::MakeVideo(clip));
        MediaPlayer player;
        player.resize(Px(width), Px(height));
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        player.SetUrl(clip);
        const QRect bar(0, Px(height) - Px(495), Px(width), Px(495));
        QCOMPARE(player.bar->geometry(), bar);
        auto* screen = player.findChild<QVideoWidget*>();
        QVERIFY(screen);
        QCOMPARE(screen->isVisibleTo(&player), video);
        if (video)
            QTRY_COMPARE(QRect(screen->mapTo(&player, QPoint(0, 0)), screen->size()),
                         QRect(0, 0, Px(width), bar.top()));
        QCOMPARE(player.sldVolume->isVisibleTo(&player), volumeSlider);
        for (QWidget* control : std::initializer_list<QWidget*>{player.cmdPlay, player.cmdStop, player.sldPosition,
                                                                player.lblTime, player.cmdMute}) {
            QVERIFY2(control->isVisibleTo(&player), qPrintable(control->objectName()));
            QVERIFY2(player.bar->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
        QVERIFY(player.sldPosition->width() >= Px(600));
        player.lblTime->setText(QStringLiteral("10:00 / 10:00"));
        QTRY_VERIFY(player.lblTime->width() >= player.lblTime->sizeHint().width());
        player.Close();
    }

    // The bar's controls act on a real sound: pause holds the position, a click on the
    // position slider seeks, play resumes from there, the end shows the sound stopped at
    // its end, and play starts it again; stop goes back to the start.
    void mediaPlayerBarControlsTheSound()
    {
        if (!HaveSox())
            QSKIP("sox is not installed");
        ProgramFolder folder;
        const QString clip = folder.File(QStringLiteral("1.wav"));
        QVERIFY(e2e::MakeSound(clip, 4));
        MediaPlayer player;
        player.resize(Px(5220), Px(495));
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));

        // Nothing to play yet: the bar waits; mute chosen now holds for what comes.
        QCOMPARE(player.lblTime->text(), QStringLiteral("0:00 / 0:00"));
        QVERIFY(!player.cmdPlay->isEnabled() && !player.cmdStop->isEnabled() && !player.sldPosition->isEnabled());
        QVERIFY(Shows(player.cmdPlay, QStyle::SP_MediaPlay));
        QTest::mouseClick(player.cmdMute, Qt::LeftButton);
        QVERIFY(player.cmdMute->isChecked() && Shows(player.cmdMute, QStyle::SP_MediaVolumeMuted));

        player.SetUrl(clip);
        QVERIFY(player.SoundMuted());
        QTRY_VERIFY_WITH_TIMEOUT(
            (player.lblTime->text().endsWith(QStringLiteral(" / 0:04")) && player.sldPosition->isEnabled()) ||
                !player.ErrorString().isEmpty(),
            10000);
        if (!player.ErrorString().isEmpty())
            QSKIP(qPrintable(QStringLiteral("the media framework cannot play a sound here: ") + player.ErrorString()));
        QCOMPARE(player.sldPosition->maximum(), 4000);
        QVERIFY(player.cmdPlay->isEnabled());

        // Pause: the bar shows play, and the position holds where the player stands.
        QTRY_VERIFY(player.IsPlaying() && Shows(player.cmdPlay, QStyle::SP_MediaPause));
        QTest::mouseClick(player.cmdPlay, Qt::LeftButton);
        QTRY_COMPARE(player.PlaybackState(), PlayState::Paused);
        QVERIFY(Shows(player.cmdPlay, QStyle::SP_MediaPlay));
        QTRY_COMPARE(qint64(player.sldPosition->value()), player.Position());

        // A click on the slider at 3.5 seconds seeks there; paused, it stays exactly there.
        ClickSlider(player.sldPosition, 3500);
        QTRY_VERIFY(qAbs(player.Position() - 3500) <= 100);
        const int seekedTo = player.sldPosition->value();
        QCOMPARE(player.Position(), qint64(seekedTo));
        QCOMPARE(player.PlaybackState(), PlayState::Paused);
        QCOMPARE(player.lblTime->text(), QStringLiteral("0:03 / 0:04"));
        QVERIFY(player.cmdStop->isEnabled());

        // Play resumes from there. Moving on takes real playback; a machine whose media
        // framework does not advance without a sound device cannot show the rest.
        QTest::mouseClick(player.cmdPlay, Qt::LeftButton);
        QTRY_VERIFY(player.IsPlaying() && Shows(player.cmdPlay, QStyle::SP_MediaPause));
        if (!QTest::qWaitFor([&] { return player.Position() > seekedTo || player.AtEnd(); }, 10000))
            QSKIP("no audio output advances the playback here: the bar's playing to the end is not checked");
        QVERIFY(player.Position() >= seekedTo);

        // The end: stopped at its end, with play ready to start again.
        QTRY_VERIFY_WITH_TIMEOUT(player.AtEnd(), 10000);
        QTRY_COMPARE(player.sldPosition->value(), 4000);
        QCOMPARE(player.PlaybackState(), PlayState::Stopped);
        QVERIFY(Shows(player.cmdPlay, QStyle::SP_MediaPlay));
        QVERIFY(player.cmdPlay->isEnabled());
        QCOMPARE(player.lblTime->text(), QStringLiteral("0:04 / 0:04"));
        QCOMPARE(player.Url(), clip);

        QTest::mouseClick(player.cmdPlay, Qt::LeftButton);
        QTRY_VERIFY(player.IsPlaying() && player.sldPosition->value() < seekedTo);
        QVERIFY(Shows(player.cmdPlay, QStyle::SP_MediaPause));

        // Stop: back at the start, stopped.
        QTest::mouseClick(player.cmdStop, Qt::LeftButton);
        QTRY_COMPARE(player.PlaybackState(), PlayState::Stopped);
        QTRY_COMPARE(player.sldPosition->value(), 0);
        QCOMPARE(player.lblTime->text(), QStringLiteral("0:00 / 0:04"));
        QVERIFY(!player.cmdStop->isEnabled() && player.cmdPlay->isEnabled());

        // Volume and sound back on.
        ClickSlider(player.sldVolume, 40);
        QCOMPARE(player.sldVolume->value(), 40);
        QCOMPARE(player.SoundVolume(), 0.4f);
        QTest::mouseClick(player.cmdMute, Qt::LeftButton);
        QVERIFY(!player.SoundMuted() && Shows(player.cmdMute, QStyle::SP_MediaVolume));

        player.Close();
        QCOMPARE(player.lblTime->text(), QStringLiteral("0:00 / 0:00"));
        QVERIFY(!player.cmdPlay->isEnabled() && !player.sldPosition->isEnabled());
    }

    // A file no codec understands gives an error signal, not a crash.
    void mediaPlayerSurvivesBadFile()
    {
        ProgramFolder folder;
        QVERIFY(folder.WriteFile(QStringLiteral("5.avi"), QByteArray(4096, 'x')));
        MediaPlayer player;
        QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
        player.SetUrl(folder.File(QStringLiteral("5.avi")));
        QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0 || player.CannotPlay(), 5000);
        player.Close();
        player.SetUrl(QString());
        QCOMPARE(player.PlaybackState(), PlayState::Stopped);
    }

    // A FIFO or a folder in the file's place is never opened: the call returns at once and
    // the player reports the file as one it cannot read.
    void mediaPlayerRefusesWhatIsNoFile_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("folder") << false;
    }

    void mediaPlayerRefusesWhatIsNoFile()
    {
        QFETCH(bool, fifo);
        ProgramFolder folder;
        const QString path = folder.File(QStringLiteral("3.wav"));
        std::unique_ptr<testsupport::IdleFifo> idle;
        if (fifo) {
            idle = std::make_unique<testsupport::IdleFifo>(path);
            QVERIFY(idle->Made());
        } else {
            QVERIFY(!folder.MakeFolder(QStringLiteral("3.wav")).isEmpty());
        }
        MediaPlayer player;
        QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
        player.SetUrl(path);
        QVERIFY(errors.wait(30000));
        QVERIFY(!player.ErrorString().isEmpty());
        QCOMPARE(player.PlaybackState(), PlayState::Stopped);
        QVERIFY(!player.cmdPlay->isEnabled());
        QVERIFY2(!idle || !idle->HadToUnblock(), "the player waited on a FIFO");
    }
};

ZORVIN_TEST(TestFilesAndMedia)
#include "TestFilesAndMedia.moc"
