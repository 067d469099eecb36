#pragma once

#include <QByteArray>
#include <QTextEdit>

namespace forms {

// Far more text than anyone reads in the attachment viewer; a larger file is refused
// rather than read whole and laid out.
inline constexpr qint64 MaxTextFileBytes = qint64(16) << 20;

// A read-only text box that shows text files: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1251, the code page the files of this system were written in.
class TextViewer : public QTextEdit {
    Q_OBJECT
public:
    explicit TextViewer(QWidget* parent = nullptr);

    // False, and the text unchanged, when the file cannot be read: missing, not a
    // regular file (a link is not followed), or larger than MaxTextFileBytes.
    bool LoadFile(const QString& path);
    void SetText(const QString& text);
    QString Text() const;
    void Clear();
};

// The decoding LoadFile uses.
QString DecodeTextFile(const QByteArray& bytes);

}  // namespace forms
