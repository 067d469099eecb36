/*
 * Anchors the picture to the window's bottom-right corner; halving uses integer division, so odd
 * sizes round down.
 */
#include "run/core/ViewerPlace.h"

namespace run {

ViewerPlace PicturePlace(int w, int h, int W, int H)
{
    if (w < 15420 && h < 11580)
        return {W - w, H - h, w, h, QStringLiteral("Картинка к вопросу")};
    return {W - w / 2, H - h / 2, w / 2, h / 2, QStringLiteral("Картинка к вопросу (размер уменьшен)")};
}

}  // namespace run
