#pragma once

class QGroupBox;

namespace editor {

// A frame drawn as one etched rectangle whose caption stands on its top line, with
// nothing painted inside, so the frame shows the window's own colour like every
// control in it. The style's own group box tints its inside (opaque labels then
// stand out as lighter bands) and puts the caption above the frame, where the
// controls laid out from the frame's top corner run into it.
void SetFrameLook(QGroupBox* frame);

}  // namespace editor
