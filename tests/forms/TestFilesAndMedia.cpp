#include <QDir>
#include <QFile>
#include <QFileInfo>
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

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

// What tells one file from another, whatever its name is now.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
};

FileId IdOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

// How many of this process's descriptors hold the file: the player's own and the
// media framework's.
int DescriptorsOn(FileId file)
{
    int count = 0;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& fd : fds) {
        struct stat st {};
        const QByteArray link = "/proc/self/fd/" + fd.toLatin1();
        if (::stat(link.constData(), &st) == 0 && st.st_dev == file.device && st.st_ino == file.inode)
            ++count;
    }
    return count;
}

// Swaps a clip and a FIFO that nobody writes to between two names, as fast as it can,
// until it goes. Whatever opened the FIFO as a file would wait for ever: so that such
// a fault fails the test instead of hanging it, past the bound a writer opens the FIFO
// again and again, its reader sees an empty file, and HadToUnblock() tells the test.
class NameSwapper {
public:
    NameSwapper(const QString& name, const QString& fifo, std::chrono::seconds bound = std::chrono::seconds(20))
        : name_(QFile::encodeName(name)), fifo_(QFile::encodeName(fifo))
    {
        // The FIFO itself, wherever its name is: a path, never opened for reading.
        held_ = ::open(fifo_.constData(), O_PATH | O_CLOEXEC);
        if (held_ >= 0)
            swapper_ = std::thread([this, bound] { Swap(bound); });
    }
    ~NameSwapper()
    {
        stop_ = true;
        if (swapper_.joinable())
            swapper_.join();
        if (held_ >= 0)
            ::close(held_);
    }
    NameSwapper(const NameSwapper&) = delete;
    NameSwapper& operator=(const NameSwapper&) = delete;

    bool Running() const { return swapper_.joinable(); }
    long Swaps() const { return swaps_; }
    bool HadToUnblock() const { return unblocked_; }

private:
    void Swap(std::chrono::seconds bound)
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        const QByteArray fifo = "/proc/self/fd/" + QByteArray::number(held_);
        while (!stop_) {
            if (::renameat2(AT_FDCWD, name_.constData(), AT_FDCWD, fifo_.constData(), RENAME_EXCHANGE) == 0)
                ++swaps_;
            if (std::chrono::steady_clock::now() > end) {
                // Opens only while something reads: then someone waited in its open.
                const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    unblocked_ = true;
                    ::close(writer);
                }
            }
        }
    }

    QByteArray name_;
    QByteArray fifo_;
    int held_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::atomic<bool> unblocked_{false};
    std::thread swapper_;
};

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
        const QString root = folder.Path();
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
        // Joining the root "/" and a name with another slash would give "//name".
        QVERIFY(!list.List(0).startsWith(QStringLiteral("//")));
    }

    void fileListFiltersByPattern()
    {
        ProgramFolder folder;
        for (const char* name : {"b.jpg", "a.JPG", "c.jpeg", "d.bmp", "e.jpg.txt", ".hidden.jpg", "noext"})
            QVERIFY(folder.WriteFile(QString::fromLatin1(name), "x"));
        QVERIFY(!folder.MakeFolder(QStringLiteral("folder.jpg")).isEmpty());

        FileList list;
        QVERIFY(list.SetPath(folder.Path()));
        list.SetPattern(QStringLiteral("*.jpg"));
        QCOMPARE(list.ListCount(), 2);
        QCOMPARE(list.List(0), QStringLiteral("a.JPG"));
        QCOMPARE(list.List(1), QStringLiteral("b.jpg"));
        QCOMPARE(list.FileName(), QString());

        list.SetPattern(QStringLiteral("*.bmp"));
        QCOMPARE(MatchingFiles(folder.Path(), QStringLiteral("*.bmp")), QStringList{QStringLiteral("d.bmp")});
        QCOMPARE(list.List(0), QStringLiteral("d.bmp"));
        QCOMPARE(MatchingFiles(folder.Path(), QStringLiteral("*.wav;*.JPEG")), QStringList{QStringLiteral("c.jpeg")});
        QCOMPARE(MatchingFiles(folder.Path(), QStringLiteral("*.*")).size(), 6);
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
        QVERIFY(list.SetPath(folder.Path()));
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
        // The system root comes first and is listed once, even if the mounted volumes name it too.
        QCOMPARE(roots.count(QStringLiteral("/")), 1);

        DriveList drives;
        QCOMPARE(drives.Drive(), QStringLiteral("/"));
        QSignalSpy changes(&drives, &DriveList::driveChanged);
        QVERIFY(drives.SetDrive(QStringLiteral("/")));
        // Choosing the current drive succeeds without a signal.
        QCOMPARE(changes.count(), 0);

        // A path below a mount point chooses that mount point.
        const QString temp = QDir::tempPath();
        const QString tempRoot = QStorageInfo(temp).rootPath();
        QVERIFY(drives.SetDrive(temp));
        // The result depends on the machine. If the temporary folder is on a listed mount point,
        // that one is chosen with one signal; otherwise the choice stays at "/" with none.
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
        // The byte order mark must be dropped, not shown as a character before the text.
        QTest::newRow("utf-8 with byte order mark") << QByteArray("\xEF\xBB\xBF") + hello.toUtf8() << hello;
        // These bytes are not valid UTF-8, so the viewer has to fall back to the single-byte
        // encoding to get the same text as the rows above.
        QTest::newRow("windows-1251") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xA8\xE6") << hello;
        QTest::newRow("ascii") << QByteArray("plain text") << QStringLiteral("plain text");
        QTest::newRow("empty") << QByteArray() << QString();
        // Windows line ends must come back as a single newline each.
        QTest::newRow("lines") << QByteArray("\xCE\xE4\xE8\xED\r\n\xC4\xE2\xE0") << QStringLiteral("Один\nДва");
    }
    void textViewerDetectsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        ProgramFolder folder;
        QVERIFY(folder.WriteFile(QStringLiteral("1.txt"), bytes));
        TextViewer viewer;
        // Old text is put in first, so a load that appends, or that skips the empty file, would be
        // noticed.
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

    // Only a regular file is played. A FIFO, folder, device, link or nothing in the
    // file's place is never handed to the media framework (nor a FIFO waited on): the
    // call returns at once with a file the player cannot play, reported later as one of
    // an unknown format is. A link is followed only when asked, and a FIFO at its end is
    // refused all the same.
    void mediaPlayerRefusesWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("followLinks");
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("device") << "device" << false;
        QTest::newRow("link to a clip") << "link" << false;
        QTest::newRow("link to a FIFO, followed") << "link to fifo" << true;
        QTest::newRow("missing") << "missing" << false;
    }

    void mediaPlayerRefusesWhatIsNoFile()
    {
        QFETCH(QString, what);
        QFETCH(bool, followLinks);
        ProgramFolder folder;
        const QString path = folder.File(QStringLiteral("3.wav"));
        const QString clip = folder.File(QStringLiteral("clip.avi"));
        QVERIFY(e2e::MakeVideo(clip));
        std::unique_ptr<testsupport::IdleFifo> idle;
        if (what == QStringLiteral("fifo")) {
            idle = std::make_unique<testsupport::IdleFifo>(path);
            QVERIFY(idle->Made());
        } else if (what == QStringLiteral("folder")) {
            QVERIFY(!folder.MakeFolder(QStringLiteral("3.wav")).isEmpty());
        } else if (what == QStringLiteral("device")) {
            if (::geteuid() != 0)
                QSKIP("only root can make a device node");
            QCOMPARE(::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        } else if (what == QStringLiteral("link")) {
            QVERIFY(QFile::link(clip, path));
        } else if (what == QStringLiteral("link to fifo")) {
            idle = std::make_unique<testsupport::IdleFifo>(folder.File(QStringLiteral("fifo")));
            QVERIFY(idle->Made());
            QVERIFY(QFile::link(folder.File(QStringLiteral("fifo")), path));
        }
        // What stands at the name, at a link's end.
        const FileId standing = IdOf(QFileInfo(path).canonicalFilePath());
        MediaPlayer player;
        QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
        QSignalSpy invalid(&player, &MediaPlayer::mediaInvalid);
        player.SetUrl(path, followLinks ? base::Links::Followed : base::Links::Refused);
        QCOMPARE(player.Url(), path);
        QVERIFY(player.CannotPlay());
        QVERIFY(player.Source().isEmpty());
        QVERIFY(errors.wait(30000));
        QTRY_COMPARE(invalid.count(), 1);
        QCOMPARE(errors.count(), 1);
        QVERIFY(!player.ErrorString().isEmpty());
        QVERIFY(player.CannotPlay());
        QCOMPARE(player.PlaybackState(), PlayState::Stopped);
        QVERIFY(!player.cmdPlay->isEnabled());
        QVERIFY2(!idle || !idle->HadToUnblock(), "the player waited on a FIFO");
        if (what != QStringLiteral("missing"))
            QCOMPARE(DescriptorsOn(standing), 0);

        // A link the caller follows leads to the clip itself.
        if (what == QStringLiteral("link")) {
            player.SetUrl(path, base::Links::Followed);
            QVERIFY(!player.CannotPlay());
            QCOMPARE(player.Source(), path);
            QTRY_VERIFY_WITH_TIMEOUT(player.IsLoaded() || player.CannotPlay(), 10000);
            QVERIFY(player.IsLoaded() && player.HasVideo());
            player.Close();
        }
    }

    // The player holds the file it plays, one at a time: the file goes when another
    // takes its place, when the player is closed and when it is destroyed, also after
    // the same file was set again and again.
    void mediaPlayerHoldsOnlyTheFileItPlays()
    {
        ProgramFolder folder;
        const QString first = folder.File(QStringLiteral("1.avi"));
        const QString second = folder.File(QStringLiteral("2.avi"));
        QVERIFY(e2e::MakeVideo(first) && e2e::MakeVideo(second));
        const FileId firstId = IdOf(first);
        const FileId secondId = IdOf(second);
        auto player = std::make_unique<MediaPlayer>();
        const auto plays = [&](const QString& clip) {
            player->SetUrl(clip);
            QTRY_VERIFY_WITH_TIMEOUT(player->IsLoaded() || player->CannotPlay(), 10000);
            QVERIFY(player->IsLoaded());
            QCOMPARE(player->Source(), clip);
        };

        for (int i = 0; i < 3; ++i)
            plays(first);
        QVERIFY(DescriptorsOn(firstId) >= 1);
        plays(second);
        QTRY_COMPARE(DescriptorsOn(firstId), 0);
        QVERIFY(DescriptorsOn(secondId) >= 1);
        player->Close();
        QTRY_COMPARE(DescriptorsOn(secondId), 0);

        plays(second);
        QVERIFY(DescriptorsOn(secondId) >= 1);
        player.reset();
        QTRY_COMPARE(DescriptorsOn(secondId), 0);
    }

    // The file checked is the file played. While another thread swaps a clip and a FIFO
    // at the played name, every SetUrl returns at once: the player either refuses what
    // stood there as no file, or plays the clip, and the FIFO is never opened as a file,
    // neither by the player nor by the media framework.
    void mediaPlayerPlaysOnlyTheFileItChecked()
    {
        ProgramFolder folder;
        const QString path = folder.File(QStringLiteral("1.avi"));
        const QString side = folder.File(QStringLiteral("side"));
        QVERIFY(e2e::MakeVideo(path));
        QCOMPARE(::mkfifo(QFile::encodeName(side).constData(), 0600), 0);
        const FileId clip = IdOf(path);
        const FileId fifo = IdOf(side);
        MediaPlayer player;
        int refused = 0;
        int played = 0;
        {
            NameSwapper swapper(path, side);
            QVERIFY(swapper.Running());
            const int swappersOwn = DescriptorsOn(fifo);
            for (int i = 0; i < 400 && (refused < 3 || played < 3); ++i) {
                player.SetUrl(path);
                QCOMPARE(player.Url(), path);
                if (player.CannotPlay()) {
                    ++refused;
                    QCOMPARE(player.ErrorString(), QStringLiteral("Не файл: ") + path);
                    QVERIFY(player.Source().isEmpty());
                    QVERIFY(!player.cmdPlay->isEnabled());
                    continue;
                }
                ++played;
                QCOMPARE(player.Source(), path);
                QTRY_VERIFY_WITH_TIMEOUT(player.IsLoaded() || player.CannotPlay(), 10000);
                QVERIFY2(!swapper.HadToUnblock(), "the player waited on a FIFO");
                QVERIFY2(player.IsLoaded(), qPrintable(player.ErrorString()));
                QVERIFY(player.HasVideo());
                QCOMPARE(player.sldPosition->maximum(), 1000);
                QCOMPARE(DescriptorsOn(fifo), swappersOwn);
            }
            QVERIFY(swapper.Swaps() > 0);
            QVERIFY2(!swapper.HadToUnblock(), "the player waited on a FIFO");
        }
        QVERIFY2(refused >= 3 && played >= 3,
                 qPrintable(QStringLiteral("refused %1, played %2").arg(refused).arg(played)));
        player.Close();
        QTRY_COMPARE(DescriptorsOn(clip), 0);
        QCOMPARE(DescriptorsOn(fifo), 0);
    }
};

ZORVIN_TEST(TestFilesAndMedia)
#include "TestFilesAndMedia.moc"
