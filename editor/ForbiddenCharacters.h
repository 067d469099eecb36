#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QLineEdit;

namespace editor {

// The message shown when a typed or pasted text brings a character the box refuses.
inline const QString ForbiddenCharacterMessage = QStringLiteral("Вы ввели запрещённый знак!");

// The text with every one of the forbidden characters removed, the others in order.
QString WithoutCharacters(QStringView text, QStringView forbidden);

// One look at the box's text: when it holds any of the forbidden characters, one
// message, then the text without them and the caret at its end. True when something
// was removed.
bool RemoveForbiddenCharacters(QLineEdit* box, QStringView forbidden);

// The same for every character that `refused` says no to.
bool RemoveRefusedCharacters(QLineEdit* box, const std::function<bool(QChar)>& refused);

// RemoveForbiddenCharacters on every change of the box.
void RefuseCharacters(QLineEdit* box, const QString& forbidden);

}  // namespace editor
