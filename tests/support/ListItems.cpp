/*
 * Reads the widget's rows in order through its item pointers; an empty list gives an empty result.
 */
#include "tests/support/ListItems.h"

#include <QListWidget>

namespace testsupport {

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

}  // namespace testsupport
