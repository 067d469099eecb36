#pragma once

namespace forms {

// First thing in each program's main, before the application object exists. The program
// folder is writable by every testee, so the toolkit takes nothing from there: its plugins
// come only from Qt's installed plugin folder (Qt would also search the program's own
// folder and a qt.conf could name any other), and its configuration is the qt.conf built
// into the program, naming where Qt is installed, so that a qt.conf or qt6.conf beside the
// programs is never read.
void UseInstalledToolkit();

}  // namespace forms
