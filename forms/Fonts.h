#pragma once

#include <QFont>
#include <QString>

namespace forms {

// Asks for the family by its own name ("MS Sans Serif", "Courier New"); the font
// configuration of the machine picks the substitute, never this code.
QFont Font(const QString& family, double pointSize, bool bold = false);

}  // namespace forms
