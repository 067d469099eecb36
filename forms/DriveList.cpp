/*
 * Offers the mounted folders in a drop-down list and picks among them by path. DriveRoots collects
 * and orders the roots; Refresh stores each as item data behind a readable label, and Drive and
 * SetDrive work on that data, not on the text. Refresh fills with signals blocked and emits
 * driveChanged itself, while other index changes reach it through the constructor's connection.
 */
#include "forms/DriveList.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>

namespace forms {

QStringList DriveRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        // Containers bind single files (/etc/hosts); only folders can be drives.
        if (!QFileInfo(root).isDir() || roots.contains(root))
            continue;
        roots << root;
    }
    std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
        if ((a == QLatin1String("/")) != (b == QLatin1String("/")))
            return a == QLatin1String("/");
        return a < b;
    });
    // Keeps the result from being empty, so Refresh can fall back on index 0.
    if (!roots.contains(QLatin1String("/")))
        roots.prepend(QStringLiteral("/"));
    return roots;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    Refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit driveChanged(Drive());
    });
}

QString DriveList::Drive() const
{
    return currentData().toString();
}

bool DriveList::SetDrive(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The deepest listed root that holds the path.
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The added '/' keeps "/media/usb2" out of "/media/usb"; the root needs its own test, as
        // it would become "//".
        const bool holds = clean == root || root == QLatin1String("/") || clean.startsWith(root + QLatin1Char('/'));
        // Holding roots are all prefixes of one path, so the longer is the deeper: for
        // "/media/usb/a", "/media/usb" (10 characters) beats "/" (1).
        if (holds && (best < 0 || root.size() > itemData(best).toString().size()))
            best = i;
    }
    if (best < 0)
        return false;
    setCurrentIndex(best);
    return true;
}

void DriveList::Refresh()
{
    const QString current = Drive();
    {
        // Unblocked, the first addItem would make its entry current and announce it, even when the
        // old choice is restored below.
        const QSignalBlocker blocker(this);
        clear();
        for (const QString& root : DriveRoots()) {
            const QString name = QStorageInfo(root).displayName();
            const QString text = name.isEmpty() || name == root ? root : QStringLiteral("%1 [%2]").arg(root, name);
            addItem(text, root);
        }
        const int index = findData(current);
        setCurrentIndex(index >= 0 ? index : 0);
    }
    // On the first fill current is empty, so construction announces nothing.
    if (Drive() != current && !current.isEmpty())
        emit driveChanged(Drive());
}

}  // namespace forms
