#include "editor/TestFolderDeletion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace editor {

void DeleteTestFolder(const QString& folderPath)
{
    const QFileInfo folder(folderPath);
    if (folder.isSymLink()) {
        // The files behind it belong to some other folder.
        QFile::remove(folderPath);
        return;
    }
    if (!folder.isDir())
        return;
    // One pass over one listing: a file that refuses to go is not asked for again.
    const QFileInfoList files = QDir(folderPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files)
        QFile::remove(file.filePath());  // removes a link itself, not its target
    // Refused while anything is left in the folder; the folder is then listed again.
    QDir().rmdir(folderPath);
}

}  // namespace editor
