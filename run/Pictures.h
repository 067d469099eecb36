#pragma once

// The runner's decorative pictures, drawn here at the size of the control that shows them
// (sizes in logical pixels). Places are relative to the picture.

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace run::pictures {

// The header behind the names: a light-grey banner with a shadowed lower edge.
QPixmap Banner(QSize size);
// The panel behind the question: light grey with shadowed edges.
QPixmap QuestionPanel(QSize size);
// The grey scroll arrows.
QPixmap ArrowUp(QSize size);
QPixmap ArrowDown(QSize size);
// The bar behind a variant row: light grey with a shadowed lower edge.
QPixmap VariantBar(QSize size);
// The decorated answer button: a light-grey face that tapers to the right, drawn around
// the caption that lies over it (the picture reaches lower than its caption).
QPixmap AnswerButtonFace(QSize size, QRect caption);
// The typed-answer frame: a light-grey bar holding a white field and a drawn OK button.
QPixmap TypedAnswerFrame(QSize size, QRect field, QRect okButton);
// The countdown panel: light grey with curved corners.
QPixmap TimePanel(QSize size);
// The grey corner tab with a minimise mark (an underscore) and a close mark (an X).
QPixmap CornerTab(QSize size, QRect minimiseMark, QRect closeMark);
// A red hand-written school mark (5 to 1) on a transparent background.
QPixmap SchoolMark(int mark, QSize size);
// The plain light-grey framed background of the dialogs.
QPixmap DialogBackground(QSize size);
// The lights-out puzzle: the framed background with a sunken panel behind the grid.
QPixmap PuzzleBackground(QSize size, QRect grid);
// The ball's court: a white floor inside the framed background.
QPixmap BallCourt(QSize size);
// The exit confirmation: the question in two lines and the two grey ovals "Да", "Нет".
QPixmap ExitBackground(QSize size, QRect yesOval, QRect noOval);

// The pointing hand over the places that take a click.
QCursor HandCursor();
// The program's window icon.
QIcon ProgramIcon();

}  // namespace run::pictures
