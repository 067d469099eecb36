#include "run/QuestionLabel.h"

#include <QPainter>

#include "run/core/QuestionWrap.h"

namespace run {

QuestionLabel::QuestionLabel(QWidget* parent) : forms::Label(parent) {}

QStringList QuestionLabel::ShownRows() const
{
    QStringList rows = WrapQuestionText(text()).mid(0, QuestionRows);
    for (QString& row : rows) {
        while (row.endsWith(u'\n') || row.endsWith(u'\r'))
            row.chop(1);
        // A lone line break inside a row (not CR LF) is shown as a blank.
        row.replace(u'\r', u' ').replace(u'\n', u' ');
    }
    return rows;
}

void QuestionLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (autoFillBackground())
        p.fillRect(rect(), palette().color(backgroundRole()));
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QFontMetricsF fm(font());
    const qreal step = qMax(fm.lineSpacing(), 1.0);
    // The label holds 41 columns: a substitute font a little wider than the designed one
    // is drawn narrower rather than losing the last columns.
    const qreal columns = fm.horizontalAdvance(QString(WrapColumns, u'0'));
    if (columns > width() && columns > 0)
        p.scale(width() / columns, 1.0);
    qreal y = fm.ascent();
    for (const QString& row : ShownRows()) {
        p.drawText(QPointF(0, y), row);
        y += step;
    }
}

}  // namespace run
