#pragma once

class QLabel;
class QWidget;

namespace editor {

class QuestionPage;

// The window that opens the media picker: the picker writes its result straight into
// it, the place chosen by the picker target (1 and 2 the question on screen, 3 and 4
// the background label).
class MediaPickerHost {
public:
    virtual ~MediaPickerHost() = default;

    // Targets 1 and 2: the page whose question on screen gets the attachment.
    virtual QuestionPage* PickerQuestionPage() = 0;
    // Targets 3 and 4: the label that shows the background picture's path.
    virtual QLabel* PickerBackgroundLabel() = 0;
    // Target 3: the wizard's "Дальше", enabled by the first background picked.
    virtual QWidget* PickerNextButton() { return nullptr; }
};

}  // namespace editor
