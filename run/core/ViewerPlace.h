#pragma once

// Where the attachment viewer shows a question's picture.

#include <QString>

namespace run {

// Where the viewer shows a picture of w x h twips on a window of W x H twips: at its own
// size in the bottom-right corner when both are below 15420 x 11580, else at half size.
struct ViewerPlace {
    int left;
    int top;
    int width;
    int height;
    QString caption;
};
ViewerPlace PicturePlace(int w, int h, int W, int H);

}  // namespace run
