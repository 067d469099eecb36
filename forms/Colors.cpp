/*
 * Keeps each colour as a property on the widget and paints it through the palette, adding a style
 * sheet for push buttons. The setters store the property before building the sheet, because the
 * sheet is made from the stored values. The getters prefer the property and fall back to the
 * palette.
 */
#include "forms/Colors.h"

#include <QAbstractButton>
#include <QPalette>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace forms {

namespace {

const char* const BackColorProperty = "BackColor";
const char* const ForeColorProperty = "ForeColor";

// A button with colours of its own, painted by a style sheet: flat colour with a
// raised edge of the same hue, sunken while pressed, the caption grey while disabled.
void ApplyButtonStyleSheet(QPushButton* button)
{
    // setStyleSheet replaces the whole sheet, so it is rebuilt from both colours; otherwise
    // setting one would lose the other.
    QString sheet;
    const QVariant back = button->property(BackColorProperty);
    if (back.isValid()) {
        // Red, 0x0000FF, becomes "#ff0000" here. Validity is tested instead of the value because 0
        // is black, a real colour.
        const QString c = FromBgr(back.toUInt()).name();
        sheet += QStringLiteral(
                     "QPushButton { background-color: %1; border: 2px outset %1; }"
                     "QPushButton:pressed { border-style: inset; }"
                     "QPushButton:disabled { color: #808080; }")
                     .arg(c);
    }
    const QVariant fore = button->property(ForeColorProperty);
    if (fore.isValid())
        sheet += QStringLiteral("QPushButton:enabled { color: %1; }").arg(FromBgr(fore.toUInt()).name());
    button->setStyleSheet(sheet);
}

}  // namespace

void SetBackColor(QWidget* w, quint32 bgr)
{
    // Only 24 bits are kept, so 0xFF0000FF is stored and read back as 0x0000FF.
    bgr &= 0xFFFFFF;
    w->setProperty(BackColorProperty, bgr);
    QPalette palette = w->palette();
    const QColor color = FromBgr(bgr);
    palette.setColor(w->backgroundRole(), color);
    if (qobject_cast<QAbstractButton*>(w))
        palette.setColor(QPalette::Button, color);
    w->setPalette(palette);
    // Without this a child widget normally lets its parent's background show through.
    w->setAutoFillBackground(true);
    if (auto* button = qobject_cast<QPushButton*>(w))
        ApplyButtonStyleSheet(button);
}

quint32 BackColor(const QWidget* w)
{
    const QVariant value = w->property(BackColorProperty);
    if (value.isValid())
        return value.toUInt();
    return ToBgr(w->palette().color(w->backgroundRole()));
}

void SetForeColor(QWidget* w, quint32 bgr)
{
    bgr &= 0xFFFFFF;
    w->setProperty(ForeColorProperty, bgr);
    QPalette palette = w->palette();
    const QColor color = FromBgr(bgr);
    // Labels, text fields and buttons draw their text with different roles, so all three are set.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    w->setPalette(palette);
    if (auto* button = qobject_cast<QPushButton*>(w))
        ApplyButtonStyleSheet(button);
}

quint32 ForeColor(const QWidget* w)
{
    const QVariant value = w->property(ForeColorProperty);
    if (value.isValid())
        return value.toUInt();
    return ToBgr(w->palette().color(w->foregroundRole()));
}

}  // namespace forms
