#pragma once

// The word wrap of question texts for the question label.

#include <QString>
#include <QStringList>

namespace run {

// The question label holds 41 columns of its fixed-pitch font and 7 rows.
inline constexpr int WrapColumns = 41;
inline constexpr int QuestionRows = 7;

// Cuts a question text into display lines of at most 41 columns. Every character counts
// one column, CR and LF included; a line is cut after its last blank when it reaches 41
// columns, closed after CR LF, and cut at 41 columns when it holds no blank. The lines
// keep every character, so joined they give the text back. An empty text gives no line.
QStringList WrapQuestionText(const QString& text);

}  // namespace run
