/*
 * Paints the run window's pictures in code, at the size the caller asks for. Each picture starts
 * from a transparent Blank pixmap or from DialogBackground, is painted in layers where later ones
 * cover earlier ones, and is returned by value. Nothing is cached, so a caller that changes size
 * has to ask again. Rectangles passed in are in the picture's own pixels and must match where the
 * caller puts its widgets.
 */
#include "run/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "forms/Colors.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"

namespace run::pictures {

namespace {

// Inside this namespace the plain names mean these QColors, not the forms constants of the same
// name, which FromBgr converts.
const QColor LightGrey = forms::FromBgr(forms::LightGrey);
const QColor Grey = forms::FromBgr(forms::Grey);
const QColor DarkGrey(0x60, 0x60, 0x60);
const QColor Highlight(0xF8, 0xF8, 0xF8);

// A painter cannot start on a null pixmap, so an empty size grows to at least one pixel each way:
// 0 x 40 becomes 1 x 40. The fill is needed because a new pixmap's contents are undefined.
QPixmap Blank(QSize size)
{
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A soft shadow band along the lower edge of a rectangle.
void LowerShadow(QPainter& p, const QRectF& r, qreal depth)
{
    // The two ends differ only in y, so the shade changes only downwards. For a bottom of 60 and a
    // depth of 6 the band runs from 54 to 60, and its alpha is about 55 at 57.
    QLinearGradient g(0, r.bottom() - depth, 0, r.bottom());
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(QRectF(r.left(), r.bottom() - depth, r.width(), depth), g);
}

// The same band turned to the right edge. Where a caller draws both, they overlap in the lower
// right corner and darken it twice.
void RightShadow(QPainter& p, const QRectF& r, qreal depth)
{
    QLinearGradient g(r.right() - depth, 0, r.right(), 0);
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(QRectF(r.right() - depth, r.top(), depth, r.height()), g);
}

void ShadowedBar(QPainter& p, QSize size, qreal depth)
{
    const QRectF r(0, 0, size.width(), size.height());
    p.fillRect(r, LightGrey);
    p.fillRect(QRectF(0, 0, r.width(), 1), Highlight);
    LowerShadow(p, r, depth);
}

}  // namespace

QPixmap Banner(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    // The shadow is a tenth of the height but at least 4 pixels: 100 gives 10, while 30 would give
    // 3 and so gets 4. The divisor 10.0 keeps the fraction.
    ShadowedBar(p, size, qMax<qreal>(4, size.height() / 10.0));
    return pixmap;
}

QPixmap QuestionPanel(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    const QRectF r(0, 0, size.width(), size.height());
    p.fillRect(r, LightGrey);
    p.fillRect(QRectF(0, 0, 1, r.height()), Highlight);
    // Taken from the shorter side and used for both shadows, so they are equally wide: 600 x 450
    // gives 15, and a shorter side under 120 gives 4.
    const qreal depth = qMax<qreal>(4, qMin(size.width(), size.height()) / 30.0);
    LowerShadow(p, r, depth);
    RightShadow(p, r, depth);
    return pixmap;
}

namespace {

QPixmap Arrow(QSize size, bool up)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The corners are fractions of the size, and the two shapes mirror each other: 0.12 and 0.85
    // for up become 0.88 and 0.15 for down. The margins leave room for the outline.
    QPolygonF tri;
    if (up)
        tri << QPointF(w / 2, h * 0.12) << QPointF(w * 0.9, h * 0.85) << QPointF(w * 0.1, h * 0.85);
    else
        tri << QPointF(w * 0.1, h * 0.15) << QPointF(w * 0.9, h * 0.15) << QPointF(w / 2, h * 0.88);
    p.setPen(QPen(DarkGrey, 1));
    p.setBrush(Grey);
    p.drawPolygon(tri);
    return pixmap;
}

}  // namespace

QPixmap ArrowUp(QSize size)
{
    return Arrow(size, true);
}

QPixmap ArrowDown(QSize size)
{
    return Arrow(size, false);
}

QPixmap VariantBar(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    ShadowedBar(p, size, qMax<qreal>(3, size.height() / 7.0));
    return pixmap;
}

// Paints an arrow-shaped face pointing right, placed by the height and vertical position of the
// caption alone; its left and width are not used, and the text is not drawn here.
QPixmap AnswerButtonFace(QSize size, QRect caption)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const qreal pad = caption.height() * 0.35;
    const qreal top = qMax<qreal>(1, caption.top() - pad);
    // QRect::bottom() is the last row inside, hence the + 1. A caption at top 20 with height 20
    // has a pad of 7, so the face runs from 13 to 47. In a picture 50 high the limit makes that
    // 46, and the shadow, 3 lower, ends at 49, still inside.
    const qreal bottom = qMin<qreal>(h - 4, caption.bottom() + 1 + pad);
    QPolygonF face;
    face << QPointF(0, top) << QPointF(w * 0.72, top) << QPointF(w - 3, (top + bottom) / 2) << QPointF(w * 0.72, bottom)
         << QPointF(0, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPolygon(face.translated(2, 3));
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, Highlight);
    g.setColorAt(0.5, LightGrey);
    g.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
    p.setBrush(g);
    p.setPen(QPen(Grey, 1));
    p.drawPolygon(face);
    return pixmap;
}

QPixmap TypedAnswerFrame(QSize size, QRect field, QRect okButton)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    ShadowedBar(p, size, qMax<qreal>(4, size.height() / 9.0));
    // The field, sunk into the bar.
    p.fillRect(field.adjusted(-2, -2, 2, 2), Grey);
    // Covers all but a margin of 2 pixels of the grey laid just before, which stays as the border.
    p.fillRect(field, Qt::white);
    // The OK button, raised.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Grey, 1));
    QLinearGradient g(0, okButton.top(), 0, okButton.bottom());
    g.setColorAt(0, Highlight);
    g.setColorAt(1, QColor(0xC0, 0xC0, 0xC0));
    p.setBrush(g);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside
    // okButton.
    p.drawRoundedRect(QRectF(okButton).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(DarkGrey);
    QFont font = forms::Font(forms::SansSerif, 9.75, true);
    p.setFont(font);
    p.drawText(okButton, Qt::AlignCenter, QStringLiteral("OK"));
    return pixmap;
}

QPixmap TimePanel(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the shadow, which is shifted by 3: at a width of 100 the panel spans 0.5 to
    // 96.5 and the shadow 3.5 to 99.5.
    const QRectF r(0.5, 0.5, size.width() - 4, size.height() - 4);
    const qreal radius = qMin(r.width(), r.height()) / 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.translated(3, 3), radius, radius);
    p.setBrush(LightGrey);
    p.setPen(QPen(Grey, 1));
    p.drawRoundedRect(r, radius, radius);
    return pixmap;
}

QPixmap CornerTab(QSize size, QRect minimiseMark, QRect closeMark)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath tab;
    // Only the lower left corner is rounded. With a height of 30 the radius is 18, and the curve
    // runs from (18, 30) to (0, 12).
    const qreal radius = h * 0.6;
    tab.moveTo(0, 0);
    tab.lineTo(w, 0);
    tab.lineTo(w, h);
    tab.lineTo(radius, h);
    tab.quadTo(0, h, 0, h - radius);
    tab.closeSubpath();
    p.fillPath(tab, Grey);
    p.setPen(QPen(DarkGrey, 1));
    p.drawPath(tab);

    QPen mark(Qt::white, qMax(2.0, h / 14.0), Qt::SolidLine, Qt::RoundCap);
    p.setPen(mark);
    const QRectF m = QRectF(minimiseMark)
                         .adjusted(minimiseMark.width() * 0.2, minimiseMark.height() * 0.2, -minimiseMark.width() * 0.2,
                                   -minimiseMark.height() * 0.2);
    p.drawLine(QPointF(m.left(), m.bottom()), QPointF(m.right(), m.bottom()));
    const QRectF c = QRectF(closeMark).adjusted(closeMark.width() * 0.22, closeMark.height() * 0.22,
                                                -closeMark.width() * 0.22, -closeMark.height() * 0.22);
    p.drawLine(c.topLeft(), c.bottomRight());
    p.drawLine(c.topRight(), c.bottomLeft());
    return pixmap;
}

namespace {

// The digits as pen strokes in a unit box, so that they look written by hand.
QPainterPath DigitStrokes(int mark)
{
    QPainterPath path;
    switch (mark) {
        case 5:
            path.moveTo(0.78, 0.06);
            path.lineTo(0.30, 0.09);
            path.lineTo(0.24, 0.47);
            path.cubicTo(0.75, 0.30, 0.98, 0.80, 0.55, 0.93);
            path.cubicTo(0.40, 0.97, 0.25, 0.92, 0.16, 0.82);
            break;
        case 4:
            path.moveTo(0.58, 0.05);
            path.lineTo(0.12, 0.62);
            path.lineTo(0.88, 0.60);
            // Lifts the pen: the four is the one digit made of two strokes.
            path.moveTo(0.64, 0.30);
            path.lineTo(0.58, 0.96);
            break;
        case 3:
            path.moveTo(0.18, 0.16);
            path.cubicTo(0.45, -0.04, 0.92, 0.14, 0.44, 0.45);
            path.cubicTo(0.98, 0.50, 0.82, 1.06, 0.14, 0.86);
            break;
        case 2:
            path.moveTo(0.18, 0.26);
            path.cubicTo(0.30, -0.04, 0.98, 0.04, 0.60, 0.50);
            path.lineTo(0.14, 0.93);
            path.lineTo(0.88, 0.90);
            break;
        // Whatever is not 2 to 5 is drawn as a one.
        default:
            path.moveTo(0.28, 0.28);
            path.lineTo(0.62, 0.05);
            path.lineTo(0.55, 0.96);
            break;
    }
    return path;
}

QString MarkWord(int mark)
{
    switch (mark) {
        case 5:
            return QStringLiteral("отл");
        case 4:
            return QStringLiteral("хор");
        case 3:
            return QStringLiteral("уд.");
        case 1:
            return QStringLiteral("ед.");
        // An empty word makes SchoolMark draw the digit alone, as for a 2.
        default:
            return QString();
    }
}

}  // namespace

QPixmap SchoolMark(int mark, QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const QColor red(0xD0, 0x10, 0x10);

    // The digit fills the height at the left, slanted like a hand-written one.
    const qreal side = h * 0.9;
    // The steps apply to a point in reverse: scale, shear, then translate. With w 200 and h 100,
    // (0, 0) lands at (25.5, 5) and (0, 1) at (5.7, 95). The shear moves the foot left, so the
    // translation adds side * 0.15 to make up for part of it.
    QTransform t;
    t.translate(w * 0.06 + side * 0.15, h * 0.05);
    t.shear(-0.22, 0);
    t.scale(side * 0.75, side);
    // The path is transformed, not the painter, so the pen keeps an even width instead of being
    // stretched with the unit box.
    const QPainterPath digit = t.map(DigitStrokes(mark));
    p.setPen(QPen(red, qMax(2.5, h / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(digit);

    const QString word = MarkWord(mark);
    if (!word.isEmpty()) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setItalic(true);
        font.setPixelSize(qMax(8, int(h * 0.38)));
        QPainterPath text;
        text.addText(0, 0, font, word);
        const QRectF bounds = text.boundingRect();
        // Again applied last to first: the word's ink is moved to start at x 0, tilted upwards by
        // 8 degrees about the start of its baseline, then set down right of the digit. With w 200
        // and h 100 that point is (93, 78).
        QTransform place;
        place.translate(w * 0.06 + side * 0.9, h * 0.78);
        place.rotate(-8);
        place.translate(-bounds.left(), 0);
        p.setPen(QPen(red, 0.8));
        p.setBrush(red);
        p.drawPath(place.map(text));
    }
    return pixmap;
}

QPixmap DialogBackground(QSize size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    const QRect r(0, 0, size.width(), size.height());
    p.fillRect(r, LightGrey);
    // A raised frame: light on the top and left, dark on the bottom and right.
    p.setPen(Highlight);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the light lines, so the two corners that both share come out dark.
    p.setPen(DarkGrey);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(Grey);
    // drawRect paints one pixel beyond the width and height it is given, hence -3 against 2. At a
    // width of 100 the line lies on columns 2 and 97, two pixels in from either edge.
    p.drawRect(r.adjusted(2, 2, -3, -3));
    return pixmap;
}

QPixmap PuzzleBackground(QSize size, QRect grid)
{
    QPixmap pixmap = DialogBackground(size);
    QPainter p(&pixmap);
    // Reaches 3 pixels beyond the grid on each side, so the sunken edge stays visible around
    // whatever covers the grid itself.
    const QRect panel = grid.adjusted(-3, -3, 3, 3);
    p.fillRect(panel, QColor(0xC8, 0xC8, 0xC8));
    // Sunken: dark on the top and left, light on the bottom and right.
    p.setPen(DarkGrey);
    p.drawLine(panel.topLeft(), panel.topRight());
    p.drawLine(panel.topLeft(), panel.bottomLeft());
    p.setPen(Highlight);
    p.drawLine(panel.bottomLeft(), panel.bottomRight());
    p.drawLine(panel.topRight(), panel.bottomRight());
    return pixmap;
}

QPixmap BallCourt(QSize size)
{
    QPixmap pixmap = DialogBackground(size);
    QPainter p(&pixmap);
    // The margin of 4 keeps clear of the frame from DialogBackground, whose inner line lies 2
    // pixels in.
    const QRect court(4, 4, size.width() - 8, size.height() - 8);
    QLinearGradient g(0, court.top(), 0, court.bottom());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xEC, 0xEC, 0xEC));
    p.fillRect(court, g);
    p.setPen(Grey);
    p.drawRect(court.adjusted(0, 0, -1, -1));
    return pixmap;
}

QPixmap ExitBackground(QSize size, QRect yesOval, QRect noOval)
{
    QPixmap pixmap = DialogBackground(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setFont(forms::Font(forms::SansSerif, 9.75, true));
    // The question is centred between an eighth of the height and the higher oval, so the ovals
    // need not be level. At a height of 240 with ovals at 150, the text box spans 30 to 150.
    const int top = qMin(yesOval.top(), noOval.top());
    const QRect text(0, size.height() / 8, size.width(), top - size.height() / 8);
    p.drawText(text, Qt::AlignCenter, QStringLiteral("Вы действительно хотите\nвыйти из тестирования?"));
    p.setFont(forms::Font(forms::SansSerif, 12, true));
    for (const auto& [oval, word] :
         {std::pair{yesOval, QStringLiteral("Да")}, std::pair{noOval, QStringLiteral("Нет")}}) {
        const QRectF inner = QRectF(oval).adjusted(4, 4, -4, -4);
        // Needed on each pass: the white pen set for the first word would otherwise outline the
        // second oval.
        p.setPen(Qt::NoPen);
        p.setBrush(Grey);
        p.drawEllipse(inner);
        p.setPen(Qt::white);
        p.drawText(inner, Qt::AlignCenter, word);
    }
    return pixmap;
}

QCursor HandCursor()
{
    QPixmap pixmap = Blank(QSize(32, 32));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    // The index finger points up; its tip is the hot spot.
    hand.moveTo(10, 2);
    hand.cubicTo(12, 0, 14, 0, 15, 2);
    hand.lineTo(15, 12);
    hand.lineTo(23, 13);
    hand.cubicTo(26, 13.5, 27, 15, 27, 18);
    hand.lineTo(26, 25);
    hand.cubicTo(25, 28, 23, 30, 20, 30);
    hand.lineTo(13, 30);
    hand.cubicTo(10, 30, 9, 28, 7, 25);
    hand.lineTo(3, 18);
    hand.cubicTo(2, 16, 4, 14, 6, 15.5);
    hand.lineTo(10, 19);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.drawLine(QPointF(19, 13.5), QPointF(19, 19));
    p.drawLine(QPointF(23, 13.5), QPointF(23, 19));
    // The fingertip curve peaks near (12.9, 0.5), so the hot spot lies just inside it.
    return QCursor(pixmap, 12, 1);
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is painted on its own rather than scaled, so thin lines keep a minimum width: the
    // outline is 2 at 48 but would be 0.67 at 16 and is held at 1.
    for (int side : {16, 32, 48}) {
        QPixmap pixmap = Blank(QSize(side, side));
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = side;
        p.setPen(QPen(DarkGrey, qMax(1.0, s / 24)));
        p.setBrush(LightGrey);
        p.drawRoundedRect(QRectF(s * 0.12, s * 0.06, s * 0.76, s * 0.88), s * 0.08, s * 0.08);
        QPainterPath check;
        check.moveTo(s * 0.28, s * 0.52);
        check.lineTo(s * 0.45, s * 0.70);
        check.lineTo(s * 0.74, s * 0.30);
        p.setPen(QPen(QColor(0xD0, 0x10, 0x10), qMax(1.5, s / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(check);
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace run::pictures
