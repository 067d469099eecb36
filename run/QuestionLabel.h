#pragma once

#include "forms/Label.h"

namespace run {

// The question text label: its caption is the question text from the first line shown
// on, and it shows the first seven display lines of it, cut by WrapQuestionText, so
// that what it shows and the scroll steps always agree.
class QuestionLabel : public forms::Label {
    Q_OBJECT
public:
    explicit QuestionLabel(QWidget* parent = nullptr);

    // The display lines the label shows, CR and LF taken off.
    QStringList ShownRows() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace run
