/*
 * Tells the user's edits from texts set by code with a flag, which decides whether the given
 * string or the box's content is returned.
 */
#include "editor/MultiLineText.h"

namespace editor {

MultiLineText::MultiLineText(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!setting_)
            edited_ = true;
    });
}

void MultiLineText::SetText(const QString& text)
{
    // setPlainText emits textChanged before it returns; without the flag that would count as an
    // edit.
    setting_ = true;
    given_ = text;
    edited_ = false;
    setPlainText(text);
    setting_ = false;
}

QString MultiLineText::Text() const
{
    if (!edited_)
        return given_;
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

}  // namespace editor
