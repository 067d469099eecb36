#pragma once

#include <QString>

namespace run {

// The crash-recovery file of the program folder: one per folder, whatever the test.
inline const QString RecoveryFileName = QStringLiteral("save.szv");
QString RecoveryFilePath(const QString& programFolder);
bool RecoveryFileExists(const QString& programFolder);

enum class RemoveResult { Removed, Missing, Failed };
// Deletes the file; one that is already gone is no failure of the caller's step.
RemoveResult RemoveRecoveryFile(const QString& programFolder);

}  // namespace run
