/*
 * Filters refused characters out of texts and line edits. RefuseCharacters runs the filter on each
 * text change; the list form wraps its characters in a test for RemoveRefusedCharacters.
 */
#include "editor/ForbiddenCharacters.h"

#include <QLineEdit>

#include "forms/MsgBox.h"

namespace editor {

QString WithoutCharacters(QStringView text, QStringView forbidden)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!forbidden.contains(c))
            kept += c;
    }
    return kept;
}

bool RemoveForbiddenCharacters(QLineEdit* box, QStringView forbidden)
{
    return RemoveRefusedCharacters(box, [forbidden](QChar c) { return forbidden.contains(c); });
}

bool RemoveRefusedCharacters(QLineEdit* box, const std::function<bool(QChar)>& refused)
{
    const QString text = box->text();
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!refused(c))
            kept += c;
    }
    // Characters are only dropped, so equal lengths mean an unchanged text.
    if (kept.size() == text.size())
        return false;
    forms::MsgBox(ForbiddenCharacterMessage);
    // Setting the text runs the check again, which then finds nothing.
    box->setText(kept);
    box->setCursorPosition(int(kept.size()));
    return true;
}

void RefuseCharacters(QLineEdit* box, const QString& forbidden)
{
    // The lambda keeps its own QString, since it runs after the caller's string may be gone.
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, forbidden] { RemoveForbiddenCharacters(box, forbidden); });
}

}  // namespace editor
