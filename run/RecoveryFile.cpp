/*
 * Builds the recovery file's path and answers or acts on it; removal checks first, so a missing
 * file is told apart from a failed delete.
 */
#include "run/RecoveryFile.h"

#include <QFile>
#include <QFileInfo>

namespace run {

QString RecoveryFilePath(const QString& programFolder)
{
    return programFolder + u'/' + RecoveryFileName;
}

bool RecoveryFileExists(const QString& programFolder)
{
    const QFileInfo info(RecoveryFilePath(programFolder));
    // exists() follows a link, so one with no target needs the second test.
    return info.exists() || info.isSymLink();
}

RemoveResult RemoveRecoveryFile(const QString& programFolder)
{
    const QString path = RecoveryFilePath(programFolder);
    if (!RecoveryFileExists(programFolder))
        return RemoveResult::Missing;
    // QFile::remove takes a link away, never what it points to.
    return QFile::remove(path) ? RemoveResult::Removed : RemoveResult::Failed;
}

}  // namespace run
