#pragma once

#include <QString>

class QLineEdit;

namespace editor {

// The messages of a number box holding no number, or a number below 1. The settings
// page and the grading editor give the same ones for their own checks.
inline const QString NotNumericMessage = QStringLiteral("Значение должно быть числовым.");
inline const QString NotPositiveMessage = QStringLiteral("Значение должно быть положительным.");

// The check of the number boxes (points of a question, number of questions, time limit,
// bonus seconds) when they lose the focus: a text that is not a number gives
// NotNumericMessage, a number below 1 NotPositiveMessage; the focus then goes back to
// the box. The text is never changed.
void CheckPositiveNumber(QLineEdit* box);

// Runs CheckPositiveNumber whenever the box loses the focus.
void WatchPositiveNumber(QLineEdit* box);

}  // namespace editor
