#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

namespace base {

// Code that only some uses of a program need (the media framework, the spreadsheet
// writer) stands beside the programs as a module of its own and is loaded when first
// needed, so that starting a program does not load it.
//
// The program folder is writable by the testees, so a module is loaded only when it is
// a regular file (no link) owned by the owner of the running program or by root and
// writable by nobody else; anything else counts as missing. It is loaded through the
// very file that was checked, and stays loaded.
//
// Returns the module's named function, or null when the module is missing, refused or
// lacks it. The module is looked for beside the running program only.
QFunctionPointer ModuleFunction(const QString& fileName, const char* function);

// Test programs and benchmarks only, at their start: the folder that stands for the one
// beside the running program (they run from elsewhere than the program folder of the
// build, which holds the modules).
void SetProgramModuleFolderForTests(const QString& folder);

// Tests only: look for modules in these folders instead; an empty list restores the
// folder above.
void SetModuleFoldersForTests(const QStringList& folders);

}  // namespace base
