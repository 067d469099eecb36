#pragma once

#include <QtGlobal>

class QPushButton;

namespace editor {

// The system's button-face colour, as the windows name it (&H8000000F). It is no
// &HBBGGRR value: a button with this colour simply has the style's own face.
inline constexpr quint32 ButtonFace = 0x8000000F;

// Back colour of a button in the coloured style: an &HBBGGRR value or ButtonFace.
void SetButtonBackColor(QPushButton* button, quint32 color);
quint32 ButtonBackColor(const QPushButton* button);

}  // namespace editor
