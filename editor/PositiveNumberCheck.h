#pragma once

class QLineEdit;

namespace editor {

// The check of the number boxes (points of a question, number of questions, time limit,
// bonus seconds) when they lose the focus: a text that is not a number gives
// "Значение должно быть числовым.", a number below 1 "Значение должно быть
// положительным."; the focus then goes back to the box. The text is never changed.
void CheckPositiveNumber(QLineEdit* box);

// Runs CheckPositiveNumber whenever the box loses the focus.
void WatchPositiveNumber(QLineEdit* box);

}  // namespace editor
