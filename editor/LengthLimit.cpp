#include "editor/LengthLimit.h"

#include <QLineEdit>
#include <QValidator>

namespace editor {

namespace {

// setText() is not validated; typing and pasting are.
class LengthValidator : public QValidator {
public:
    LengthValidator(int characters, QLineEdit* box) : QValidator(box), box_(box), characters_(characters) {}

    // A longer text set by code may still be shortened.
    State validate(QString& input, int&) const override
    {
        return input.size() <= characters_ || input.size() < box_->text().size() ? Acceptable : Invalid;
    }

private:
    QLineEdit* box_;
    int characters_;
};

}  // namespace

void LimitTypedLength(QLineEdit* box, int characters)
{
    box->setValidator(new LengthValidator(characters, box));
}

}  // namespace editor
