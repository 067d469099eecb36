#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace screenshots {

// Every caption a user can read in the window as it is now (buttons, check boxes,
// options, labels, combo boxes and frame titles that are visible), measured with the
// control's own font and the style's margins for its kind against the room its control,
// and the frames around it, give it. One line per caption that does not fit, naming
// the control, its text, the size it needs, the room and the face the font became.
// Across, a caption needs its full advance; up and down, the pixels its letters paint.
QStringList CutCaptions(QWidget* window);

}  // namespace screenshots
