#pragma once

#include <QFont>
#include <QString>

namespace forms {

// Asks for the family by its own name ("MS Sans Serif", "Courier New"); which installed
// face shows it is settled once for the program by UseWindowFonts.
QFont Font(const QString& family, double pointSize, bool bold = false);

// The font of every control that has no font of its own: MS Sans Serif 8.25.
QFont DefaultFont();

// Once at the start of each program, before its first window: the families the windows
// name are shown in installed faces of the same or narrower metrics (left to the font
// configuration, "MS Sans Serif" becomes a wider face that cuts captions), and controls
// without a font of their own get the default font instead of the desktop's.
void UseWindowFonts();

}  // namespace forms
