#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace teststore {

// A test name becomes a path only when it is one plain folder name: not empty, not "."
// or "..", no "/" or "\" and no control character. Anything else could name a folder
// outside the program folder or none at all.
bool IsPlainFolderName(QStringView name);

// A character that has a code in Windows-1251 (one that the code page lacks would come
// back from the journal and the recovery file as "?").
bool IsCodePageCharacter(QChar c);

// A character the journal and the recovery file hold exactly: it has a Windows-1251
// code and is no line break or other control character (one that the code page lacks
// would come back as "?", a line break would split the line).
bool IsHeldCharacter(QChar c);

// A name a test can be run under and resumed after a crash: a plain folder name made of
// held characters only, so the recovery file names the same folder again. The editor
// saves no other name and the test choice offers no other folder.
bool IsRunnableTestName(QStringView name);

// Whether the journal's readers could take a line holding `text` for a line of another
// kind. The readers cut a line into entries at every comma, drop the blanks around each,
// and know a line's kind by its fixed beginning (letter case included) or, for the
// separator, by its hyphens. So `text` forges a line when any of its comma-separated
// parts, blanks dropped, begins with one of those beginnings ("Пользователь", "Дата",
// "Время", "Набрано баллов", "Вы набрали балов", "успешность") or is made of hyphens
// only. A testee's name and a test name each stand alone on a line of a result record.
bool ReadsAsJournalLine(QStringView text);

// What the test choice and the editor say when a typed name would read as such a line.
extern const QString TesteeNameReadsAsJournalLine;
extern const QString TestNameReadsAsJournalLine;

}  // namespace teststore
