#pragma once

#include <QByteArray>
#include <QTextEdit>

namespace forms {

// A read-only text box that shows text files: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1251, the code page the files of this system were written in.
class TextViewer : public QTextEdit {
    Q_OBJECT
public:
    explicit TextViewer(QWidget* parent = nullptr);

    // False, and the text unchanged, when the file cannot be read.
    bool LoadFile(const QString& path);
    void SetText(const QString& text);
    QString Text() const;
    void Clear();
};

// The decoding LoadFile uses.
QString DecodeTextFile(const QByteArray& bytes);

}  // namespace forms
