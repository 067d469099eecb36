/*
 * Shows a folder as an indented list, its ancestors above it and its subfolders below, and moves
 * when an entry is opened. SetPath checks and cleans the path, stores it, has Fill rebuild the
 * rows and then emits pathChanged; a double-click or Enter gets there through OpenItem with the
 * path kept in the row's data. subfolders_ holds just the entries below the current folder, so an
 * index for List is not a row number.
 */
#include "forms/DirList.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace forms {

namespace {

const int PathRole = Qt::UserRole;

QString CleanFolder(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

QStringList SubfolderPaths(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    if (!IsReadableFolder(folder))
        return paths;
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    paths.reserve(names.size());
    for (const QString& name : names)
        paths << CleanFolder(dir.filePath(name));
    return paths;
}

bool IsReadableFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

DirList::DirList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, &DirList::OpenItem);
}

QString DirList::List(int index) const
{
    return index >= 0 && index < subfolders_.size() ? subfolders_[index] : QString();
}

bool DirList::SetPath(const QString& path)
{
    if (!IsReadableFolder(path))
        return false;
    const QString clean = CleanFolder(path);
    // Compared after cleaning, so "/usr/" while "/usr" is shown refills nothing and emits nothing.
    if (clean == path_)
        return true;
    path_ = clean;
    Fill();
    emit pathChanged(path_);
    return true;
}

void DirList::Refresh()
{
    if (!path_.isEmpty())
        Fill();
}

void DirList::Fill()
{
    subfolders_ = SubfolderPaths(path_);
    clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);

    // Ancestors, the root first, each one step further in.
    QStringList chain;
    // For "/usr/share" this prepends "/usr/share", "/usr" and "/", then stops because cdUp fails
    // at the root.
    for (QDir dir(path_);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        // The root has an empty file name, so its whole path is shown.
        const QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(PathRole, folder);
        ++depth;
    }
    // The last row so far is the folder itself; it must be chosen before the subfolders follow.
    setCurrentRow(count() - 1);
    for (const QString& folder : subfolders_) {
        auto* item =
            new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + QFileInfo(folder).fileName(), this);
        item->setData(PathRole, folder);
    }
}

void DirList::OpenItem(QListWidgetItem* item)
{
    // toString gives a separate string, which outlives the item when Fill clears the list.
    if (item)
        SetPath(item->data(PathRole).toString());
}

void DirList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OpenItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(e);
}

}  // namespace forms
