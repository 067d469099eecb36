#pragma once

#include <QString>

namespace forms {

// The families the windows are drawn in, asked for by their own names (see Font); the
// sizes stay with each control, as its window gives them.
inline const QString SansSerif = QStringLiteral("MS Sans Serif");
inline const QString CourierNew = QStringLiteral("Courier New");

}  // namespace forms
