/*
 * Opens regular files, checks them on the open descriptor and reads them within a byte bound fixed
 * at the opening. Open and OpenAt lead to OpenNativeAt, which records the file's identity, size
 * and modification time; StillAt and UnchangedAt later compare what stands at a name with that
 * record. ForEachBlock repeats Read up to the end, and ReadRegularFile runs the whole sequence for
 * one file.
 */
#include "base/RegularFileReader.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace base {

RegularFileReader::~RegularFileReader()
{
    Close();
}

// Gives up only the descriptor: size, identity and modification time stay, which lets UnchangedAt
// answer after closing. A second call does nothing.
void RegularFileReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

OpenResult RegularFileReader::Open(const QString& path, qint64 maxBytes, Links links)
{
    return OpenNativeAt(AT_FDCWD, QFile::encodeName(path), maxBytes, links);
}

OpenResult RegularFileReader::OpenAt(int folder, const QString& name, qint64 maxBytes)
{
    // AT_FDCWD is negative too, so this check also keeps a name from being looked up in the
    // current directory.
    if (folder < 0) {
        Close();
        return error_ = OpenResult::Unreadable;
    }
    return OpenNativeAt(folder, QFile::encodeName(name), maxBytes, Links::Refused);
}

OpenResult RegularFileReader::OpenNativeAt(int folder, const QByteArray& name, qint64 maxBytes, Links links)
{
    // The old record is cleared before the attempt: after a failed open inode_ is 0 and
    // UnchangedAt says false instead of answering for the previous file.
    Close();
    error_ = OpenResult::Ok;
    position_ = 0;
    max_ = maxBytes;
    size_ = 0;
    device_ = 0;
    inode_ = 0;
    modifiedSeconds_ = 0;
    modifiedNanoseconds_ = 0;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever;
    // O_NOFOLLOW: a link in the file's place fails with ELOOP instead of being followed.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refused ? O_NOFOLLOW : 0);
    int fd;
    do
        fd = ::openat(folder, name.constData(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        switch (errno) {
            case ENOENT:
            // A file stands where the path needs a folder, so nothing can exist under that name.
            case ENOTDIR:
                return error_ = OpenResult::Missing;
            case ELOOP:
            case ENXIO:  // a socket
            case EISDIR:
                return error_ = OpenResult::NotRegular;
            default:
                return error_ = OpenResult::Unreadable;
        }
    }
    // Asked of the descriptor, not the name, so the file checked is the one read even if the name
    // is given to another meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return error_ = OpenResult::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return error_ = OpenResult::NotRegular;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return error_ = OpenResult::TooLarge;
    }
    // The object owns the descriptor only from here on; each failure above closes the local one
    // and leaves fd_ at -1.
    fd_ = fd;
    size_ = st.st_size;
    device_ = quint64(st.st_dev);
    inode_ = quint64(st.st_ino);
    modifiedSeconds_ = qint64(st.st_mtim.tv_sec);
    modifiedNanoseconds_ = qint64(st.st_mtim.tv_nsec);
    return OpenResult::Ok;
}

bool RegularFileReader::UnchangedAt(int folder, const QString& name) const
{
    struct stat st {};
    // Works from the record alone, without fd_. Once the reader is closed, the system may give the
    // inode number to a new file, so size and modification time must match as well.
    return inode_ != 0 && folder >= 0 &&
           ::fstatat(folder, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode) && quint64(st.st_dev) == device_ && quint64(st.st_ino) == inode_ &&
           st.st_size == size_ && qint64(st.st_mtim.tv_sec) == modifiedSeconds_ &&
           qint64(st.st_mtim.tv_nsec) == modifiedNanoseconds_;
}

bool RegularFileReader::StillAt(const QByteArray& path)
{
    if (fd_ < 0)
        return false;
    // What stands at the name, the name itself when it is a link.
    struct stat st {};
    // Device and inode are enough here, because the open descriptor keeps the inode from being
    // reused. A file that grew is accepted up to max_.
    if (::fstatat(AT_FDCWD, path.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        quint64(st.st_dev) != device_ || quint64(st.st_ino) != inode_ || st.st_size > max_) {
        Close();
        return false;
    }
    size_ = st.st_size;
    return true;
}

qint64 RegularFileReader::Read(char* buffer, qint64 capacity)
{
    if (fd_ < 0)
        return -1;
    // One byte more than the bound allows is asked for, so that a file that grew past
    // it is noticed instead of cut.
    const qint64 room = max_ - position_ + 1;
    // With a bound of 100 and 90 bytes read, room is 11: getting all 11 moves position_ to 101 and
    // shows the growth.
    if (capacity > room)
        capacity = room;
    ssize_t n;
    do
        n = ::read(fd_, buffer, size_t(capacity));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        error_ = OpenResult::Unreadable;
        return -1;
    }
    position_ += n;
    // position_ stays past the bound, so a further Read has room 0 and fails again instead of
    // reporting the end.
    if (position_ > max_) {
        error_ = OpenResult::TooLarge;
        return -1;
    }
    return n;
}

qint64 RegularFileReader::ReadAt(qint64 offset, char* buffer, qint64 capacity)
{
    // An offset equal to max_ is allowed: the one byte then asked for tells the end of the file
    // from growth past the bound.
    if (fd_ < 0 || offset < 0 || offset > max_)
        return -1;
    const qint64 room = max_ - offset + 1;
    if (capacity > room)
        capacity = room;
    ssize_t n;
    do
        n = ::pread(fd_, buffer, size_t(capacity), off_t(offset));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        error_ = OpenResult::Unreadable;
        return -1;
    }
    if (offset + n > max_) {
        error_ = OpenResult::TooLarge;
        return -1;
    }
    return n;
}

bool RegularFileReader::Seek(qint64 offset)
{
    if (fd_ < 0 || offset < 0 || offset > max_ || ::lseek(fd_, off_t(offset), SEEK_SET) != off_t(offset))
        return false;
    // Moved only after lseek succeeded, since Read works out its room from position_ and the two
    // places must agree.
    position_ = offset;
    return true;
}

bool RegularFileReader::ForEachBlock(qsizetype blockSize, const std::function<bool(QByteArrayView)>& consume)
{
    // A block size of 0 would make Read return 0, which the loop takes for the end of the file.
    if (blockSize < 1)
        blockSize = 1;
    QByteArray buffer(blockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = Read(buffer.data(), blockSize);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // The view is valid only during the call, as the next Read overwrites the buffer; consume
        // must copy what it keeps.
        if (!consume(QByteArrayView(buffer.constData(), n)))
            return false;
    }
}

int OpenFolder(const QString& path)
{
    // O_PATH: the folder needs no read permission, only what finding its files needs.
    const QByteArray name = QFile::encodeName(path);
    int fd;
    // An O_PATH descriptor serves openat and fstatat but cannot itself be read or listed.
    // O_DIRECTORY matters beside O_NOFOLLOW: with O_PATH, the latter alone would open the link
    // itself.
    do
        fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

OpenResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, Links links)
{
    RegularFileReader file;
    if (const OpenResult opened = file.Open(path, maxBytes, links); opened != OpenResult::Ok)
        return opened;
    // Collected apart from `bytes`, so a failure halfway leaves the caller's content alone.
    QByteArray all;
    all.reserve(file.Size());
    const bool ok = file.ForEachBlock(DefaultBlockSize, [&all](QByteArrayView block) {
        all.append(block);
        return true;
    });
    // The lambda never returns false, so a false result means a failed read and Error() holds its
    // reason.
    if (!ok)
        return file.Error();
    bytes = std::move(all);
    return OpenResult::Ok;
}

}  // namespace base
