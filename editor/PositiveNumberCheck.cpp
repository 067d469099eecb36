/*
 * Reports a bad value in a number box when the focus leaves it and brings the focus back; the
 * lower bound is 1, so 0.5 is refused.
 */
#include "editor/PositiveNumberCheck.h"

#include <QLineEdit>

#include "base/Numbers.h"
#include "forms/FocusHooks.h"
#include "forms/MsgBox.h"

namespace editor {

void CheckPositiveNumber(QLineEdit* box)
{
    const std::optional<double> value = base::ToNumber(box->text());
    if (!value) {
        forms::MsgBox(NotNumericMessage);
        box->setFocus();
    } else if (*value < 1) {
        forms::MsgBox(NotPositiveMessage);
        box->setFocus();
    }
}

void WatchPositiveNumber(QLineEdit* box)
{
    forms::OnLostFocus(box, [box] { CheckPositiveNumber(box); });
}

}  // namespace editor
