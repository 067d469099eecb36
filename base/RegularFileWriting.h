#pragma once

#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

#include <optional>

namespace base {

// The program folder is writable by every testee, so whatever stands at one of its file
// names may be a link to a file elsewhere, a FIFO or a device. These writers touch only
// regular files there: they never follow a link in the file's place and never open
// anything that could block.

// Opens `path` with the open(2) `flags` (O_WRONLY or O_RDWR, O_APPEND, O_CREAT, ...)
// only when it is a regular file, or absent and O_CREAT is given. A link in its place,
// a FIFO, a device, a socket or a folder is refused without being opened for writing.
// A file that exists is opened without O_CREAT, and a missing one is created with
// O_EXCL: in a sticky shared folder the kernel may refuse an O_CREAT open of another
// account's file (fs.protected_regular) that its permissions let this one write. A file
// created here gets `newFileMode` as its permission bits when given, whatever the umask;
// otherwise what the umask leaves of 0666. The descriptor (blocking again) or -1.
int OpenRegularFile(const QString& path, int flags, std::optional<mode_t> newFileMode = std::nullopt);

// The permission bits of a file the programs create directly in the program folder
// (log.log, save.szv): the owner reads and writes it, and group and others get the read
// and write bits that the folder grants them. Whoever may write in the folder could put
// another file in its place anyway, and whoever may read the folder is meant to read the
// journal, whatever the umask of the testee whose program created it.
mode_t ProgramFolderFileMode(const QString& programFolder);

// Takes the exclusive advisory lock (flock) of an open file, waiting about a second at
// most: a program of a testee's own could hold it for ever. False when it was not taken
// (held that long, or a file system without locks); the caller then goes on without it.
bool LockBriefly(int fd);

// Whether a regular file of another account stands at the name (a link is not followed).
// In a sticky folder such a file can neither be renamed over nor removed by this one.
bool IsOtherAccountsFile(const QString& path);

// Rewrites the regular file at `path` in place, for a file that cannot be replaced by
// rename (another account's, in a sticky folder): never through a link, only a file with
// a single hard link; it is emptied, written and synced. Empty bytes leave it empty.
// False when it could not be opened or written; a file that was emptied but could not
// be written whole is left empty, never half written.
bool RewriteFileInPlace(const QString& path, QByteArrayView bytes);

// Opens the file `name` of the open folder `folderFd` for reading (AT_FDCWD: `name` is
// a path) when it is a regular file. A link in its place is not followed, a FIFO, device
// or socket is never waited on nor made the program's terminal (O_NOCTTY). The
// descriptor (blocking again) or -1.
int OpenRegularSource(int folderFd, const QString& name);

// New content for one file, written beside it and put in its place in one step. Until
// Commit() the file keeps its old content; a replacement that is never committed is
// removed again. Commit() replaces whatever stands at the name (a file, a link, a FIFO)
// by the new regular file: a link is never written through, its target never touched.
// An existing regular file's permissions are kept when the file is the program's own
// (one that another user put there has chosen nothing for it).
class FileReplacement {
public:
    explicit FileReplacement(QString path);
    // The file `name` of the open folder `folderFd`, which must stay open until the
    // replacement is committed or dropped: the new file is made and put in place
    // relative to that descriptor, so a swap of the folder's path meanwhile cannot send
    // it elsewhere. `path` names it in reports only.
    FileReplacement(int folderFd, QString name, QString path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&&) = delete;

    const QString& Path() const { return path_; }
    // The new file gets exactly these permission bits, not the old file's (set before
    // the first write).
    void SetMode(mode_t mode) { mode_ = mode; }
    // Appends bytes to the new content; false once anything failed.
    bool Write(QByteArrayView bytes);
    // The content of the regular file open at `source` (see OpenRegularSource), up to
    // the size it has when the copy starts: bytes that a growing file gains meanwhile are
    // not copied. False, and nothing copied, when that size is above maxBytes.
    bool CopyFrom(int source, qint64 maxBytes);
    // Everything written reached the disk, the new file is closed, and nothing at the
    // name (a folder) would keep it from taking its place.
    bool Finish();
    // Puts the finished content in place. False (the old file left as it was) when it was
    // not finished or the name could not be replaced (a folder stands there, say).
    bool Commit();
    // Drops the new content; the old file stays.
    void Discard();
    // The errno of the rename when Commit() could not put the file in place, else 0:
    // EPERM or EACCES when the name holds a file this account may not replace.
    int CommitError() const { return commitError_; }

private:
    bool OpenTemp();

    int folder_;    // AT_FDCWD, or the open folder the names are relative to
    QString name_;  // the file's name for the system calls
    QString path_;  // the file's name in reports
    QString temp_;  // the new file's name beside it
    int fd_ = -1;
    bool failed_ = false;
    bool finished_ = false;
    std::optional<mode_t> mode_;
    int commitError_ = 0;
};

// Replaces the file's content as a whole (a FileReplacement written, finished and
// committed at once). False when the file could not be written; the old one then stays.
bool ReplaceFileContent(const QString& path, QByteArrayView bytes);

}  // namespace base
