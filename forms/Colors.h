#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

namespace forms {

// Colours are stated as &HBBGGRR values: blue in the high byte, red in the low one.
inline constexpr quint32 LightGrey = 0xE0E0E0;  // unmarked, or the active page
inline constexpr quint32 Grey = 0x808080;       // hovered; the title strips
inline constexpr quint32 Black = 0x000000;      // marked
inline constexpr quint32 White = 0xFFFFFF;
inline constexpr quint32 Red = 0x0000FF;

constexpr QRgb RgbFromBgr(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

constexpr QColor FromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

constexpr quint32 BgrFromRgb(QRgb rgb)
{
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

inline quint32 ToBgr(const QColor& color)
{
    return BgrFromRgb(color.rgb());
}

// Back and fore colours of a control. The value set is kept on the widget, so it reads
// back exactly, and is painted through the palette (a push button gets a style sheet,
// because most styles paint their own button face over a palette colour).
void SetBackColor(QWidget* w, quint32 bgr);
quint32 BackColor(const QWidget* w);
void SetForeColor(QWidget* w, quint32 bgr);
quint32 ForeColor(const QWidget* w);

}  // namespace forms
