/*
 * Paints the about box's picture into a pixmap of the requested size, back to front: background
 * and border, the sheet, the texts, the address lines, then the corner patch. Positions are
 * multiples of a tenth of the height, while font sizes and pen widths are fixed numbers. The
 * painter's pen, brush and font carry over from step to step, so moving a step can change how
 * later ones look.
 */
#include "editor/AboutPicture.h"

#include <QLinearGradient>
#include <QPainter>

#include "forms/Colors.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/SupportAddresses.h"
#include "forms/Twips.h"

namespace editor {

QPixmap AboutPicture(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));

    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, forms::FromBgr(forms::White));
    sky.setColorAt(1, forms::FromBgr(forms::LightGrey));
    // A new pixmap's pixels are undefined, so this fill has to cover the whole area before
    // anything else is drawn.
    p.fillRect(all, sky);
    p.setPen(QPen(forms::FromBgr(forms::Grey), 2));
    // The pen is 2 wide and centred on its path; the inset of 1 keeps the border's full width
    // inside the picture.
    p.drawRect(all.adjusted(1, 1, -1, -1));

    // A ticked answer sheet, the system's mark.
    const qreal unit = size.height() / 10.0;
    // At a height of 300 the unit is 30: the sheet starts at 30,48 and is 78 by 102, and its three
    // boxes, 15 square, have their tops at 63, 93 and 123.
    const QRectF sheet(unit, unit * 1.6, unit * 2.6, unit * 3.4);
    p.setPen(QPen(forms::FromBgr(forms::Grey), 1.5));
    p.setBrush(forms::FromBgr(forms::White));
    p.drawRect(sheet);
    for (int row = 0; row < 3; ++row) {
        const QRectF box(sheet.left() + unit * 0.35, sheet.top() + unit * (0.5 + row * 1.0), unit * 0.5, unit * 0.5);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.drawLine(QPointF(box.right() + unit * 0.3, box.center().y()),
                   QPointF(sheet.right() - unit * 0.3, box.center().y()));
        if (row == 1) {
            p.setPen(QPen(QColor(0, 128, 0), 3));
            p.drawLine(QPointF(box.left() + 2, box.center().y()), QPointF(box.center().x(), box.bottom() - 1));
            p.drawLine(QPointF(box.center().x(), box.bottom() - 1), QPointF(box.right() + 4, box.top() - 4));
            // Back to the sheet's grey, or the third box and its line would come out green.
            p.setPen(QPen(forms::FromBgr(forms::Grey), 1.5));
        }
    }

    const qreal textLeft = sheet.right() + unit;
    // Leaves one unit free at the right: for 450 by 300, the text starts at 138 and is 282 wide.
    const QRectF titleBox(textLeft, unit * 1.4, all.width() - textLeft - unit, unit * 1.6);
    p.setPen(QColor(32, 32, 96));
    p.setFont(forms::Font(forms::SansSerif, 26, true));
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zorvin v1.6"));
    p.setFont(forms::Font(forms::SansSerif, 12, true));
    p.drawText(QRectF(textLeft, unit * 3.0, titleBox.width(), unit), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Редактор тестов"));
    p.setFont(forms::Font(forms::SansSerif, 9));
    p.drawText(QRectF(textLeft, unit * 4.0, titleBox.width(), unit * 1.2), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Создание, изменение и удаление тестов, журнал результатов."));

    p.setPen(QPen(forms::FromBgr(forms::Grey), 1));
    p.drawLine(QPointF(unit, unit * 7.2), QPointF(all.width() - unit, unit * 7.2));
    p.setPen(QColor(48, 48, 48));
    p.drawText(QRectF(unit, unit * 7.5, all.width() - 2 * unit, unit * 1.8), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Сайт программы: ") + forms::SupportSiteAddress + u'\n' + QStringLiteral("Поддержка: ") +
                   forms::SupportMailAddress);

    // The corner behind the close cross (the box's label at 6240,60, 255 x 255 twips).
    const QRectF corner = QRectF(forms::TwipsRect(6240, 60, 255, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(forms::FromBgr(forms::White));
    // Painted last to cover the gradient and border beneath. Its place is in twips, so unlike the
    // rest it does not follow the picture's height.
    p.drawRect(corner);
    return picture;
}

}  // namespace editor
