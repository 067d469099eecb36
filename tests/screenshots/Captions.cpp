#include "tests/screenshots/Captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "run/QuestionLabel.h"

namespace screenshots {

namespace {

// The style option a control paints itself with (its initStyleOption is protected).
template <class W, class O>
void InitOption(const W* w, O* option)
{
    struct Access : W {
        using W::initStyleOption;
    };
    (w->*(&Access::initStyleOption))(option);
}

// A caption as the control paints it: the text, the rect the text covers and the room
// the control's style leaves for it, in the control's coordinates.
struct Caption {
    QString text;
    QRect covered;
    QRect room;
};

QRect Covered(const QFontMetrics& fm, const QRect& room, int flags, const QString& text)
{
    return fm.boundingRect(room, flags, text);
}

bool Measure(QWidget* w, Caption& c)
{
    const QFontMetrics fm(w->font());
    QStyle* style = w->style();
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        InitOption(button, &option);
        c.text = button->text();
        c.room = style->subElementRect(QStyle::SE_PushButtonContents, &option, w);
        QRect textRoom = c.room;
        if (!button->icon().isNull())
            textRoom.setLeft(textRoom.left() + option.iconSize.width() + 4);
        c.covered = Covered(fm, textRoom, Qt::AlignCenter | Qt::TextShowMnemonic, c.text);
        return true;
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton option;
        QStyle::SubElement contents = QStyle::SE_CheckBoxContents;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            InitOption(box, &option);
        } else {
            InitOption(static_cast<QRadioButton*>(w), &option);
            contents = QStyle::SE_RadioButtonContents;
        }
        c.text = option.text;
        c.room = style->subElementRect(contents, &option, w);
        const int align = QStyle::visualAlignment(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
        c.covered = Covered(fm, c.room, align | Qt::TextShowMnemonic, c.text);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        InitOption(combo, &option);
        c.text = combo->currentText();
        c.room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w);
        const int align = QStyle::visualAlignment(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
        c.covered = Covered(fm, c.room, align, c.text);
        return true;
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        InitOption(frame, &option);
        c.text = frame->title();
        // The style sizes the title's place from the text; the frame is the room.
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w);
        c.room = w->rect();
        c.covered = Covered(fm, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, c.text);
        return true;
    }
    if (auto* question = qobject_cast<run::QuestionLabel*>(w)) {
        // It draws its own display lines, narrowed to its 41 columns when the face is
        // wider: what must fit is the height of the lines it shows.
        const QStringList rows = question->ShownRows();
        c.text = rows.join(u' ');
        c.room = w->contentsRect();
        c.covered = QRect(c.room.topLeft(), QSize(0, int(rows.size()) * fm.lineSpacing() - fm.leading()));
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->textFormat() == Qt::RichText)
            return false;
        // As the label lays out its text: margin, then the indent on the aligned side.
        QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const int align = QStyle::visualAlignment(w->layoutDirection(), label->alignment());
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = fm.horizontalAdvance(u'x') / 2;
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                room.setLeft(room.left() + indent);
            if (align & Qt::AlignRight)
                room.setRight(room.right() - indent);
            if (align & Qt::AlignTop)
                room.setTop(room.top() + indent);
            if (align & Qt::AlignBottom)
                room.setBottom(room.bottom() - indent);
        }
        c.text = label->text();
        c.room = room;
        const int flags = align | (label->wordWrap() ? Qt::TextWordWrap : 0);
        c.covered = Covered(fm, room, flags, c.text);
        return true;
    }
    return false;
}

// From the lines the text is laid out in to the pixels it paints up and down: a face's
// line is taller than its letters (its descent also holds room for the line below), and
// a control of the designed height may give it less than a full line where every letter
// still shows. Across, the text takes its full advance.
QRect Painted(const QFontMetrics& fm, const Caption& c)
{
    QString oneLine = c.text;
    oneLine.replace(u'\n', u' ');
    const QRect ink = fm.tightBoundingRect(oneLine);
    const int step = qMax(fm.lineSpacing(), 1);
    const int lines = qMax(1, (c.covered.height() + fm.leading() + step / 2) / step);
    const int firstBaseline = c.covered.top() + fm.ascent();
    const int lastBaseline = firstBaseline + (lines - 1) * step;
    return QRect(QPoint(c.covered.left(), firstBaseline + ink.top()),
                 QPoint(c.covered.right(), lastBaseline + ink.bottom()));
}

// The part of the control that its frames and pages let through, in its coordinates.
// The window itself is left out: where a window stands on a smaller screen than the one
// it was laid out for is a matter of places, not of captions.
QRect Clip(const QWidget* w)
{
    QRect clip = w->rect();
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        clip &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    return clip;
}

QString PathOf(const QWidget* w)
{
    QStringList names;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        QString name = p->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(p->metaObject()->className());
        names.prepend(name);
        if (p->isWindow())
            break;
    }
    return names.join(u'/');
}

}  // namespace

QStringList CutCaptions(QWidget* window)
{
    QStringList cut;
    if (!window || !window->isVisible())
        return cut;
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (QWidget* w : controls) {
        if (!w->isVisible() || w->window() != window)
            continue;
        Caption c;
        if (!Measure(w, c) || c.text.trimmed().isEmpty())
            continue;
        const QRect room = c.room & Clip(w);
        const QRect painted = Painted(QFontMetrics(w->font()), c);
        if (room.contains(painted))
            continue;
        const QFontInfo face(w->font());
        cut << QStringLiteral("%1 \"%2\": needs %3x%4 px, room %5x%6 px (%7 %8 pt%9)")
                   .arg(PathOf(w), c.text)
                   .arg(painted.width())
                   .arg(painted.height())
                   .arg(room.width())
                   .arg(room.height())
                   .arg(face.family())
                   .arg(w->font().pointSizeF())
                   .arg(w->font().bold() ? QStringLiteral(" bold") : QString());
    }
    return cut;
}

}  // namespace screenshots
