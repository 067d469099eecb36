// Loading the media framework's module: found, missing, refused. A class of its own,
// so that the module copy it accepts is the only one its process loads.

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include "base/CodeModule.h"
#include "forms/MediaPlayer.h"
#include "forms/Twips.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"

using namespace forms;
using testsupport::ProgramFolder;

namespace {

// Modules are looked for in one folder of the test's own while it lives.
struct ModuleFolder {
    explicit ModuleFolder(const QString& folder) { base::SetModuleFoldersForTests({folder}); }
    ~ModuleFolder() { base::SetModuleFoldersForTests({}); }
};

}  // namespace

class TestMediaModule : public QObject {
    Q_OBJECT
private slots:
    // The media framework is a module of its own, loaded on the first play. Only a
    // regular file of the program's owner (or root) that nobody else may write is
    // loaded; without it every file is one the player cannot play: an error reported
    // as for a damaged file, the bar disabled, nothing else shown.
    void mediaModuleIsLoadedOnlyWhenSafe_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("the module") << "copy" << true;
        QTest::newRow("missing") << "none" << false;
        QTest::newRow("writable by the group") << "group-writable" << false;
        QTest::newRow("writable by others") << "others-writable" << false;
        QTest::newRow("a link to the module") << "link" << false;
        QTest::newRow("another user's") << "other-owner" << false;
    }

    void mediaModuleIsLoadedOnlyWhenSafe()
    {
        QFETCH(QString, module);
        QFETCH(bool, loaded);
        ProgramFolder folder;
        const QString built = QStringLiteral(ZORVIN_MEDIA_MODULE_PATH);
        const QString placed = folder.File(QFileInfo(built).fileName());
        if (module == QStringLiteral("link")) {
            QVERIFY(QFile::link(built, placed));
        } else if (module != QStringLiteral("none")) {
            QVERIFY(QFile::copy(built, placed));
            QVERIFY(::chmod(QFile::encodeName(placed).constData(), 0755) == 0);
        }
        if (module == QStringLiteral("group-writable"))
            QVERIFY(::chmod(QFile::encodeName(placed).constData(), 0775) == 0);
        if (module == QStringLiteral("others-writable"))
            QVERIFY(::chmod(QFile::encodeName(placed).constData(), 0757) == 0);
        if (module == QStringLiteral("other-owner")) {
            if (::geteuid() != 0)
                QSKIP("only root can give the module to another user");
            QVERIFY(::chown(QFile::encodeName(placed).constData(), 65534, 65534) == 0);
        }
        const QString clip = folder.File(QStringLiteral("1.wav"));
        QVERIFY(folder.WriteFile(QStringLiteral("1.wav"), QByteArray(64, 'x')));

        const ModuleFolder only(folder.Path());
        MediaPlayer player;
        player.resize(Px(5220), Px(495));
        QSignalSpy errors(&player, &MediaPlayer::errorOccurred);
        player.SetUrl(clip);
        QCOMPARE(player.Url(), clip);
        QCOMPARE(player.HasPlayer(), loaded);
        if (loaded) {
            QCOMPARE(player.Source(), clip);
        } else {
            QVERIFY(player.CannotPlay());
            QVERIFY(errors.wait(30000));
            QCOMPARE(errors.count(), 1);
            QVERIFY(!player.ErrorString().isEmpty());
            QCOMPARE(player.PlaybackState(), PlayState::Stopped);
            QVERIFY(!player.cmdPlay->isEnabled() && !player.cmdStop->isEnabled() && !player.sldPosition->isEnabled());
            QCOMPARE(player.lblTime->text(), QStringLiteral("0:00 / 0:00"));
        }
        player.Close();
    }
};

ZORVIN_TEST(TestMediaModule)
#include "TestMediaModule.moc"
