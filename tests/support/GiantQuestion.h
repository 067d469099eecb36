#pragma once

// A test whose one question is far longer than any box holds, and a way to see how much
// of it a loader read before it gave up.

#include "teststore/CodedText.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

#include <initializer_list>

namespace testsupport {

// Writes a data.tzv holding the settings line and one question whose text has
// `characters` Cyrillic characters (20 million give a file of some 100 MB), in blocks,
// so that the test never holds it whole. False when it could not be written.
inline bool WriteGiantQuestion(const QString& path, qint64 characters)
{
    const auto line = [](std::initializer_list<const char16_t*> fields) {
        QByteArray out;
        for (const char16_t* f : fields)
            out += teststore::EncodeText(QStringView(f)) + '#';
        return out;
    };
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = file.write(line({u"1", u"3", u"1", u"0", u"0", u"0", u"0", u"0", u""}) + "\r\n") > 0;
    const QByteArray token = teststore::EncodeText(u"ж");
    const qint64 perBlock = 1 << 16;
    const QByteArray block = token.repeated(perBlock);
    for (qint64 left = characters; ok && left > 0; left -= perBlock)
        ok = file.write(left >= perBlock ? block : token.repeated(left)) > 0;
    const QByteArray rest = '#' + line({u"Вариант 1", u"Вариант 2", u"Вариант 3", u"Вариант 4", u"Вариант 5",
                                        u"Вариант 6", u"1", u"2", u"0", u"1"});
    return ok && file.write(rest + "\r\n") > 0 && file.flush();
}

// The bytes this thread has read by read(2) and its kind so far, -1 when the system
// does not tell.
inline qint64 BytesReadByThisThread()
{
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

}  // namespace testsupport
