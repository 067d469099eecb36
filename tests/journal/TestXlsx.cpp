// The real spreadsheet layer: the written .xlsx read back, the export folder, the program
// search and the failures after the program was found. No spreadsheet program is ever
// started here: small shell scripts stand in for it.

#include "base/CodeModule.h"
#include "journal/core/ExportJournal.h"
#include "journal/core/StartedProgram.h"
#include "journal/core/XlsxSpreadsheet.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

using namespace journal;
using namespace journal_tests;

namespace {

// Runs unzip -p, which prints the member to standard output. A missing member, a failed start or a
// run over 30 seconds gives empty bytes, which ReadSheet takes as a part without content; that
// matters for workbooks holding inline strings only.
QByteArray UnzipMember(const QString& zip, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// What ReadSheet gathers from the first sheet. Text is kept apart from the two signs that a cell
// was not stored as text: a formula, or a cell type other than the two string types.
struct SheetContents {
    QMap<QString, QString> text;  // cell name -> text
    QStringList nonStringCells;   // cells that are not strings, shared or inline
    int formulas = 0;
};

// A small reader of one sheet of strings, shared or inline (as a sheet written row by
// row holds them): enough to see what a written file holds.
SheetContents ReadSheet(const QString& zip)
{
    QStringList strings;
    QXmlStreamReader sst(UnzipMember(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!sst.atEnd()) {
        // Cells refer to shared strings by position, so each si opens a slot of its own even when
        // it stays empty. The t elements inside it are joined, since one string may be split into
        // several runs.
        if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == u"si")
            strings << QString();
        else if (sst.isStartElement() && sst.name() == u"t" && !strings.isEmpty())
            strings.last() += sst.readElementText();
    }
    SheetContents contents;
    QXmlStreamReader sheet(UnzipMember(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The cell's name and type come with the c element, its content with child elements read in
    // later turns, so these three carry over until the next c.
    QString cell;
    bool shared = false;
    bool inline_ = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            cell = sheet.attributes().value(QStringLiteral("r")).toString();
            // Type "s" means that v holds a number pointing into the shared strings; "inlineStr"
            // means that the text stands in the cell itself.
            shared = sheet.attributes().value(QStringLiteral("t")) == QStringLiteral("s");
            inline_ = sheet.attributes().value(QStringLiteral("t")) == QStringLiteral("inlineStr");
            if (!shared && !inline_)
                contents.nonStringCells << cell;
        } else if (sheet.name() == u"f") {
            ++contents.formulas;
        } else if (sheet.name() == u"v" && shared) {
            // An index outside the list gives an empty text here, so a broken reference shows up
            // as a wrong cell and not as a crash.
            contents.text[cell] = strings.value(sheet.readElementText().toInt());
        } else if (sheet.name() == u"t" && inline_) {
            contents.text[cell] += sheet.readElementText();
        }
    }
    return contents;
}

// An executable shell script standing in for the spreadsheet program.
QString WriteScript(const testsupport::ProgramFolder& folder, const QByteArray& body)
{
    // The name is fixed, so a folder holds one script at a time. An empty path means that the
    // script could not be written.
    const QString path = folder.File(QStringLiteral("office"));
    if (!folder.WriteFile(QStringLiteral("office"), "#!/bin/sh\n" + body + "\n"))
        return {};
    // setPermissions replaces the whole set, so reading has to be named again beside executing:
    // the shell must be able to read the script it runs.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Filled by a launcher lambda in place of a real start; the count reveals a second launch that the
// other two fields would hide.
struct Launch {
    QString program;
    QStringList arguments;
    int count = 0;
};

}  // namespace

// XlsxSpreadsheet is given the program's path, a launcher and a folder. Tests of the written file
// pass a lambda that starts nothing and merely answers whether the start worked; tests of the
// start itself pass StartWatched with a real path.
class TestXlsx : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, including the tests that never read a
        // workbook back.
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed (scripts/setup installs it)");
    }

    void writtenFileReadsBack()
    {
        testsupport::ProgramFolder temp;
        Launch launch;
        XlsxSpreadsheet sheet(
            QStringLiteral("/opt/office/soffice"),
            [&](const QString& program, const QStringList& arguments, const std::function<void()>&) {
                // The new count is worked out from the old one before the assignment replaces the
                // struct.
                launch = {program, arguments, launch.count + 1};
                return true;
            },
            temp.Path());
        // Texts that a spreadsheet would change if they were stored as anything but strings:
        // "=1+1" would become 2, and "007" would lose its zeros.
        const QStringList results = ResultBlock(Result("=1+1", "007", 15, 20, 75, 754)) +
                                    ResultBlock(Result("\"Физика\"", "Иванов", 1, 2, 50, 5));
        QVERIFY(ExportJournal(results, sheet));

        QCOMPARE(launch.count, 1);
        QCOMPARE(launch.program, QStringLiteral("/opt/office/soffice"));
        QCOMPARE(launch.arguments, QStringList{sheet.FilePath()});
        QVERIFY(QFile::exists(sheet.FilePath()));
        // Straight in the export folder.
        QCOMPARE(QFileInfo(sheet.FilePath()).path(), temp.Path());
        QVERIFY(QFileInfo(sheet.FilePath()).fileName().startsWith(QStringLiteral("Результаты")));

        const SheetContents contents = ReadSheet(sheet.FilePath());
        QCOMPARE(contents.formulas, 0);
        QCOMPARE(contents.nonStringCells, QStringList());
        QCOMPARE(contents.text.value("A1"), QStringLiteral("Название теста:"));
        QCOMPARE(contents.text.value("G1"), QStringLiteral("Дата и время тестирования:"));
        QCOMPARE(contents.text.value("A2"), QStringLiteral("=1+1"));
        QCOMPARE(contents.text.value("B2"), QStringLiteral("007"));
        QCOMPARE(contents.text.value("C2"), QStringLiteral(" 15 из 20"));
        QCOMPARE(contents.text.value("F2"), QStringLiteral(" 12:34"));
        QCOMPARE(contents.text.value("A3"), QStringLiteral("\"Физика\""));
        // Seven columns in the header row and two record rows make 21 cells, so nothing else was
        // written.
        QCOMPARE(contents.text.size(), 21);
    }

    // Each export leaves only its own workbook in the folder, under a name of its own
    // (a program still showing the last one would show that again for the same name);
    // what else lies there stays.
    void nextExportRemovesTheEarlierOnes()
    {
        testsupport::ProgramFolder temp;
        QVERIFY(temp.WriteFile(QStringLiteral("заметки.txt"), "x"));
        // A folder whose name starts and ends like an export. The listing below takes files only,
        // so its survival is checked separately at the end.
        QVERIFY(!temp.MakeFolder(QStringLiteral("Результаты папка.xlsx")).isEmpty());
        const auto started = [](const QString&, const QStringList&, const std::function<void()>&) { return true; };
        QStringList written;
        // Three exports can easily fall within one second, so a name made of the time alone would
        // repeat. All earlier names are remembered here because their files are already gone from
        // the folder.
        for (int i = 0; i < 3; ++i) {
            XlsxSpreadsheet sheet(QStringLiteral("soffice"), started, temp.Path());
            QVERIFY(ExportJournal({}, sheet));
            QVERIFY(!written.contains(sheet.FilePath()));
            written << sheet.FilePath();
            const QStringList files = QDir(temp.Path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
            QCOMPARE(files, QStringList{QFileInfo(sheet.FilePath()).fileName()});
        }
        QVERIFY(QFile::exists(temp.File(QStringLiteral("заметки.txt"))));
        QVERIFY(QFileInfo(temp.File(QStringLiteral("Результаты папка.xlsx"))).isDir());
    }

    // Only the program's own earlier exports go: names of its pattern exactly, a link of
    // such a name removed itself, never its target. The author's files of like names stay.
    void onlyOwnExportsAreRemoved()
    {
        testsupport::ProgramFolder temp;
        testsupport::ProgramFolder outside;
        QVERIFY(outside.WriteFile(QStringLiteral("target.xlsx"), "kept"));
        // The pattern is a date and a time with two-digit parts, then optionally a blank and a
        // counter in brackets. The counter may be long, as the nine digits show.
        const QStringList own{QStringLiteral("Результаты 2026-03-07 09-05-41.xlsx"),
                              QStringLiteral("Результаты 2026-03-07 09-05-41 (2).xlsx"),
                              QStringLiteral("Результаты 1999-12-31 23-59-59 (123456789).xlsx")};
        for (const QString& name : own)
            QVERIFY(temp.WriteFile(name, "old"));
        const QString ownLink = QStringLiteral("Результаты 2026-03-07 09-05-42.xlsx");
        QVERIFY(QFile::link(outside.File(QStringLiteral("target.xlsx")), temp.File(ownLink)));
        // Each name misses the pattern in a single respect: no time, a word, 0 or a leading zero
        // as counter, a one-digit hour, a doubled ending, or another letter case at the start or
        // the end.
        const QStringList authors{QStringLiteral("Результаты четверть.xlsx"),
                                  QStringLiteral("Результаты.xlsx"),
                                  QStringLiteral("Результаты 2026-03-07 09-05-41 (копия).xlsx"),
                                  QStringLiteral("Результаты 2026-03-07 09-05-41 (0).xlsx"),
                                  QStringLiteral("Результаты 2026-03-07 09-05-41 (02).xlsx"),
                                  QStringLiteral("Результаты 2026-03-07 9-05-41.xlsx"),
                                  QStringLiteral("Результаты 2026-03-07 09-05-41.xlsx.xlsx"),
                                  QStringLiteral("результаты 2026-03-07 09-05-41.xlsx"),
                                  QStringLiteral("Результаты 2026-03-07 09-05-41.XLSX")};
        for (const QString& name : authors)
            QVERIFY(temp.WriteFile(name, "mine"));

        XlsxSpreadsheet sheet(
            QStringLiteral("soffice"),
            [](const QString&, const QStringList&, const std::function<void()>&) { return true; }, temp.Path());
        QVERIFY(ExportJournal({}, sheet));
        // QDir::System also lists links whose target is gone, so a link left behind could not
        // escape the comparison.
        QStringList left = QDir(temp.Path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        // removeOne returns false when the name is not in the list, so this line also proves that
        // the new workbook lies in the folder.
        QVERIFY(left.removeOne(QFileInfo(sheet.FilePath()).fileName()));
        QStringList expected = authors;
        expected.sort();
        left.sort();
        QCOMPARE(left, expected);
        // Asking whether the file exists would follow the link and answer for its target;
        // isSymLink looks at the link itself.
        QVERIFY(!QFileInfo(temp.File(ownLink)).isSymLink());
        QFile target(outside.File(QStringLiteral("target.xlsx")));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("kept"));
    }

    // The export folder a link (to the author's documents, say): no folder to write
    // into. The export fails saying so, and the folder linked to keeps every file, the
    // program's own earlier exports among them.
    void exportFolderThatIsALink()
    {
        testsupport::ProgramFolder cache;
        const QString documents = cache.MakeFolder(QStringLiteral("Documents"));
        // The second name fits the pattern of earlier exports, so it would be removed if the
        // clean-up followed the link.
        const QStringList files{QStringLiteral("Результаты четверть.xlsx"),
                                QStringLiteral("Результаты 2026-03-07 09-05-41.xlsx")};
        for (const QString& name : files)
            QVERIFY(cache.WriteFile(QStringLiteral("Documents/") + name, "mine"));
        const QString exports = cache.File(QStringLiteral("exports"));
        QVERIFY(QFile::link(documents, exports));
        int launched = 0;
        XlsxSpreadsheet sheet(
            QStringLiteral("soffice"),
            [&](const QString&, const QStringList&, const std::function<void()>&) { return ++launched > 0; }, exports);
        QVERIFY(!ExportJournal(ResultBlock(Result("Физика", "Иванов", 15, 20, 75, 754)), sheet));
        // The message names the path that was given, not the folder it leads to.
        QCOMPARE(sheet.ErrorText(), QStringLiteral("Не удалось создать папку для таблицы в %1.").arg(exports));
        QCOMPARE(launched, 0);
        QStringList left = QDir(documents).entryList(QDir::Files | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected = files;
        expected.sort();
        QCOMPARE(left, expected);
        QVERIFY(QFileInfo(exports).isSymLink());
    }

    // The cells go to the file a row at a time: one of a row already handed over is
    // refused, and a workbook never shown leaves no file behind.
    void rowsComeInOrder()
    {
        testsupport::ProgramFolder temp;
        {
            XlsxSpreadsheet sheet(
                QStringLiteral("soffice"),
                [](const QString&, const QStringList&, const std::function<void()>&) { return true; }, temp.Path());
            QVERIFY(sheet.AddWorkbook());
            // Within the row being filled the columns may come in any order, so B3 before A3 is
            // fine. A5 then closes row 3 and passes over row 4, which can no longer be filled: G4
            // is refused.
            QVERIFY(sheet.SetCell(QStringLiteral("B3"), QStringLiteral("b")));
            QVERIFY(sheet.SetCell(QStringLiteral("A3"), QStringLiteral("a")));
            QVERIFY(sheet.SetCell(QStringLiteral("A5"), QStringLiteral("c")));
            QVERIFY(!sheet.SetCell(QStringLiteral("G4"), QStringLiteral("late")));
            QCOMPARE(sheet.ErrorText(), QStringLiteral("Ячейка G4 не может быть заполнена."));
        }
        // Every kind of entry is listed, not just names ending in .xlsx, so a leftover under a
        // working name would be noticed too.
        QCOMPARE(QDir(temp.Path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList());

        XlsxSpreadsheet sheet(
            QStringLiteral("soffice"),
            [](const QString&, const QStringList&, const std::function<void()>&) { return true; }, temp.Path());
        QVERIFY(sheet.AddWorkbook());
        // Each cell holds its own name in small letters, so a text that landed in the wrong cell
        // shows at once when the file is read back.
        for (const char* cell : {"B3", "A3", "A5"})
            QVERIFY(sheet.SetCell(QString::fromLatin1(cell), QString::fromLatin1(cell).toLower()));
        QVERIFY(sheet.MakeVisible());
        const SheetContents contents = ReadSheet(sheet.FilePath());
        QCOMPARE(contents.text, (QMap<QString, QString>{{"A3", "a3"}, {"B3", "b3"}, {"A5", "a5"}}));
        QCOMPARE(QDir(temp.Path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(sheet.FilePath()).fileName()});
    }

    // Without a folder given: "exports" in the user's cache folder, made when missing.
    void defaultExportFolderIsInTheUsersCache()
    {
        testsupport::ProgramFolder home;
        // A null value means that the variable was not set, which differs from set but empty; the
        // restore below needs the difference.
        const QByteArray before = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.Path()));
        const QString folder = DefaultExportFolder();
        XlsxSpreadsheet sheet(QStringLiteral("soffice"),
                              [](const QString&, const QStringList&, const std::function<void()>&) { return true; });
        const bool exported = ExportJournal({}, sheet);
        // The environment belongs to the whole process and a failing check returns from the
        // function at once, so it is restored before the first QVERIFY. The export's result is
        // kept in a variable until then.
        if (before.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", before);
        QVERIFY(folder.startsWith(home.Path() + u'/'));
        QVERIFY(folder.endsWith(QStringLiteral("/exports")));
        QVERIFY(exported);
        QCOMPARE(QFileInfo(sheet.FilePath()).path(), folder);
    }

    void failuresAfterTheProgramWasFound()
    {
        testsupport::ProgramFolder temp;
        XlsxSpreadsheet noStart(
            QStringLiteral("/opt/office/soffice"),
            [](const QString&, const QStringList&, const std::function<void()>&) { return false; }, temp.Path());
        // A launcher that answers false makes the whole export fail, although the workbook had
        // been written by then.
        QVERIFY(!ExportJournal({}, noStart));
        QVERIFY(noStart.ErrorText().contains(QStringLiteral("/opt/office/soffice")));
        // Nothing is left behind for a program that never came up.
        QCOMPARE(QDir(temp.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

        // The export folder is a file: no folder, no file, a clear reason.
        QVERIFY(temp.WriteFile(QStringLiteral("plain"), "x"));
        // The launcher counts and answers true in one expression, so a count of 0 later proves
        // that it was never called.
        int launched = 0;
        XlsxSpreadsheet noFolder(
            QStringLiteral("soffice"),
            [&](const QString&, const QStringList&, const std::function<void()>&) { return ++launched > 0; },
            temp.File(QStringLiteral("plain/exports")));
        QVERIFY(!ExportJournal({}, noFolder));
        QCOMPARE(launched, 0);
        QVERIFY(noFolder.ErrorText().contains(temp.File(QStringLiteral("plain/exports"))));

        QString error;
        // Calls the writer directly, without the sheet around it: the reason comes back through
        // the last argument and names the file.
        QVERIFY(!WriteXlsx(temp.File(QStringLiteral("plain/sub/x.xlsx")), {{0, 0, QStringLiteral("a")}}, &error));
        QVERIFY(error.contains(QStringLiteral("x.xlsx")));
    }

    // The writer is a module loaded on the first export; without it the export fails
    // with its reason, writes nothing and starts nothing.
    void exportWithoutTheWriterModule()
    {
        testsupport::ProgramFolder temp;
        const testsupport::ProgramFolder noModules;
        // An empty folder becomes the sole place to look for modules. The setting outlives this
        // test, so the guard resets it even when a check fails and returns early; later exports
        // would otherwise find no writer.
        base::SetModuleFoldersForTests({noModules.Path()});
        const auto restore = qScopeGuard([] { base::SetModuleFoldersForTests({}); });
        int launched = 0;
        XlsxSpreadsheet sheet(
            QStringLiteral("soffice"),
            [&](const QString&, const QStringList&, const std::function<void()>&) { return ++launched > 0; },
            temp.Path());
        QVERIFY(!ExportJournal({}, sheet));
        QCOMPARE(launched, 0);
        QVERIFY(sheet.ErrorText().startsWith(QStringLiteral("Не удалось записать файл таблицы ")));
        QVERIFY(sheet.ErrorText().contains(QStringLiteral("модуль записи таблиц")));
        QCOMPARE(QDir(temp.Path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files), QStringList());
    }

    // A program that ends with a failure right after its start could not show the
    // workbook: the author is told where the file is. One that ends well, or only after
    // a while, says nothing.
    void programEndingAtOnce_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("failed");
        QTest::newRow("exit code 1") << QByteArray("exit 1") << true;
        QTest::newRow("exit code 77") << QByteArray("exit 77") << true;
        // $$ is the shell's own process number, so the script ends by a signal and not with an
        // exit code; this has to count as a failure too.
        QTest::newRow("killed") << QByteArray("kill -KILL $$") << true;
        QTest::newRow("handed over, exit 0") << QByteArray("exit 0") << false;
    }
    void programEndingAtOnce()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, failed);
        testsupport::ProgramFolder temp;
        const QString program = WriteScript(temp, script);
        StartedProgram* started = StartedProgram::Start(program, {QStringLiteral("x.xlsx")});
        QVERIFY(started);
        // Both spies have to be connected before wait runs the event loop, or the end of so short
        // a script could be missed.
        QSignalSpy failure(started, &StartedProgram::failedAtOnce);
        QSignalSpy ended(started, &StartedProgram::ended);
        QVERIFY(ended.wait(30000));
        // The count is read once ended has arrived, so a failure has to be signalled no later than
        // the end.
        QCOMPARE(failure.count(), failed ? 1 : 0);
        // Carries out pending deleteLater calls now, while the temporary folder still exists,
        // instead of leaving them to a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void programEndingAfterTheGraceTimeIsNoFailure()
    {
        testsupport::ProgramFolder temp;
        // Opening a named pipe for reading blocks until someone opens it for writing. The script
        // therefore stays alive exactly as long as the test wants, without any sleeping.
        const QString fifo = temp.File(QStringLiteral("go"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // It waits until the test lets it go, then fails.
        const QString program = WriteScript(temp, "read line < \"$1\"; exit 1");
        StartedProgram* started = StartedProgram::Start(program, {fifo});
        QVERIFY(started);
        QSignalSpy failure(started, &StartedProgram::failedAtOnce);
        QSignalSpy ended(started, &StartedProgram::ended);
        // Ends the grace time by hand instead of waiting for it. This must come before the pipe is
        // opened, or the script could fail while its end still counts as one right after the
        // start.
        started->EndGrace();
        QFile go(fifo);
        // Opening for writing waits in turn for the reader, so from here on the script is known to
        // have reached its read.
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.write("go\n");
        go.close();
        QVERIFY(ended.wait(30000));
        QCOMPARE(failure.count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void missingProgramIsNotStarted()
    {
        testsupport::ProgramFolder temp;
        // A program that cannot be started gives a null pointer and no object to watch. Through
        // StartWatched the same case makes the export fail, with a message naming the program.
        QVERIFY(!StartedProgram::Start(temp.File(QStringLiteral("none")), {}));
        XlsxSpreadsheet sheet(temp.File(QStringLiteral("none")), StartWatched, temp.Path());
        QVERIFY(!ExportJournal({}, sheet));
        QCOMPARE(sheet.ErrorText(), QStringLiteral("Не удалось запустить программу электронных таблиц %1.")
                                        .arg(temp.File(QStringLiteral("none"))));
    }

    // The whole road with the real launcher: the message names the program and the file,
    // and the file is there for the author to open.
    void exportWithProgramFailingAtOnceTellsWhereTheFileIs()
    {
        testsupport::ProgramFolder temp;
        const QString program = WriteScript(temp, "exit 1");
        const QString folder = temp.File(QStringLiteral("exports"));
        XlsxSpreadsheet sheet(program, StartWatched, folder);
        QStringList reports;
        // Set before the export, so that the report is in place when the program ends.
        sheet.SetLateFailureReport([&](const QString& why) { reports << why; });
        // The export succeeds because the start itself worked. The script's exit code arrives
        // later through the event loop, which the next line keeps running for up to 30 seconds.
        QVERIFY(ExportJournal(ResultBlock(Result("Физика", "Иванов", 15, 20, 75, 754)), sheet));
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 30000);
        // Both values go into one arg call, which fills the places in a single pass; a percent
        // sign in the first path cannot be mistaken for a place of the second.
        QCOMPARE(reports[0], QStringLiteral("Программа электронных таблиц %1 завершилась с ошибкой и не показала "
                                            "результаты. Они записаны в файл %2")
                                 .arg(program, sheet.FilePath()));
        QCOMPARE(QFileInfo(sheet.FilePath()).path(), folder);
        QCOMPARE(ReadSheet(sheet.FilePath()).text.value("B2"), QStringLiteral("Иванов"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void programSearchOrder_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("found");
        // The order in this list is not the order of preference: gnumeric is named first, yet
        // soffice is found. The row without any match shows that ssconvert alone does not count as
        // a spreadsheet program.
        QTest::newRow("LibreOffice first") << QStringList{"gnumeric", "localc", "soffice"} << "soffice";
        QTest::newRow("its other names") << QStringList{"gnumeric", "localc", "libreoffice"} << "libreoffice";
        QTest::newRow("its Calc starter") << QStringList{"gnumeric", "localc"} << "localc";
        QTest::newRow("Gnumeric last") << QStringList{"gnumeric", "ssconvert"} << "gnumeric";
        QTest::newRow("none") << QStringList{"ssconvert"} << "";
    }
    void programSearchOrder()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        testsupport::ProgramFolder bin;
        for (const QString& name : present) {
            QVERIFY(bin.WriteFile(name, "#!/bin/sh\nexit 1\n"));
            // The search is for something that can be run, so the files need the execute right;
            // they are never started here.
            QFile(bin.File(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // No match is an empty string. It is written out separately because bin.File of an empty
        // name would not be the empty path expected here.
        QCOMPARE(FindSpreadsheetProgram({bin.Path()}), found.isEmpty() ? QString() : bin.File(found));
    }

    void cellNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Rows and columns count from 0, so G12 is row 11, column 6. After Z the letters go on
        // with two digits: AA is 1 * 26 + 1 - 1 = 26.
        QTest::newRow("A1") << "A1" << 0 << 0;
        QTest::newRow("G12") << "G12" << 11 << 6;
        QTest::newRow("AA3") << "AA3" << 2 << 26;
        QTest::newRow("last row") << "A1048576" << 1048575 << 0;
        // Refused are a missing letter or number, the wrong order, a row 0 or a leading zero,
        // small letters, a row one past the last, and a blank at the end. The -1 marks them as
        // refused.
        for (const char* bad : {"", "A", "1", "1A", "A0", "A01", "a1", "A1048577", "A1 "})
            QTest::newRow(bad[0] ? bad : "empty") << QString::fromLatin1(bad) << -1 << -1;
    }
    void cellNames()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, column);
        int r = -1;
        int c = -1;
        // Row and column are compared only for accepted names, so the test fixes nothing about
        // what a refused name leaves in them.
        QCOMPARE(ParseCellName(name, r, c), row >= 0);
        if (row >= 0) {
            QCOMPARE(r, row);
            QCOMPARE(c, column);
        }
    }
};

ZORVIN_TEST(TestXlsx)

#include "TestXlsx.moc"
