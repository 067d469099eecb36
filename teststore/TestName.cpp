/*
 * Decides which names may serve as folder names, be run as tests or stand in the journal. The
 * checks build up from single characters to whole names. IsRunnableTestName and ReadsAsJournalLine
 * do not call each other, so a name that must satisfy both needs both calls.
 */
#include "teststore/TestName.h"

#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

namespace teststore {

namespace {

bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    // Covers 0x00-0x1F, 0x7F and 0x80-0x9F; the no-break space 0xA0 is not counted.
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
}

}  // namespace

bool IsPlainFolderName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || IsControl(c))
            return false;
    }
    return true;
}

bool IsCodePageCharacter(QChar c)
{
    // Surrogates are refused first, so a character outside the basic plane fails at its first
    // half.
    return !c.isSurrogate() && Cp1251Code(c) >= 0;
}

bool IsHeldCharacter(QChar c)
{
    return !IsControl(c) && IsCodePageCharacter(c);
}

bool IsRunnableTestName(QStringView name)
{
    // This also refuses the empty name, which the loop below would accept.
    if (!IsPlainFolderName(name))
        return false;
    for (QChar c : name) {
        if (!IsHeldCharacter(c))
            return false;
    }
    return true;
}

namespace {

bool IsBlank(QChar c)
{
    // The blanks the journal's entry reader drops; a line break in a name is written
    // as a blank.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool PartReadsAsLine(QStringView part)
{
    while (!part.isEmpty() && IsBlank(part.front()))
        part = part.sliced(1);
    while (!part.isEmpty() && IsBlank(part.back()))
        part.chop(1);
    // Without this exit an empty part would pass the hyphen loop and count as a separator.
    if (part.isEmpty())
        return false;
    for (QStringView beginning :
         {UserBeginning, DateBeginning, TimeBeginning, ScoreBeginning, TimeOutScoreBeginning, PercentBeginning}) {
        // No word boundary is checked, so a longer word that starts with a beginning matches too.
        if (part.startsWith(beginning, Qt::CaseSensitive))
            return true;
    }
    for (QChar c : part) {
        if (c != u'-')
            return false;
    }
    return true;  // hyphens only: a separator line to the reader's eye and to the export
}

}  // namespace

bool ReadsAsJournalLine(QStringView text)
{
    // For "Ann, -- ,x" the part "Ann" passes, then start becomes 4 and " -- " trims to "--", which
    // gives true. After a trailing comma start equals the size, and the empty last part gives
    // false.
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = text.indexOf(u',', start);
        if (PartReadsAsLine(text.sliced(start, (comma < 0 ? text.size() : comma) - start)))
            return true;
        if (comma < 0)
            return false;
        start = comma + 1;
    }
}

const QString TesteeNameReadsAsJournalLine = QStringLiteral(
    "Извините, но такое имя нельзя использовать: оно не может начинаться со слов \"Пользователь\", \"Дата\", "
    "\"Время\", \"Набрано баллов\", \"Вы набрали балов\", \"успешность\" и не может состоять из одних дефисов.");
const QString TestNameReadsAsJournalLine = QStringLiteral(
    "Такое название теста нельзя использовать: ни оно, ни его части между запятыми не могут начинаться со слов "
    "\"Пользователь\", \"Дата\", \"Время\", \"Набрано баллов\", \"Вы набрали балов\", \"успешность\" и не могут "
    "состоять из одних дефисов.");

}  // namespace teststore
