/*
 * Builds a QFont by value; fractional point sizes such as 8.25 survive.
 */
#include "forms/Fonts.h"

namespace forms {

QFont Font(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace forms
