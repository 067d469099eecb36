#pragma once

#include <QString>

#include <optional>

namespace teststore {
struct AttachmentSources;
struct TestData;
}  // namespace teststore

namespace editor {

// What one kind of save tells the author: the editor window's "Сохранить" and the
// wizard's "Да" write the same way and differ only in these words.
struct SaveTexts {
    QString saved;        // everything written
    QString partlySaved;  // the data files written, some copies not
    QString windowStays;  // the data files not written: the window keeps the test
};
const SaveTexts& EditedTestTexts();
const SaveTexts& NewTestTexts();

// The folder a save writes into. The name becomes a folder of the program folder and a
// line of the journal and the recovery file, so it must be a runnable test name ("Вы
// ввели запрещённый знак!" otherwise) that reads as no other journal line; writing
// into the folder of another existing test (any name but `ownName`) is asked first.
// Nothing when the save is not to go on.
std::optional<QString> ChooseSaveFolder(const QString& programFolder, const QString& name, const QString& ownName);

// Writes the test folder (the background copied as bck.pzv unless it is empty, the
// attachments copied as `sources` says) and tells the outcome in one message. True when
// data.tzv and tst.tzv were written: only then may the window that holds the test close.
bool WriteAndReport(const QString& folder, const teststore::TestData& test, const QString& background,
                    const teststore::AttachmentSources& sources, const SaveTexts& texts);

}  // namespace editor
