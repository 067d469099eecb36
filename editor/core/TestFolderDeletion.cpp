#include "editor/core/TestFolderDeletion.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include "base/FolderDescriptor.h"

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
    for (const QByteArray& file : folder.Names()) {
        if (file.startsWith('.'))
            continue;  // hidden files stay, and with them the folder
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
