/*
 * Keeps a test's files in a temporary folder and turns relative paths into full ones below it.
 * Writing makes missing parent folders first and replaces a file that is already there.
 */
#include "tests/support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

ProgramFolder::ProgramFolder() : dir_(QDir::tempPath() + QStringLiteral("/zorvin-XXXXXX")) {}

QString ProgramFolder::File(const QString& relative) const
{
    return dir_.path() + QLatin1Char('/') + relative;
}

QString ProgramFolder::MakeFolder(const QString& relative) const
{
    const QString path = File(relative);
    return QDir().mkpath(path) ? path : QString();
}

bool ProgramFolder::WriteFile(const QString& relative, const QByteArray& bytes) const
{
    const QString path = File(relative);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // Writes are buffered, so an error may show only at the flush.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace testsupport
