#include "forms/TextViewer.h"

#include "base/RegularFileReader.h"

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
    // The attachment lies in a test folder anyone may write in: only a regular file of
    // a size a text box can show is read.
    QByteArray bytes;
    if (base::ReadRegularFile(path, MaxTextFileBytes, bytes) != base::OpenResult::Ok)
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
