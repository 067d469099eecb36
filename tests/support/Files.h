#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace testsupport {

// Small file steps of the tests, on Qt Core alone.

// The file written anew with the bytes; false when it could not be written whole.
inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool MakeFifo(const QString& path, mode_t mode = 0600)
{
    return ::mkfifo(QFile::encodeName(path).constData(), mode) == 0;
}

}  // namespace testsupport
