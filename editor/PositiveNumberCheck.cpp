/*
 * Checks a number box as it loses the focus and, after a message, sends the focus back to it.
 */
#include "editor/PositiveNumberCheck.h"

#include <QLineEdit>

#include "forms/FocusHooks.h"
#include "forms/MsgBox.h"
#include "teststore/Numbers.h"

namespace editor {

void CheckPositiveNumber(QLineEdit* box)
{
    const std::optional<double> value = teststore::ToNumber(box->text());
    if (!value) {
        forms::MsgBox(QStringLiteral("Значение должно быть числовым."));
        box->setFocus();
    } else if (*value < 1) {
        // The bound is 1, so 0.5 gets this message just as 0 and -2 do.
        forms::MsgBox(QStringLiteral("Значение должно быть положительным."));
        box->setFocus();
    }
}

void WatchPositiveNumber(QLineEdit* box)
{
    forms::OnLostFocus(box, [box] { CheckPositiveNumber(box); });
}

}  // namespace editor
