#pragma once

#include <QString>

#include "editor/PickerTarget.h"

namespace editor {

// Where the question page puts one control, in twips from the page's top-left corner,
// and the control's objectName (the name it bears in its host window).
struct Slot {
    QString name;
    int left = 0, top = 0, width = 0, height = 0;
};

// The variant rows: row n (1 to 6) stands at top + step * (n - 1); the points boxes
// have tops of their own.
struct VariantRowLayout {
    int labelLeft = 0, labelWidth = 0, labelHeight = 0;
    int textLeft = 0, textWidth = 0, textHeight = 0;
    int markLeft = 0, markWidth = 0, markHeight = 0;
    int pointsLeft = 0, pointsWidth = 0, pointsHeight = 0;
    int top = 0, step = 0;
    int pointsTop = 0, pointsStep = 0;
};

// The one question page serves the editor window and the wizard: each host gives its
// own places, captions and control names. Members are named after the editor
// window's controls; the slots carry the host's names.
struct QuestionPageLayout {
    Slot page;
    QString pageCaption;

    Slot Label13, txtBall;
    int txtBallMaxLength = 0;  // 0: no limit
    Slot Label11, Image2, Image3, Label12;
    QString Label12Caption;
    Slot Command4, txtNow, Command3, txtQ, Label14, Combo2;
    Slot Line1;  // left,top = first point; width,height = second point
    VariantRowLayout rows;

    // The typed-answer editor.
    Slot Label47, Label50, lstVar, lstVarBal, txtVar, txtVarBal;
    Slot Command15;  // "ДОБАВИТЬ ВАРИАНТ"
    Slot cmdVarDel;
    Slot Command17;  // "ОТМЕНА"
    Slot Command16;  // "ДОБАВИТЬ"
    Slot Check1;

    // The attachment action frame.
    Slot framez, Command5, Command6;
    Slot Command2;  // the frame's corner button

    // What the media picker is told when it is opened for the question's attachment.
    PickerTarget pickerTarget = PickerTarget::NoTarget;
};

const QuestionPageLayout& EditorQuestionLayout();
const QuestionPageLayout& WizardQuestionLayout();

}  // namespace editor
