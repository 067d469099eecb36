#pragma once

#include <QString>
#include <QStringList>

namespace teststore {

// Every subfolder of the program folder is offered as a test; the name of the folder is
// the test's name. Both programs list them in this one order: by name, ignoring case,
// by the rules of the locale. Not listed: hidden folders, "." and "..", a link (even to
// a folder: a test is a folder of the program folder itself, and nothing is read or
// written through a link), and a folder whose name does not come back as the same bytes
// from the text it is shown as (a byte that is no UTF-8 is shown as "�", and that text
// names another folder or none).
QStringList TestList(const QString& programFolder);

// The folder of a test: the program folder, "/", the name.
QString TestFolderPath(const QString& programFolder, const QString& testName);

}  // namespace teststore
