#pragma once

#include <QString>
#include <QStringList>

namespace teststore {

// The fields of an answer key, cut at every "~" (weighted points, or the case flag and
// the accepted answers with their points). Every field ends with its "~": the text after
// the last one, and a key without any, forms no field.
QStringList KeyFields(const QString& key);

}  // namespace teststore
