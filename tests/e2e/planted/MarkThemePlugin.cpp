// A platform theme plugin as a testee could plant it in platformthemes/, under the names
// of the themes Qt asks for at every start. It makes no theme: Qt takes its own.
#include <QObject>

#include "tests/e2e/planted/LoadMark.h"

class MarkThemePlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE "MarkThemePlugin.json")
};

#include "MarkThemePlugin.moc"
