#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace base {

// The names in the open folder `folderFd` as the system gives them, read afresh, "."
// and ".." left out; none when it cannot be listed. The folder's own descriptor keeps
// its place: the listing reads through a copy of it.
QList<QByteArray> FolderNames(int folderFd);

// A folder held open by its descriptor. Every testee may rename, remove or swap the
// folders of the program folder at any moment (a test folder for a link to a folder
// elsewhere, say): whatever is named relative to an open descriptor stays inside the
// folder that was opened, so a save or a deletion resolves each test folder's name once
// and never reaches through a link.
class FolderDescriptor {
public:
    FolderDescriptor() = default;
    ~FolderDescriptor();
    FolderDescriptor(const FolderDescriptor&) = delete;
    FolderDescriptor& operator=(const FolderDescriptor&) = delete;
    FolderDescriptor(FolderDescriptor&& other) noexcept;
    FolderDescriptor& operator=(FolderDescriptor&& other) noexcept;

    // The folder at `path`: the program folder itself, whose place the installation
    // chose (a link on the way to it is followed).
    static FolderDescriptor Open(const QString& path);

    // The folder `name` inside this one. `name` is one plain folder name; a link, a file
    // or anything else in its place is not opened, and neither is a name that is empty,
    // "." or ".." or holds "/".
    FolderDescriptor OpenSubfolder(const QString& name) const;
    // The same, the folder created first when nothing stands at the name; `created`
    // (when given) tells whether this call created it.
    FolderDescriptor CreateSubfolder(const QString& name, bool* created = nullptr) const;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Both open on one and the same folder.
    bool SameFolder(const FolderDescriptor& other) const;
    // The folder's entries (the names its files were given) are on the disk.
    bool Sync() const;
    // The names in the folder now (FolderNames).
    QList<QByteArray> Names() const { return FolderNames(fd_); }

private:
    explicit FolderDescriptor(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace base
