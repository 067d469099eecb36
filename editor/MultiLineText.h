#pragma once

#include <QPlainTextEdit>

namespace editor {

// A multi-line text box that gives back exactly the text it was given until the user
// edits it; edited text has its line breaks as CR LF, as the system writes them.
// (QPlainTextEdit turns every line break into a paragraph and would lose CR LF.)
class MultiLineText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineText(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;

private:
    QString given_;
    bool edited_ = false;
    bool setting_ = false;
};

}  // namespace editor
