#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace forms {

// The small state value a window or control carries for another window.
inline void SetTag(QObject* object, const QString& tag)
{
    object->setProperty("Tag", tag);
}

inline QString Tag(const QObject* object)
{
    return object->property("Tag").toString();
}

}  // namespace forms
