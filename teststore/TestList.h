#pragma once

#include <QString>
#include <QStringList>

namespace teststore {

// Every subfolder of the program folder is offered as a test; the name of the folder is
// the test's name. Both programs list them in this one order: by name, ignoring case,
// by the rules of the locale; hidden folders, "." and ".." are not listed.
QStringList TestList(const QString& programFolder);

// The folder of a test: the program folder, "/", the name.
QString TestFolderPath(const QString& programFolder, const QString& testName);

}  // namespace teststore
