/*
 * Carries a save from the typed test name to the message about its outcome. ChooseSaveFolder comes
 * first and yields the target folder or nothing; WriteAndReport then has teststore write the
 * folder and turns the resulting report into one message. The caller picks the wording by passing
 * one of the two SaveTexts, and decides from the returned bool whether its window may close.
 */
#include "editor/TestSaving.h"

#include <QFileInfo>
#include <QStringList>

#include "editor/ForbiddenCharacters.h"
#include "forms/Image.h"
#include "forms/MsgBox.h"
#include "forms/TextViewer.h"
#include "teststore/TestFileReader.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"
#include "teststore/TestName.h"

namespace editor {

// A save copies no more of an attachment than the run display would read of it.
static_assert(teststore::MaxPictureCopyBytes == forms::MaxPictureFileBytes);
// Both checks run at compile time, so changing a copy limit or its display limit alone stops the
// build; each pair has to move together.
static_assert(teststore::MaxTextCopyBytes == forms::MaxTextFileBytes);

namespace {

// One message for everything a save could not do.
QString SaveProblemsMessage(const teststore::SaveReport& report, const SaveTexts& texts)
{
    using teststore::SaveProblem;
    // The first line depends on whether the data files were written, then each problem adds its
    // own line in the order of the report. The switch has no default, so a new kind of problem
    // adds no text until it gets a case here.
    QStringList lines;
    lines << (report.DataFilesWritten() ? texts.partlySaved : QStringLiteral("Тест не сохранён:"));
    for (const SaveProblem& p : report.problems) {
        switch (p.kind) {
            case SaveProblem::CreateFolder:
                lines << QStringLiteral("не удалось создать папку ") + p.target;
                break;
            case SaveProblem::CopyAttachment:
                // Question rows count from 0 in the report and from 1 for the author: row 0 is
                // shown as "вопрос 1".
                lines << QStringLiteral("вопрос ") + QString::number(p.row + 1) +
                             QStringLiteral(": не удалось скопировать файл ") + p.source;
                break;
            case SaveProblem::CopyBackground:
                lines << QStringLiteral("не удалось скопировать картинку фона ") + p.source;
                break;
            case SaveProblem::WriteData:
            case SaveProblem::WriteGrading:
                lines << QStringLiteral("не удалось записать файл ") + p.target;
                break;
            case SaveProblem::QuestionTooLong:
                lines << QStringLiteral("вопрос ") + QString::number(p.row + 1) +
                             QStringLiteral(": текст длиннее %1 знаков").arg(teststore::MaxFieldChars);
                break;
            case SaveProblem::GradingLineTooLong:
                // Unlike the question rows, this number is shown as the report holds it, with
                // nothing added.
                lines << QStringLiteral("вывод %1: текст длиннее %2 знаков").arg(p.row).arg(teststore::MaxFieldChars);
                break;
            case SaveProblem::TestTooLarge:
                // The shift by 20 turns bytes into whole megabytes, rounding down: 10485760 bytes
                // would read as 10.
                lines << QStringLiteral("файл %1 вышел бы больше %2 МБ, такой тест не откроется")
                             .arg(p.target)
                             .arg(teststore::MaxTestFileBytes >> 20);
                break;
        }
    }
    if (!report.DataFilesWritten() && report.folderUnchanged)
        lines << QStringLiteral("Файлы теста в папке остались прежними.");
    // Tied to the same condition as the result of WriteAndReport, so the author reads that the
    // window stays exactly when the caller is told false.
    if (!report.DataFilesWritten())
        lines << texts.windowStays;
    return lines.join(u'\n');
}

}  // namespace

const SaveTexts& EditedTestTexts()
{
    // The texts are matched by position to saved, partlySaved and windowStays. The second ends in
    // a colon because the problem lines follow it.
    static const SaveTexts texts{QStringLiteral("Тест успешно изменён."),
                                 QStringLiteral("Тест изменён, но не все файлы удалось скопировать:"),
                                 QStringLiteral("Окно редактора остаётся открытым, введённое не потеряно.")};
    return texts;
}

const SaveTexts& NewTestTexts()
{
    static const SaveTexts texts{QStringLiteral("Тест создан и готов к работе."),
                                 QStringLiteral("Тест создан, но не все файлы удалось скопировать:"),
                                 QStringLiteral("Окно конструктора остаётся открытым, введённое не потеряно.")};
    return texts;
}

// An empty result needs no further message from the caller: the author has either just been told
// why or has declined the replacement. The name is checked before a path is built from it.
std::optional<QString> ChooseSaveFolder(const QString& programFolder, const QString& name, const QString& ownName)
{
    // Only a name the journal and the recovery file hold exactly: a run of a test under
    // any other name could not be resumed.
    if (!teststore::IsRunnableTestName(name)) {
        forms::MsgBox(ForbiddenCharacterMessage);
        return std::nullopt;
    }
    if (teststore::ReadsAsJournalLine(name)) {
        forms::MsgBox(teststore::TestNameReadsAsJournalLine);
        return std::nullopt;
    }
    const QString folder = teststore::TestFolderPath(programFolder, name);
    // A test saved under its own name is not asked about, nor is a name without a folder yet. Any
    // answer other than Yes stops the save.
    if (name != ownName && QFileInfo(folder).isDir() &&
        forms::MsgBox(QStringLiteral("Вы уверены, что хотите заменить тест ") + name + u'?', forms::YesNo) !=
            forms::Yes)
        return std::nullopt;
    return folder;
}

bool WriteAndReport(const QString& folder, const teststore::TestData& test, const QString& background,
                    const teststore::AttachmentSources& sources, const SaveTexts& texts)
{
    const teststore::SaveReport report = teststore::WriteTestFolder(folder, test, background, sources);
    forms::MsgBox(report.Ok() ? texts.saved : SaveProblemsMessage(report, texts));
    // Looser than Ok(): a save that only missed some copies lists them in the message and still
    // returns true.
    return report.DataFilesWritten();
}

}  // namespace editor
