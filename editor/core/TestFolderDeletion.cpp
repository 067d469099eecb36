#include "editor/core/TestFolderDeletion.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include "base/FolderDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editor {

void DeleteTestFolder(const QString& programFolder, const QString& name)
{
    const base::FolderDescriptor program = base::FolderDescriptor::Open(programFolder);
    const base::FolderDescriptor folder = program.OpenSubfolder(name);
    if (!folder.IsOpen())
        return;

    // One pass over one listing: a file that refuses to go is not asked for again.
    QList<QByteArray> files;
    const int listing = ::fcntl(folder.Fd(), F_DUPFD_CLOEXEC, 0);
    if (DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.')
                files.append(QByteArray(entry->d_name));
        }
        ::closedir(dir);
    } else if (listing >= 0) {
        ::close(listing);
    }
    for (const QByteArray& file : files) {
        struct stat st {};
        // A link goes as a link; a folder, FIFO or device stays.
        if (::fstatat(folder.Fd(), file.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlinkat(folder.Fd(), file.constData(), 0);
    }
    // Refused while anything is left in the folder (and for a link at the name); the
    // folder is then listed again.
    ::unlinkat(program.Fd(), QFile::encodeName(name).constData(), AT_REMOVEDIR);
}

}  // namespace editor
