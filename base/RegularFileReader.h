#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace base {

// Every testee may write in the program folder, so what its files hold and what stands
// in their place is outside input. These readers open only a regular file: a link in
// the file's place is not followed (it counts as unreadable, also when it points to a
// regular file), a FIFO, device or socket is never opened as a file nor waited on, and
// no more than a given bound is ever read, also when the file grows while it is read.

enum class OpenResult {
    Ok,
    Missing,     // nothing of that name
    NotRegular,  // a link, FIFO, device, socket or folder in the file's place
    TooLarge,    // more bytes than the reader's bound
    Unreadable,  // no permission, or the system failed to open or read it
};

// Whether a link in the file's place is followed. Only for files the user picked
// anywhere on the computer: a link there is one the user made. A FIFO or device at the
// link's end is still refused without being waited on.
enum class Links { Refused, Followed };

// The blocks the readers read by default: small enough to stay in the processor's
// cache, large enough that the system calls do not count.
inline constexpr qsizetype DefaultBlockSize = 256 * 1024;

class RegularFileReader {
public:
    RegularFileReader() = default;
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    // Opens the file for reading when it is a regular file of at most maxBytes.
    OpenResult Open(const QString& path, qint64 maxBytes, Links links = Links::Refused);
    // The same for the file `name` inside the open folder `folder` (see OpenFolder), a
    // link in its place refused: whatever the folder's path names by now, the file is
    // read from the folder that was opened.
    OpenResult OpenAt(int folder, const QString& name, qint64 maxBytes);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // For a reader kept open between reads: true when the very file it opened is still
    // the regular file at `path` (given as QFile::encodeName gives it) and within the
    // bound; Size() is then its size now. Otherwise the reader is closed (a link, FIFO,
    // device or another file in its place, or nothing) and a new Open tells why.
    bool StillAt(const QByteArray& path);
    // True when `name` inside `folder` still stands for the very file opened, of the
    // size Size() gives and with the modification time it had at the opening: neither
    // replaced nor written since, as far as the system tells. Open or closed since.
    bool UnchangedAt(int folder, const QString& name) const;

    // Size at the opening, and what tells one file from another that took its name.
    qint64 Size() const { return size_; }
    quint64 Device() const { return device_; }
    quint64 Inode() const { return inode_; }

    // Reads on from the current place: the number of bytes, 0 at the end, -1 on a
    // failure or once the file has grown past the bound (then Error() is TooLarge).
    qint64 Read(char* buffer, qint64 capacity);
    // The same from `offset` on, in one call that leaves the current place as it is.
    qint64 ReadAt(qint64 offset, char* buffer, qint64 capacity);
    bool Seek(qint64 offset);
    qint64 Position() const { return position_; }
    OpenResult Error() const { return error_; }

    // Calls consume(block) for every block up to the end, each of at most blockSize
    // bytes, read into one buffer that is reused. False when a read failed (Error()
    // says why) or consume returned false.
    bool ForEachBlock(qsizetype blockSize, const std::function<bool(QByteArrayView)>& consume);

private:
    OpenResult OpenNativeAt(int folder, const QByteArray& name, qint64 maxBytes, Links links);

    int fd_ = -1;
    qint64 max_ = 0;
    qint64 size_ = 0;
    qint64 position_ = 0;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 modifiedSeconds_ = 0;
    qint64 modifiedNanoseconds_ = 0;
    OpenResult error_ = OpenResult::Ok;
};

// Opens a folder for reading the files in it (OpenAt), as a descriptor to close with
// close(2); -1 when `path` is no folder or a link stands in its place (a link to a
// folder is refused too: a test folder that is a link could lead anywhere).
int OpenFolder(const QString& path);

// Reads a whole small file under the same rules. `bytes` is left untouched on failure.
OpenResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, Links links = Links::Refused);

}  // namespace base
