#pragma once

namespace editor {

// Where the media picker's "Открыть" writes the chosen path. The picker's Tag carries
// the number, so the values are fixed.
enum class PickerTarget {
    NoTarget = 0,             // none set, or the result already delivered
    WizardQuestionMedia = 1,  // the wizard's question on screen
    EditorQuestionMedia = 2,  // the editor window's question on screen
    WizardBackground = 3,     // the wizard's background, and its "Дальше" enabled
    EditorBackground = 4,     // the editor window's background
};

}  // namespace editor
