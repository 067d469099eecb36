#include "run/core/QuestionWrap.h"

namespace run {

QStringList WrapQuestionText(const QString& text)
{
    QStringList lines;
    QString line;
    int columns = 0;
    int lastBlank = 0;  // column of the line's last blank; 0 for none
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        ++columns;
        if (c == u' ')
            lastBlank = columns;
        line += c;
        if (i > 0 && c == u'\n' && text.at(i - 1) == u'\r') {
            lines.append(line);
            line.clear();
            columns = 0;
            lastBlank = 0;
        }
        if (i == n - 1) {
            lines.append(line);
        } else if (columns == WrapColumns) {
            if (lastBlank > 0) {
                lines.append(line.left(lastBlank));
                line = line.mid(lastBlank);
            } else {
                // A word longer than a line: cut it at the label's width, so no display
                // line is wider than the label and scrolling stays in step.
                lines.append(line);
                line.clear();
            }
            columns = int(line.size());
            lastBlank = 0;
        }
    }
    return lines;
}

}  // namespace run
