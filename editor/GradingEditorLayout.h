#pragma once

#include <QString>

#include <array>

#include "editor/QuestionPageLayout.h"

namespace editor {

// Bands of a knowledge test, top to bottom ("Отлично" to "Очень плохо").
inline constexpr int BandCount = 5;

// One row of the band editor: the band's name and its lower and upper bound boxes
// (the labels "ОТ", "ДО" and "%" stand at fixed offsets from the boxes).
struct BandRowLayout {
    Slot name;
    Slot from;  // Text1, Text3, ...
    Slot to;    // Text2, Text4, ...
};

// Where the grading editor puts its controls, in twips: the test-kind row from the
// host page's top-left corner, the rest from their frame's. Members are named after
// the editor window's controls; the slots carry the host's names.
struct GradingEditorLayout {
    Slot kindLabel;  // "Выбор типа теста:"
    Slot Combo3;

    Slot Frame4;  // band editor
    QString Frame4Caption;
    std::array<BandRowLayout, BandCount> bands;

    Slot Frame5;  // conclusion editor
    QString Frame5Caption;
    Slot fromLabel, lstPsy1, toLabel, lstPsy2, txtPsy;
    Slot Command13;  // "Удалить вывод"
    Slot Command12;  // "Добавить вывод"
    Slot entryFromLabel, Text11, entryToLabel, Text12;
    Slot Command14;  // "+"
    // The wizard's conclusion editor starts with the range 0 to 15.
    bool startsWithFirstRange = false;
};

const GradingEditorLayout& EditorGradingLayout();
const GradingEditorLayout& WizardGradingLayout();

}  // namespace editor
