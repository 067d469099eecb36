#pragma once

#include <QPixmap>
#include <QSize>

namespace editor {

// The editor's about picture, drawn here at the size of the about box (logical
// pixels): the program's name and role, the support addresses, and a white square in
// the top-right corner behind the close cross.
QPixmap AboutPicture(QSize size);

}  // namespace editor
