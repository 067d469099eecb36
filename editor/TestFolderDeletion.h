#pragma once

#include <QString>

namespace editor {

// Deletes a test folder: every plain file in it (not hidden, no folder, no special
// file) is deleted once, then the folder itself is removed if it is empty now. A file
// that cannot be deleted stays, and so does the folder with it, as does a folder that
// holds a subfolder or a hidden file. Links are never followed: a link among the
// files is deleted as a link, and a test folder that is itself a link loses only the
// link, never what it points to.
void DeleteTestFolder(const QString& folderPath);

}  // namespace editor
