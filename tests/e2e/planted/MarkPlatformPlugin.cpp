// A platform plugin as a testee could plant it in platforms/, or in a plugin folder a
// planted qt.conf names, under the names of the platforms the programs ask for. It makes
// no platform: Qt goes on to the next one it was asked for.
#include <QObject>

#include "tests/e2e/planted/LoadMark.h"

class MarkPlatformPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "MarkPlatformPlugin.json")
};

#include "MarkPlatformPlugin.moc"
