#include "editor/FrameLook.h"

#include <QFontMetrics>
#include <QGroupBox>

namespace editor {

void SetFrameLook(QGroupBox* frame)
{
    // The frame's line runs through the middle of its caption.
    const int half = QFontMetrics(frame->font()).height() / 2;
    frame->setStyleSheet(QStringLiteral("QGroupBox { border: 2px groove palette(mid); margin-top: %1px; }"
                                        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                        " left: 6px; padding: 0px 2px; background-color: palette(window); }")
                             .arg(half));
}

}  // namespace editor
