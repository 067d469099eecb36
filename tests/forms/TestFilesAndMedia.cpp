#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTest>

#include "forms/DirList.h"
#include "forms/DriveList.h"
#include "forms/FileList.h"
#include "forms/MediaPlayer.h"
#include "forms/TextViewer.h"
#include "tests/support/TestClasses.h"
#include "tests/support/ProgramFolder.h"

using namespace forms;
using testsupport::ProgramFolder;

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
        QCOMPARE(player.Player(), nullptr);  // nothing made until first used
        player.resize(348, 33);
        player.show();
        player.SetUrl(clip);
        QCOMPARE(player.Url(), clip);
        QVERIFY(player.Player());
        QCOMPARE(player.Player()->source(), QUrl::fromLocalFile(clip));
        // It plays (or, on a machine without sound output, reports an error); the
        // clip is loaded either way.
        QTRY_VERIFY_WITH_TIMEOUT(player.Player()->mediaStatus() != QMediaPlayer::LoadingMedia
                                     && player.Player()->mediaStatus() != QMediaPlayer::NoMedia,
                                 5000);
        QVERIFY(player.IsPlaying() || !player.ErrorString().isEmpty()
                || player.Player()->mediaStatus() == QMediaPlayer::EndOfMedia);

        player.Close();
        QCOMPARE(player.Url(), QString());
        QCOMPARE(player.PlaybackState(), QMediaPlayer::StoppedState);
        QVERIFY(player.Player()->source().isEmpty());
        player.hide();
    }

    // A file no codec understands gives an error signal, not a crash.
    void mediaPlayerSurvivesBadFile()
    {
        ProgramFolder folder;
        QVERIFY(folder.WriteFile(QStringLiteral("5.avi"), QByteArray(4096, 'x')));
        MediaPlayer player;
        QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
        player.SetUrl(folder.File(QStringLiteral("5.avi")));
        QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0 || player.Player()->mediaStatus() == QMediaPlayer::InvalidMedia,
                                 5000);
        player.Close();
        player.SetUrl(QString());
        QCOMPARE(player.PlaybackState(), QMediaPlayer::StoppedState);
    }
};

ZORVIN_TEST(TestFilesAndMedia)
#include "TestFilesAndMedia.moc"
