#include "teststore/AnswerKey.h"

namespace teststore {

QStringList KeyFields(const QString& key)
{
    QStringList fields = key.split(u'~');
    fields.removeLast();  // the text after the last "~" (or the whole key without one)
    return fields;
}

}  // namespace teststore
