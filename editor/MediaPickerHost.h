#pragma once

class QLabel;
class QWidget;

namespace editor {

class QuestionPage;

// The window that opens the media picker: the picker writes its result straight into
// it, the place chosen by the picker target (PickerTarget: the question on screen or
// the background label).
class MediaPickerHost {
public:
    virtual ~MediaPickerHost() = default;

    // The question-media targets: the page whose question on screen gets the attachment.
    virtual QuestionPage* PickerQuestionPage() = 0;
    // The background targets: the label that shows the background picture's path.
    virtual QLabel* PickerBackgroundLabel() = 0;
    // WizardBackground: the wizard's "Дальше", enabled by the first background picked.
    virtual QWidget* PickerNextButton() { return nullptr; }
};

}  // namespace editor
