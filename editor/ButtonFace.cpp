/*
 * Gives a button either a colour of its own or the style's face, and notes which in a dynamic
 * property on the button, which the getter asks first.
 */
#include "editor/ButtonFace.h"

#include <QPalette>
#include <QPushButton>
#include <QVariant>

#include "forms/Colors.h"

namespace editor {

namespace {

const char* const FaceProperty = "EditorButtonFace";

}  // namespace

void SetButtonBackColor(QPushButton* button, quint32 color)
{
    if (color == ButtonFace) {
        button->setProperty(FaceProperty, true);
        button->setStyleSheet(QString());
        button->setPalette(QPalette());
        button->setAutoFillBackground(false);
        return;
    }
    button->setProperty(FaceProperty, false);
    forms::SetBackColor(button, color);
}

quint32 ButtonBackColor(const QPushButton* button)
{
    const QVariant face = button->property(FaceProperty);
    // A button never coloured here lacks the property and counts as uncoloured.
    if (!face.isValid() || face.toBool())
        return ButtonFace;
    return forms::BackColor(button);
}

}  // namespace editor
