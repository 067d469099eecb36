/*
 * Shows a file as plain text by reading it whole, decoding it in one go and replacing the box's
 * contents. The decoder is a free function, so it works without a widget.
 */
#include "forms/TextViewer.h"

#include <QFile>
#include <QStringDecoder>

namespace forms {

QString DecodeTextFile(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // The Windows-1251 bytes CF F0 ("Пр") fail here, for instance: CF opens a two-byte UTF-8
    // sequence and F0 cannot continue it.
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1251("windows-1251");
    if (cp1251.isValid())
        return cp1251.decode(bytes);
    return QString::fromLatin1(bytes);
}

TextViewer::TextViewer(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
}

bool TextViewer::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own, so a read that broke off shows only in error().
    if (file.error() != QFileDevice::NoError)
        return false;
    SetText(DecodeTextFile(bytes));
    return true;
}

void TextViewer::SetText(const QString& text)
{
    setPlainText(text);
}

QString TextViewer::Text() const
{
    return toPlainText();
}

void TextViewer::Clear()
{
    clear();
}

}  // namespace forms
