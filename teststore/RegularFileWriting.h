#pragma once

#include <QByteArrayView>
#include <QString>

namespace teststore {

// The program folder is writable by every testee, so whatever stands at one of its file
// names may be a link to a file elsewhere, a FIFO or a device. These writers touch only
// regular files there: they never follow a link in the file's place and never open
// anything that could block.

// Opens `path` with the open(2) `flags` (O_WRONLY or O_RDWR, O_APPEND, O_CREAT, ...)
// only when it is a regular file, or absent and O_CREAT is given. A link in its place,
// a FIFO, a device, a socket or a folder is refused without being opened for writing.
// The descriptor (blocking again) or -1.
int OpenRegularFile(const QString& path, int flags);

// Opens `path` for reading when it names a regular file (a link to one is followed: a
// picked source may be a link the user made). Never blocks on a FIFO or device. -1 when
// it cannot be read.
int OpenRegularSource(const QString& path);

// New content for one file, written beside it and put in its place in one step. Until
// Commit() the file keeps its old content; a replacement that is never committed is
// removed again. Commit() replaces whatever stands at the name (a file, a link, a FIFO)
// by the new regular file: a link is never written through, its target never touched.
// An existing regular file's permissions are kept.
class FileReplacement {
public:
    explicit FileReplacement(QString path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&&) = delete;

    const QString& Path() const { return path_; }
    // Appends bytes to the new content; false once anything failed.
    bool Write(QByteArrayView bytes);
    // The whole content of the regular file `source` (see OpenRegularSource).
    bool CopyFrom(const QString& source);
    // Everything written reached the disk, the new file is closed, and nothing at the
    // name (a folder) would keep it from taking its place.
    bool Finish();
    // Puts the finished content in place. False (the old file left as it was) when it was
    // not finished or the name could not be replaced (a folder stands there, say).
    bool Commit();
    // Drops the new content; the old file stays.
    void Discard();

private:
    bool open();

    QString path_;
    QString temp_;
    int fd_ = -1;
    bool failed_ = false;
    bool finished_ = false;
};

// Replaces the file's content as a whole (a FileReplacement written, finished and
// committed at once). False when the file could not be written; the old one then stays.
bool ReplaceFileContent(const QString& path, QByteArrayView bytes);

}  // namespace teststore
