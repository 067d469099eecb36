/*
 * Makes small media files for tests: a tone produced by the sox program and a motion-JPEG AVI
 * assembled in memory. VideoClip compresses its frames first, because the headers carry the size
 * of the largest one, then nests headers, frames and index through Chunk and List. Sizes are taken
 * from finished data, so inner chunks are built before the ones that hold them.
 */
#include "tests/e2e/MediaClips.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>

namespace e2e {

namespace {

// RIFF numbers are little-endian, so the bytes are converted whatever the host's order.
void Put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void Put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

// A RIFF chunk: its four-letter id, its size, its data padded to an even length.
QByteArray Chunk(const char* id, const QByteArray& data)
{
    QByteArray b(id, 4);
    Put32(b, quint32(data.size()));
    b += data;
    // The size written above leaves out this pad byte: 5 data bytes give size 5 but 14 bytes in
    // all.
    if (data.size() % 2)
        b += '\0';
    return b;
}

// The type mark counts towards the size: 10 bytes of data give a list of size 14.
QByteArray List(const char* type, const QByteArray& data)
{
    return Chunk("LIST", QByteArray(type, 4) + data);
}

QByteArray Frame(QSize size, int i)
{
    QImage image(size, QImage::Format_RGB32);
    // Hue and bar position both depend on i, so neighbouring frames differ: at width 64, frame 3
    // has hue 141 and its bar at x = 12.
    image.fill(QColor::fromHsv((i * 47) % 360, 180, 230));
    QPainter p(&image);
    p.fillRect(QRect(i * 4 % size.width(), size.height() / 3, size.width() / 4, size.height() / 3), Qt::black);
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return jpeg;
}

}  // namespace

bool MakeSound(const QString& path, double seconds)
{
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    // Waits for sox to end; a failed start or a crash gives a negative code, so it also counts as
    // false.
    return !sox.isEmpty() && QProcess::execute(sox, {"-n", "-r", "8000", "-c", "1", path, "synth",
                                                     QString::number(seconds), "sine", "440"}) == 0;
}

QByteArray VideoClip(QSize size, int frames, int framesPerSecond)
{
    QList<QByteArray> jpegs;
    qsizetype largest = 0;
    for (int i = 0; i < frames; ++i) {
        jpegs << Frame(size, i);
        largest = std::max(largest, jpegs.last().size());
    }
    const quint32 w = quint32(size.width());
    const quint32 h = quint32(size.height());
    const quint32 n = quint32(frames);
    const quint32 fps = quint32(framesPerSecond);

    QByteArray avih;
    // Microseconds per frame, 100000 at 10 frames per second; the rate must not be zero.
    Put32(avih, 1000000 / fps);
    Put32(avih, quint32(largest) * fps);
    Put32(avih, 0);
    Put32(avih, 0x10);  // has an index
    Put32(avih, n);
    Put32(avih, 0);
    Put32(avih, 1);  // one stream
    Put32(avih, quint32(largest));
    Put32(avih, w);
    Put32(avih, h);
    for (int i = 0; i < 4; ++i)
        Put32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put32(strh, 0);
    Put32(strh, 1);    // scale
    Put32(strh, fps);  // rate
    Put32(strh, 0);
    Put32(strh, n);
    Put32(strh, quint32(largest));
    Put32(strh, 0xFFFFFFFF);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put16(strh, quint16(w));
    Put16(strh, quint16(h));

    QByteArray strf;
    // This block's own length: 12 + 4 + 4 + 4 + 16 bytes.
    Put32(strf, 40);
    Put32(strf, w);
    Put32(strf, h);
    Put16(strf, 1);
    Put16(strf, 24);
    strf += QByteArray("MJPG", 4);
    Put32(strf, w * h * 3);
    for (int i = 0; i < 4; ++i)
        Put32(strf, 0);

    // Index offsets count from the "movi" mark of the frame list.
    QByteArray movi, idx1;
    for (const QByteArray& jpeg : jpegs) {
        idx1 += QByteArray("00dc", 4);
        Put32(idx1, 0x10);  // a key frame
        // Taken before the frame is appended, so it points at the frame's chunk header: 4 for the
        // first, and 1014 for the second after a 1001-byte JPEG (8 + 1001 + 1 pad).
        Put32(idx1, quint32(4 + movi.size()));
        Put32(idx1, quint32(jpeg.size()));
        movi += Chunk("00dc", jpeg);
    }

    const QByteArray header =
        List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    return Chunk("RIFF", QByteArray("AVI ", 4) + header + List("movi", movi) + Chunk("idx1", idx1));
}

bool MakeVideo(const QString& path)
{
    QFile f(path);
    const QByteArray clip = VideoClip(QSize(64, 48), 10, 10);
    return f.open(QIODevice::WriteOnly) && f.write(clip) == clip.size();
}

}  // namespace e2e
