#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Types text into a widget one character at a time. QTest::keyClicks asserts on
// Cyrillic letters, which have no key code of their own.
void TypeText(QWidget* w, const QString& text);

}  // namespace testsupport
