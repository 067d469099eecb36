#include "base/RegularFileWriting.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace base {

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// The descriptor of a regular file, switched back to blocking; -1 (and closed) for
// anything else.
int KeepIfRegular(int fd, bool singleLink)
{
    if (fd < 0)
        return -1;
    struct stat st {};
    // A second hard link would make an in-place write change a file elsewhere too.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (singleLink && st.st_nlink > 1)) {
        ::close(fd);
        return -1;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl == -1 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const char* p, qsizetype n)
{
    while (n > 0) {
        const ssize_t done = ::write(fd, p, size_t(n));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (done == 0)
            return false;
        p += done;
        n -= done;
    }
    return true;
}

}  // namespace

int OpenRegularFile(const QString& path, int flags, std::optional<mode_t> newFileMode)
{
    // Truncating is left until the file is known to be a regular one.
    const bool truncate = flags & O_TRUNC;
    const bool create = flags & O_CREAT;
    flags &= ~(O_TRUNC | O_CREAT | O_EXCL);
    flags |= O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const QByteArray name = Native(path);
    // A file made by another program between the two opens is opened as it stands.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Not even opened when something else stands there (opening some devices acts);
        // the check on the open descriptor below is the one that counts.
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            errno = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
            return -1;
        }
        // O_NOFOLLOW refuses a link in the file's place, O_NONBLOCK keeps a FIFO without a
        // reader from holding the program for ever.
        int fd = ::open(name.constData(), flags);
        bool created = false;
        if (fd < 0 && errno == ENOENT && create) {
            fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, newFileMode ? 0600 : 0666);
            if (fd < 0 && errno == EEXIST)
                continue;
            created = fd >= 0;
        }
        fd = KeepIfRegular(fd, true);
        if (fd < 0)
            return -1;
        if (created && newFileMode)
            (void)::fchmod(fd, *newFileMode);
        if (truncate && ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

mode_t ProgramFolderFileMode(const QString& programFolder)
{
    struct stat st {};
    if (::stat(Native(programFolder).constData(), &st) != 0)
        return 0644;
    return 0600 | (st.st_mode & 0066);
}

bool LockBriefly(int fd)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool IsOtherAccountsFile(const QString& path)
{
    struct stat st {};
    return ::lstat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid != ::geteuid();
}

bool RewriteFileInPlace(const QString& path, QByteArrayView bytes)
{
    const int fd = OpenRegularFile(path, O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // A file written only in part would read as content nobody wrote; an empty one
    // reads as none.
    if (!ok && ::ftruncate(fd, 0) == 0)
        (void)::fsync(fd);
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

int OpenRegularSource(int folderFd, const QString& name)
{
    return KeepIfRegular(
        ::openat(folderFd, Native(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), false);
}

FileReplacement::FileReplacement(QString path) : folder_(AT_FDCWD), name_(path), path_(std::move(path)) {}

FileReplacement::FileReplacement(int folderFd, QString name, QString path)
    : folder_(folderFd), name_(std::move(name)), path_(std::move(path))
{
}

FileReplacement::~FileReplacement()
{
    Discard();
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : folder_(other.folder_),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)),
      temp_(std::exchange(other.temp_, QString())),
      fd_(std::exchange(other.fd_, -1)),
      failed_(other.failed_),
      finished_(other.finished_),
      mode_(other.mode_),
      commitError_(other.commitError_)
{
}

bool FileReplacement::OpenTemp()
{
    if (fd_ >= 0)
        return true;
    if (failed_ || finished_)
        return false;
    // A fresh name beside the file: O_EXCL never opens what already stands there.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString temp = name_ + QStringLiteral(".new-") +
                             QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0');
        const int fd =
            ::openat(folder_, Native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR)
                continue;
            break;
        }
        fd_ = fd;
        temp_ = temp;
        // Only the program's own file chose its mode: a testee's placeholder (0666, say)
        // would hand the copy of a picked file to every user.
        struct stat old {};
        if (mode_)
            (void)::fchmod(fd_, *mode_);
        else if (::fstatat(folder_, Native(name_).constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISREG(old.st_mode) && old.st_uid == ::geteuid())
            (void)::fchmod(fd_, old.st_mode & 07777);
        return true;
    }
    failed_ = true;
    return false;
}

bool FileReplacement::Write(QByteArrayView bytes)
{
    if (!OpenTemp())
        return false;
    if (!WriteAll(fd_, bytes.data(), bytes.size()))
        failed_ = true;
    return !failed_;
}

bool FileReplacement::CopyFrom(int source, qint64 maxBytes)
{
    if (!OpenTemp())
        return false;
    struct stat st {};
    if (source < 0 || ::fstat(source, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        failed_ = true;
        return false;
    }
    qint64 left = st.st_size;
    QByteArray chunk(qsizetype(std::min<qint64>(left, 1 << 20)), Qt::Uninitialized);
    while (left > 0) {
        const ssize_t got = ::read(source, chunk.data(), size_t(std::min<qint64>(left, chunk.size())));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed_ = true;
        if (got <= 0)
            break;  // a file that shrank meanwhile is copied as far as it goes
        if (!WriteAll(fd_, chunk.constData(), got)) {
            failed_ = true;
            break;
        }
        left -= got;
    }
    return !failed_;
}

bool FileReplacement::Finish()
{
    if (finished_)
        return !failed_;
    if (!OpenTemp())
        return false;
    // On disk before it takes the old file's place, so a crash leaves one or the other.
    if (::fsync(fd_) != 0)
        failed_ = true;
    if (::close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    finished_ = true;
    // A folder at the name would only refuse the rename; a save that replaces several
    // files learns it here, before it has replaced any.
    struct stat st {};
    if (::fstatat(folder_, Native(name_).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
        failed_ = true;
    return !failed_;
}

bool FileReplacement::Commit()
{
    if (!finished_ || failed_ || temp_.isEmpty()) {
        Discard();
        return false;
    }
    // rename replaces the name itself: a link there goes, its target stays untouched.
    if (::renameat(folder_, Native(temp_).constData(), folder_, Native(name_).constData()) != 0) {
        commitError_ = errno;
        Discard();
        return false;
    }
    temp_.clear();
    return true;
}

void FileReplacement::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlinkat(folder_, Native(temp_).constData(), 0);
        temp_.clear();
    }
    failed_ = true;
}

bool ReplaceFileContent(const QString& path, QByteArrayView bytes)
{
    FileReplacement file(path);
    return file.Write(bytes) && file.Finish() && file.Commit();
}

}  // namespace base
