#include "run/QuestionLabel.h"

#include <QPainter>

#include "run/RunLogic.h"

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
    const QFontMetrics fm(font());
    const int step = qMax(fm.lineSpacing(), 1);
    int y = fm.ascent();
    for (const QString& row : ShownRows()) {
        p.drawText(0, y, row);
        y += step;
    }
}

}  // namespace run
