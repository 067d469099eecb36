#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace e2e {

// A sine tone of 440 Hz made by sox, as long as asked; false when sox is missing or fails.
bool MakeSound(const QString& path, double seconds = 0.4);

// A real video clip: an AVI of motion-JPEG frames drawn here, which the media player
// decodes like any camera clip.
QByteArray VideoClip(QSize size, int frames, int framesPerSecond);
bool MakeVideo(const QString& path);

}  // namespace e2e
