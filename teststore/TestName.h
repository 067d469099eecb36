#pragma once

#include <QStringView>

namespace teststore {

// A test name becomes a path only when it is one plain folder name: not empty, not "."
// or "..", no "/" or "\" and no control character. Anything else could name a folder
// outside the program folder or none at all.
bool IsPlainFolderName(QStringView name);

} // namespace teststore
