/*
 * Saves test pictures, leaving formats other than GIF to Qt. For GIF it collects the colours in
 * order of first use, turns the pixels into palette indexes and packs these as LZW codes that do
 * not refer back to earlier pixels. A picture with too many colours gives empty bytes, which
 * saving turns into false.
 */
#include "tests/support/Pictures.h"

#include <QFile>
#include <QHash>
#include <QList>

namespace testsupport {

namespace {

// Low byte first, as GIF stores its numbers: 300 becomes 0x2C 0x01.
void Put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Writes codes least significant bit first, as GIF packs them.
class BitWriter {
public:
    void Write(int code, int width)
    {
        // At width 3, code 4 and then code 1 leave 4 | (1 << 3) = 12 in the buffer with 6 bits;
        // the third code makes 9, so one byte goes out and 1 bit stays. No more than 7 bits wait
        // between calls, so a 9-bit code fits easily.
        buffer_ |= quint32(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray Finish()
    {
        if (bits_ > 0)
            bytes_.append(char(buffer_ & 0xFF));
        return bytes_;
    }

private:
    QByteArray bytes_;
    quint32 buffer_ = 0;
    int bits_ = 0;
};

}  // namespace

QByteArray GifBytes(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> palette;
    QHash<QRgb, int> index;
    QList<int> pixels;
    pixels.reserve(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y) | 0xFF000000u;
            auto it = index.find(rgb);
            if (it == index.end()) {
                if (palette.size() == 256)
                    return {};
                it = index.insert(rgb, int(palette.size()));
                palette << rgb;
            }
            pixels << it.value();
        }
    }
    // GIF palettes hold a power of two entries, two at the least: 5 colours give tableBits 3 and
    // three black fillers.
    int tableBits = 1;
    while ((1 << tableBits) < palette.size())
        ++tableBits;
    while (palette.size() < (1 << tableBits))
        palette << qRgb(0, 0, 0);

    QByteArray out("GIF89a");
    Put16(out, image.width());
    Put16(out, image.height());
    // A global palette follows, its size stored as bits minus one: tableBits 3 gives 0x80 | 0x20 |
    // 0x02 = 0xA2.
    out.append(char(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    out.append(char(0));  // background colour index
    out.append(char(0));  // no pixel ratio given: square pixels
    for (QRgb rgb : palette) {
        out.append(char(qRed(rgb)));
        out.append(char(qGreen(rgb)));
        out.append(char(qBlue(rgb)));
    }
    out.append(char(0x2C));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, image.width());
    Put16(out, image.height());
    out.append(char(0));

    // Uncompressed LZW: every pixel is sent as its own code, and a clear code comes
    // before the table would grow past the first code width.
    const int minCodeSize = std::max(2, tableBits);
    const int clear = 1 << minCodeSize;
    const int width = minCodeSize + 1;
    // With 256 colours clear is 256, width 9 and run 253. A decoder adds an entry for each pixel
    // after the first, from 258 up to 509, and so stays below 512, where codes would widen to 10
    // bits.
    const int run = clear - 3;
    BitWriter bits;
    for (int i = 0; i < pixels.size(); ++i) {
        if (i % run == 0)
            bits.Write(clear, width);
        bits.Write(pixels[i], width);
    }
    bits.Write(clear + 1, width);  // end of information
    const QByteArray data = bits.Finish();

    out.append(char(minCodeSize));
    // A block's length is one byte, hence 255 at most; a block of length 0 ends the data.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

bool SavePicture(const QImage& image, const QString& path, const char* format)
{
    if (qstricmp(format, "GIF") != 0)
        return image.save(path, format);
    const QByteArray bytes = GifBytes(image);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace testsupport
