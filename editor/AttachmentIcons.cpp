/*
 * Draws the two attachment icons, each on a transparent canvas with the same folded sheet, to
 * which one adds a green plus and the other lines of writing and a clip. The coordinates are plain
 * pixels, so changing Size alone would not scale the drawing.
 */
#include "editor/AttachmentIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace editor {

namespace {

constexpr int Size = 40;  // drawn large, shown stretched to 300 x 300 twips

// A sheet of paper with a folded top-right corner.
void DrawSheet(QPainter& p, const QColor& fill)
{
    QPainterPath sheet;
    sheet.moveTo(8, 3);
    sheet.lineTo(25, 3);
    sheet.lineTo(33, 11);
    sheet.lineTo(33, 37);
    sheet.lineTo(8, 37);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.setBrush(fill);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(25, 3);
    corner.lineTo(25, 11);
    corner.lineTo(33, 11);
    p.setBrush(Qt::NoBrush);
    p.drawPath(corner);
}

QPixmap Canvas()
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap NoAttachmentIcon()
{
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSheet(p, Qt::white);
    p.setPen(QPen(QColor(0, 128, 0), 3));
    p.drawLine(20, 16, 20, 30);
    p.drawLine(13, 23, 27, 23);
    return pixmap;
}

QPixmap AttachmentIcon()
{
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSheet(p, QColor(255, 250, 205));
    p.setPen(QPen(QColor(96, 96, 96), 1.5));
    for (int y = 16; y <= 32; y += 4)
        p.drawLine(12, y, 29, y);
    // The paper clip over the left edge.
    QPainterPath clip;
    clip.moveTo(11, 22);
    clip.lineTo(11, 6);
    // Angles run counterclockwise from three o'clock: this half turn goes over the top from (15,
    // 6) to (5, 6), the next one under the bottom from (5, 26) to (11, 26).
    clip.arcTo(5, 1, 10, 10, 0, 180);
    clip.lineTo(5, 26);
    clip.arcTo(5, 22, 6, 8, 180, 180);
    clip.lineTo(11, 10);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
    return pixmap;
}

}  // namespace editor
