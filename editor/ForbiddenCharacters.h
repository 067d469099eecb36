#pragma once

#include <QString>
#include <QStringView>

class QLineEdit;

namespace editor {

// The message shown when a typed or pasted text brings a character the box refuses.
inline const QString ForbiddenCharacterMessage = QStringLiteral("Вы ввели запрещённый знак!");

// The text with every one of the forbidden characters removed, the others in order.
QString WithoutCharacters(QStringView text, QStringView forbidden);

// On every change of the box: when its text holds any of the forbidden characters,
// one message, then the text without them and the caret at its end.
void RefuseCharacters(QLineEdit* box, const QString& forbidden);

}  // namespace editor
