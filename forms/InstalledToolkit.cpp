#include "forms/InstalledToolkit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

// The built-in qt.conf is registered before Qt reads its configuration for the first time.
static void RegisterBuiltInConfiguration()
{
    Q_INIT_RESOURCE(InstalledToolkit);
}

namespace forms {

namespace {

QString& InstalledPlugins()
{
    static QString folder;
    return folder;
}

// The variable as it was before the start set it for a moment; none when it was unset.
std::optional<QByteArray>& SavedPluginPath()
{
    static std::optional<QByteArray> value;
    return value;
}

void RestorePluginPath()
{
    if (SavedPluginPath())
        qputenv("QT_PLUGIN_PATH", *SavedPluginPath());
    else
        qunsetenv("QT_PLUGIN_PATH");
}

// Runs inside the application object's construction, once its library paths are settled
// and before any window exists: the paths are Qt's installed plugin folder alone, whatever
// happened, and the environment is given back as it was to the programs started later.
void KeepInstalledPlugins()
{
    RestorePluginPath();
    if (QCoreApplication::libraryPaths() != QStringList{InstalledPlugins()})
        QCoreApplication::setLibraryPaths({InstalledPlugins()});
}

}  // namespace

void UseInstalledToolkit()
{
    RegisterBuiltInConfiguration();
    InstalledPlugins() = QLibraryInfo::path(QLibraryInfo::PluginsPath);

    // Qt adds the program's own folder to the library paths when the application object is
    // made, even to paths set before, and loads its platform and theme plugins right then.
    // Of paths set before it keeps their difference from its default paths of that moment:
    // so the folder is made one of those defaults for the moment (QT_PLUGIN_PATH is read
    // only then), and the paths set without it lose it for good. It is named through a
    // descriptor, which Qt resolves to the folder, since a ':' in its path would split the
    // variable.
    if (qEnvironmentVariableIsSet("QT_PLUGIN_PATH"))
        SavedPluginPath() = qgetenv("QT_PLUGIN_PATH");
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const int folder = program.isEmpty() ? -1
                                         : ::open(QFile::encodeName(QFileInfo(program).absolutePath()).constData(),
                                                  O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
        qputenv("QT_PLUGIN_PATH", QByteArray("/proc/self/fd/") + QByteArray::number(folder));
    else
        qunsetenv("QT_PLUGIN_PATH");
    QCoreApplication::setLibraryPaths({InstalledPlugins()});
    // Unset while the application object is made, so that nothing from it joins the paths.
    qunsetenv("QT_PLUGIN_PATH");
    if (folder >= 0)
        ::close(folder);
    qAddPreRoutine(KeepInstalledPlugins);
}

}  // namespace forms
