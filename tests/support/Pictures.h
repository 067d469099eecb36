#pragma once

#include <QImage>
#include <QString>

namespace testsupport {

// Saves a picture drawn by a test in the named format ("BMP", "JPEG", "GIF", "PNG")
// whatever the path's extension. Qt reads GIF but cannot write it, so GIF has its own
// small writer here (at most 256 colours).
bool SavePicture(const QImage& image, const QString& path, const char* format);

// The bytes of a GIF file of the picture; empty when it has more than 256 colours.
QByteArray GifBytes(const QImage& image);

}  // namespace testsupport
