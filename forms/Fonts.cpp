#include "forms/Fonts.h"

#include <QApplication>

namespace forms {

QFont Font(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont DefaultFont()
{
    return Font(QStringLiteral("MS Sans Serif"), 8.25);
}

void UseWindowFonts()
{
    // Liberation Sans has the widths of Arial, close to those the windows were laid out
    // in and narrower than DejaVu Sans, which the font configuration would pick;
    // Liberation Mono has the widths of Courier New, so fixed-pitch columns stay exact.
    static const struct {
        const char* family;
        const char* face;
    } map[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},  {"MS Shell Dlg 2", "Liberation Sans"},
        {"Arial", "Liberation Sans"},         {"Tahoma", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
        {"MS Serif", "Liberation Serif"},     {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& m : map)
        QFont::insertSubstitution(QString::fromLatin1(m.family), QString::fromLatin1(m.face));
    QApplication::setFont(DefaultFont());
}

}  // namespace forms
