/*
 * Refuses whole names first, then scans character by character, covering control codes below 0x20
 * and from 0x7F to 0x9F.
 */
#include "teststore/TestName.h"

namespace teststore {

bool IsPlainFolderName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F
            || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return false;
    }
    return true;
}

} // namespace teststore
