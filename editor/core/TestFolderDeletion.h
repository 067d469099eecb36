#pragma once

#include <QString>

namespace editor {

// Deletes the test `name` of the program folder: every plain file in its folder (not
// hidden, no folder, no special file) is deleted once, then the folder itself is removed
// if it is empty now. A file that cannot be deleted stays, and so does the folder with
// it, as does a folder that holds a subfolder or a hidden file. Nothing is reached
// through a link: the folder is opened once, never through a link at the name (such a
// name is no test and nothing is deleted), and every file is listed and deleted relative
// to that open folder, so a testee who swaps the folder for a link meanwhile cannot turn
// the deletion to files elsewhere. A link among the files is deleted as a link.
void DeleteTestFolder(const QString& programFolder, const QString& name);

}  // namespace editor
