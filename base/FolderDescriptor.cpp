#include "base/FolderDescriptor.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <utility>

namespace base {

namespace {

bool IsOneName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/');
}

}  // namespace

QList<QByteArray> FolderNames(int folderFd)
{
    QList<QByteArray> names;
    const int fd = folderFd < 0 ? -1 : ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    // The copy shares its place in the listing with the original: start from the top.
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

FolderDescriptor::~FolderDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderDescriptor::FolderDescriptor(FolderDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderDescriptor& FolderDescriptor::operator=(FolderDescriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderDescriptor FolderDescriptor::Open(const QString& path)
{
    return FolderDescriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderDescriptor FolderDescriptor::OpenSubfolder(const QString& name) const
{
    if (fd_ < 0 || !IsOneName(name))
        return {};
    // O_NOFOLLOW refuses a link at the name; O_DIRECTORY anything else that is no folder,
    // before it is opened (a FIFO there is never waited on).
    return FolderDescriptor(
        ::openat(fd_, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

FolderDescriptor FolderDescriptor::CreateSubfolder(const QString& name, bool* created) const
{
    if (created)
        *created = false;
    if (fd_ < 0 || !IsOneName(name))
        return {};
    // mkdirat never follows a link at the name: it fails with EEXIST, and the open
    // below refuses the link.
    const bool made = ::mkdirat(fd_, QFile::encodeName(name).constData(), 0777) == 0;
    if (!made && errno != EEXIST)
        return {};
    FolderDescriptor folder = OpenSubfolder(name);
    if (created)
        *created = made && folder.IsOpen();
    return folder;
}

bool FolderDescriptor::SameFolder(const FolderDescriptor& other) const
{
    struct stat a {};
    struct stat b {};
    return fd_ >= 0 && other.fd_ >= 0 && ::fstat(fd_, &a) == 0 && ::fstat(other.fd_, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool FolderDescriptor::Sync() const
{
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

}  // namespace base
