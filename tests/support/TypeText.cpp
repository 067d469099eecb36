/*
 * Sends each character as a click of Qt::Key_unknown whose event text carries the character.
 */
#include "tests/support/TypeText.h"

#include <QTest>

namespace testsupport {

void TypeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

}  // namespace testsupport
