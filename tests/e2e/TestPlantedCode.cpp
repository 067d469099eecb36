// What a testee could plant in the program folder, which every testee may write, to run
// code inside another user's program: a Qt plugin in the folders Qt searches beside a
// program, and a qt.conf or qt6.conf naming a plugin folder of the testee's. Each plugin
// leaves a mark when it is loaded. Real copies of both programs stand in the folder with
// their modules; neither loads any of it, and both start as they would without it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "editor/frmConstr.h"
#include "editor/frmMenu.h"
#include "tests/support/WaitUntilIdle.h"
#include "tests/support/XSession.h"

namespace {

const QString Runner = QStringLiteral(ZORVIN_EXECUTABLE);
const QString Editor = QStringLiteral(ZORVIN_EDITOR_EXECUTABLE);

// The plugins as the test build made them.
const QString ImagePlugin = QStringLiteral(MARK_IMAGE_PLUGIN);
const QString PlatformPlugin = QStringLiteral(MARK_PLATFORM_PLUGIN);
const QString ThemePlugin = QStringLiteral(MARK_THEME_PLUGIN);

// A program folder as a school sets it up: both programs and both modules.
bool MakeProgramFolder(const QString& folder)
{
    for (const QString& file :
         {Runner, Editor, QStringLiteral(ZORVIN_MEDIA_MODULE_PATH), QStringLiteral(ZORVIN_XLSX_MODULE_PATH)})
        if (!testsupport::CopyProgram(file, folder))
            return false;
    return true;
}

// Copies a plugin into a folder below the program folder; the path of the mark its load
// leaves, empty when it could not be planted.
QString Plant(const QString& plugin, const QString& folder)
{
    if (!QDir().mkpath(folder) || !testsupport::CopyProgram(plugin, folder))
        return QString();
    return folder + u'/' + QFileInfo(plugin).fileName() + QStringLiteral(".loaded");
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.flush();
}

// The marks among these that were left.
QStringList Left(const QStringList& marks)
{
    QStringList left;
    for (const QString& mark : marks)
        if (QFile::exists(mark))
            left.append(mark);
    return left;
}

}  // namespace

class TestPlantedCode : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::XSession> x_;

private slots:
    void initTestCase()
    {
        if (testsupport::XSession::Available()) {
            x_ = std::make_unique<testsupport::XSession>();
            QVERIFY2(x_->Start(), "Xvfb did not start");
        }
    }

    // The fixture itself: each plugin leaves its mark once the dynamic loader maps it.
    void plantsLeaveAMarkWhenLoaded_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::newRow("picture format") << ImagePlugin;
        QTest::newRow("platform") << PlatformPlugin;
        QTest::newRow("platform theme") << ThemePlugin;
    }
    void plantsLeaveAMarkWhenLoaded()
    {
        QFETCH(QString, plugin);
        QTemporaryDir folder;
        const QString mark = Plant(plugin, folder.path());
        QVERIFY(!mark.isEmpty());
        QLibrary library(folder.path() + u'/' + QFileInfo(plugin).fileName());
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        QVERIFY(QFile::exists(mark));
    }

    // Started offscreen in a program folder holding the plant, each program comes up and
    // waits for its user, and no planted plugin was loaded. The picture plugin is asked
    // at the runner's start (its player's buttons are pictures read by Qt's image
    // readers); a platform plugin is asked for when Qt looks for a platform it does not
    // have, as on a Wayland desktop without Qt's Wayland plugin, the request given here
    // with offscreen in the place of xcb; a theme plugin at every start. A qt.conf or
    // qt6.conf names a plugin folder of the program folder holding all three.
    void plantedCodeIsNotLoaded_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("folderName");
        const QString offscreen = QStringLiteral("offscreen");
        const QString wayland = QStringLiteral("wayland;offscreen");
        const QString plain = QStringLiteral("zorvin-XXXXXX");
        QTest::newRow("runner, imageformats/") << Runner << "imageformats" << offscreen << plain;
        QTest::newRow("runner, platforms/, Wayland asked") << Runner << "platforms" << wayland << plain;
        QTest::newRow("editor, platforms/, Wayland asked") << Editor << "platforms" << wayland << plain;
        QTest::newRow("runner, platformthemes/") << Runner << "platformthemes" << offscreen << plain;
        QTest::newRow("editor, platformthemes/") << Editor << "platformthemes" << offscreen << plain;
        // A list separator in the folder's path, where Qt's list of plugin folders splits.
        QTest::newRow("editor, platformthemes/, a ':' in the path")
            << Editor << "platformthemes" << offscreen << "Класс: 5А-XXXXXX";
        QTest::newRow("runner, qt.conf") << Runner << "qt.conf" << offscreen << plain;
        QTest::newRow("editor, qt.conf") << Editor << "qt.conf" << offscreen << plain;
        QTest::newRow("runner, qt6.conf") << Runner << "qt6.conf" << offscreen << plain;
        QTest::newRow("editor, qt6.conf") << Editor << "qt6.conf" << offscreen << plain;
    }
    void plantedCodeIsNotLoaded()
    {
        QFETCH(QString, program);
        QFETCH(QString, plant);
        QFETCH(QString, platform);
        QFETCH(QString, folderName);
        QTemporaryDir folder(QDir::tempPath() + u'/' + folderName);
        QVERIFY(folder.isValid());
        QVERIFY(MakeProgramFolder(folder.path()));
        QStringList marks;
        if (plant.endsWith(QStringLiteral(".conf"))) {
            const QString plugins = folder.path() + QStringLiteral("/plugins");
            marks << Plant(PlatformPlugin, plugins + QStringLiteral("/platforms"))
                  << Plant(ThemePlugin, plugins + QStringLiteral("/platformthemes"))
                  << Plant(ImagePlugin, plugins + QStringLiteral("/imageformats"));
            // Relative to the Prefix, which is the program's folder unless named.
            QVERIFY(WriteText(folder.path() + u'/' + plant, "[Paths]\nPlugins=plugins\n"));
        } else {
            const QString plugin = plant == QStringLiteral("imageformats") ? ImagePlugin
                                   : plant == QStringLiteral("platforms")  ? PlatformPlugin
                                                                           : ThemePlugin;
            marks << Plant(plugin, folder.path() + u'/' + plant);
        }
        QVERIFY(!marks.contains(QString()));

        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.setWorkingDirectory(QDir::tempPath());
        p.start(folder.path() + u'/' + QFileInfo(program).fileName(), {});
        QVERIFY(p.waitForStarted(10000));
        const bool cameUp = testsupport::WaitUntilIdle(p);
        p.kill();
        p.waitForFinished();
        const QStringList left = Left(marks);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("loaded: ") + left.join(QStringLiteral(", "))));
        QVERIFY2(cameUp, "the program ended by itself or did not come up");
    }

    // The editor's Qt reads its first pictures when the media picker opens (the buttons of
    // its player): a picture plugin planted beside the editor is not loaded then.
    void mediaPickerLoadsNoPlantedPicturePlugin()
    {
        if (!x_)
            QSKIP("Xvfb or xdotool is not installed");
        QTemporaryDir folder;
        QVERIFY(MakeProgramFolder(folder.path()));
        const QString mark = Plant(ImagePlugin, folder.path() + QStringLiteral("/imageformats"));
        QVERIFY(!mark.isEmpty());

        // Where the editor's own windows have the buttons that lead to the picker.
        QTemporaryDir empty;
        const editor::frmMenu menuLayout(empty.path());
        const QPoint newTest = menuLayout.Command3->geometry().center();
        const editor::frmConstr wizardLayout(empty.path());
        const QPoint pickPicture =
            wizardLayout.Command10->mapTo(&wizardLayout, wizardLayout.Command10->rect().center());

        auto p = x_->Start(folder.path() + QStringLiteral("/ZorvinEditor"));
        QVERIFY(p->waitForStarted(10000));
        const QString menu = x_->WaitForWindow(QStringLiteral("Zorvin v1.6 Редактор"));
        QVERIFY(!menu.isEmpty());
        QVERIFY(testsupport::WaitUntilIdle(*p));
        x_->Click(menu, newTest);
        const QString wizard = x_->WaitForWindow(QStringLiteral("Zorvin: Конструктор"));
        QVERIFY(!wizard.isEmpty());
        QVERIFY(testsupport::WaitUntilIdle(*p));
        QVERIFY(!QFile::exists(mark));
        x_->Click(wizard, pickPicture);
        QVERIFY(!x_->WaitForWindow(QStringLiteral("Открыть...")).isEmpty());
        QVERIFY2(testsupport::WaitUntilIdle(*p), "the editor ended by itself");
        p->kill();
        p->waitForFinished();
        QVERIFY2(!QFile::exists(mark), qPrintable(mark));
    }
};

QTEST_MAIN(TestPlantedCode)
#include "TestPlantedCode.moc"
