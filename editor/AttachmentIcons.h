#pragma once

#include <QPixmap>

namespace editor {

// The question page's attachment icons, drawn here: an empty sheet with a plus for a
// question without attachment (Image2), a written sheet with a paper clip for one
// with an attachment (Image3).
QPixmap NoAttachmentIcon();
QPixmap AttachmentIcon();

}  // namespace editor
