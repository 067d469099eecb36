#pragma once

#include <QStringList>

class QListWidget;

namespace testsupport {

// The texts of a list's items, top to bottom: what the list shows.
QStringList Items(const QListWidget* list);

}  // namespace testsupport
