#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace forms {
class Image;
class Label;
class TextViewer;
}  // namespace forms

namespace run {

struct RunState;

// The review of wrong answers: pages through the run's wrong-answer record, one row at a
// time, with the right variants highlighted or the accepted typed answers listed. It only
// reads the run; "ЗАКРЫТЬ" unloads it.
class frmHist : public QWidget {
    Q_OBJECT
public:
    // Light yellow marks a right variant; white is the plain background.
    static constexpr quint32 RightColour = 0xC0FFFF;
    static constexpr quint32 PlainColour = 0xFFFFFF;

    frmHist(const RunState& state, QWidget* owner);

    // Shows row r of the record; paging first resets the variant boxes to white.
    void ShowWrongAnswer(int r, bool resetBackground);
    void PreviousRow();  // "<"
    void NextRow();      // ">"

    forms::Image* background;
    forms::Label* Label4;
    forms::Label* Label6;
    forms::TextViewer* txtQ;
    QPushButton* Command2;
    QLineEdit* txtNQ;
    QPushButton* Command3;
    forms::Label* LabelV[6];
    forms::TextViewer* txtV[6];
    forms::Label* lblV1;
    forms::Label* lblV2;
    QListWidget* lstVar;
    QListWidget* lstVarBal;
    forms::Label* lblV3;
    forms::Label* Label2;
    forms::Label* lblNumN;
    forms::Label* Label1;
    forms::Label* lblAllQ;
    QPushButton* Command1;

private:
    const RunState& state_;
};

// The background of a variant box, as the review sets and tests read it.
quint32 BoxColour(const forms::TextViewer* box);

}  // namespace run
