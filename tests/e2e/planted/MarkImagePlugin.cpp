// A picture format plugin as a testee could plant it in imageformats/: it reads nothing.
#include <QImageIOPlugin>

#include "tests/e2e/planted/LoadMark.h"

class MarkImagePlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "MarkImagePlugin.json")

public:
    Capabilities capabilities(QIODevice*, const QByteArray&) const override { return {}; }
    QImageIOHandler* create(QIODevice*, const QByteArray&) const override { return nullptr; }
};

#include "MarkImagePlugin.moc"
