#pragma once

class QLineEdit;

namespace editor {

// Limits what the user types or pastes into a box to `characters` characters. Unlike
// QLineEdit's own limit it leaves texts set by code whole, so a stored value longer
// than the box allows is shown and stored back unchanged.
void LimitTypedLength(QLineEdit* box, int characters);

}  // namespace editor
