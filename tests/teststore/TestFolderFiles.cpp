/*
 * Checks how a test is stored in its folder: the exact bytes of data.tzv and tst.tzv, the media
 * copies beside them, and the texts that grading lines are split into. Small helpers build coded
 * lines with the same encoder the library offers, so the checks here are about separators, padding
 * and error handling, not about the code for single characters. Parsing cases run on byte arrays
 * in memory, while save and read cases go through WriteTestFolder and ReadTestFolder in a
 * temporary directory of their own. The slots share no state, so they can run in any order or
 * alone.
 */
#include "teststore/CodedText.h"
#include "teststore/GradingLines.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

#include "tests/support/Files.h"
#include "tests/support/TestClasses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace teststore;

namespace {

using testsupport::ReadFile;

QByteArray Code(const QString& s)
{
    return EncodeText(s);
}

// One line of coded fields, each followed by "#", plus an optional tail.
QByteArray CodedLine(const QStringList& fields, const QByteArray& tail = {})
{
    // With no fields the loop adds nothing and the line is just the tail and the line end. That is
    // how the grading tests get lines without a "#". Nothing is put after the tail, so a tail that
    // should count as a field must bring its own "#".
    QByteArray out;
    for (const QString& f : fields)
        out += Code(f) + '#';
    return out + tail + "\r\n";
}

// Numbering starts at 1, so Fields(3) gives f1, f2, f3. The values all differ, which makes a
// shifted, swapped or lost field show up in a comparison.
QStringList Fields(int n, const QString& prefix = QStringLiteral("f"))
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << prefix + QString::number(i);
    return out;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // There is no explicit close: QFile closes and flushes when it goes out of scope, so the bytes
    // are on hand for the code under test once this returns. QVERIFY leaves only this helper when
    // the open fails, and the calling test goes on with the failure recorded.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Three questions with different types and keys, chosen so that a save and a read have awkward
// content to carry: Cyrillic, a line break and the file's own separators. Several tests compare
// against it or change a copy, so a change to its row count also changes which rows and file names
// they expect.
TestData SampleTest()
{
    TestData t;
    // Nine settings, a full list. A save fills a shorter list up to nine fields, so a short one
    // would not have the same shape on disk as in memory.
    t.List8 = {"3", "4", "1", "0", "120", "30", "0", "1", "tst"};
    QuestionRecord q = NewQuestionDefaults(1);
    // The line break inside the text must not end the line in data.tzv. It survives because the
    // text is coded before the real line end is added.
    q[FieldText] = QStringLiteral("Сколько будет 2+2?\r\nОтветьте цифрой.");
    q[FieldKey] = QStringLiteral("13");
    q[FieldType] = QStringLiteral("1");
    t.table.AppendRow(q);
    QuestionRecord typed = NewQuestionDefaults(2);
    typed[FieldType] = QStringLiteral("5");
    typed[FieldKey] = QStringLiteral("1~Москва~2~москва~1~");
    typed[FieldPoints] = QStringLiteral("2");
    t.table.AppendRow(typed);
    QuestionRecord weighted = NewQuestionDefaults(3);
    weighted[FieldType] = QStringLiteral("3");
    weighted[FieldKey] = QStringLiteral("1~2~3~0~0~-1~");
    weighted[FieldPoints] = QStringLiteral("3");
    // Holds "#" and "$", which have a meaning in the file format. They must come back as plain
    // text, which works only if fields are coded before they are joined.
    weighted[FieldV4] = QStringLiteral("#$,~=");
    t.table.AppendRow(weighted);
    t.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
    return t;
}

}  // namespace

class TestFolderFiles : public QObject {
    Q_OBJECT
private slots:
    // The argument is the question's number counted from 1, and it shows up only in the question
    // text. The variants, key, type, media and points checked here are fixed defaults.
    void newQuestionDefaults()
    {
        const QuestionRecord q = NewQuestionDefaults(7);
        QCOMPARE(q[FieldText], QStringLiteral("Вопрос 7"));
        QCOMPARE(q[FieldV1], QStringLiteral("Вариант 1"));
        QCOMPARE(q[FieldV6], QStringLiteral("Вариант 6"));
        QCOMPARE(q[FieldKey], QStringLiteral("1"));
        QCOMPARE(q[FieldType], QStringLiteral("2"));
        QCOMPARE(q[FieldMedia], QStringLiteral("0"));
        QCOMPARE(q[FieldPoints], QStringLiteral("1"));
    }

    void tableRowsStayAligned()
    {
        QuestionTable t;
        // Growing the table fills the new rows with defaults numbered by position, so row 2 holds
        // question 3. Valid rows are 0 to 2. Outside them Set returns false and Get gives an empty
        // string.
        t.Resize(3);
        QCOMPARE(t.Get(FieldText, 2), QStringLiteral("Вопрос 3"));
        QVERIFY(!t.Set(FieldText, 3, "beyond"));
        QCOMPARE(t.Get(FieldText, 3), QString());
        QCOMPARE(t.Get(FieldText, -1), QString());
        // The order goes from 1, 2, 3 to 2, 3, 1. Removing row 1 then takes out question 3, and
        // Resize(1) cuts off question 1, so question 2 is left. Questions keep their text when
        // they move; they are not renumbered.
        QVERIFY(t.MoveRowToEnd(0));
        QCOMPARE(t.lstQ(), QStringList({"Вопрос 2", "Вопрос 3", "Вопрос 1"}));
        QVERIFY(t.RemoveRow(1));
        QVERIFY(!t.RemoveRow(5));
        t.Resize(1);
        // Each field is kept as a list of its own, so a row operation that missed one list would
        // shift that field against the others. Comparing the sizes catches this.
        for (int f = 0; f < QuestionFieldCount; ++f)
            QCOMPARE(t.List(f).size(), 1);
        QCOMPARE(t.Row(0), NewQuestionDefaults(2));
    }

    // Every reading rule of data.tzv, on bytes.
    void dataFileRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("row0");

        // A settings line that is valid, put before the question lines so that a failing case can
        // only be due to the question line under test.
        const QStringList nine = Fields(9, "s");
        QTest::newRow("settings only") << CodedLine(nine) << int(ReadStatus::Ok) << nine << 0 << QStringList();
        QTest::newRow("ten settings") << CodedLine(Fields(10, "s")) << int(ReadStatus::Ok) << Fields(10, "s") << 0
                                      << QStringList();
        // Settings are not padded when read: three fields give a list of three, unlike question
        // lines, which are filled up to eleven.
        QTest::newRow("three settings") << CodedLine(Fields(3, "s")) << int(ReadStatus::Ok) << Fields(3, "s") << 0
                                        << QStringList();
        QTest::newRow("eleven fields") << CodedLine(nine) + CodedLine(Fields(11)) << int(ReadStatus::Ok) << nine << 1
                                       << Fields(11);
        QTest::newRow("twelfth dropped") << CodedLine(nine) + CodedLine(Fields(12)) << int(ReadStatus::Ok) << nine << 1
                                         << Fields(11);
        // Decoding stops after the twelfth field, so the broken text behind it does no harm. The
        // twelfth itself is decoded although its value is dropped, which is why the next case
        // fails.
        QTest::newRow("thirteenth not decoded") << CodedLine(nine) + CodedLine(Fields(12), "garbage#$$#x#")
                                                << int(ReadStatus::Ok) << nine << 1 << Fields(11);
        QTest::newRow("bad twelfth fails") << CodedLine(nine) + CodedLine(Fields(11), "1x$#")
                                           << int(ReadStatus::DataBadCode) << QStringList() << 0 << QStringList();
        // Nine fields plus two empty ones make the eleven that a row holds.
        QStringList nineOnly = Fields(9);
        nineOnly << QString() << QString();
        QTest::newRow("short line") << CodedLine(nine) + CodedLine(Fields(9)) << int(ReadStatus::Ok) << nine << 1
                                    << nineOnly;
        // An empty line is not skipped: it becomes a row with eleven empty fields, and the next
        // line is row 1. Skipping it would renumber the questions after it.
        QTest::newRow("empty line") << CodedLine(nine) + "\r\n" + CodedLine(Fields(11)) << int(ReadStatus::Ok) << nine
                                    << 2 << QStringList(11, QString());
        // Two fields and nine empty ones. Text after the last "#" is no field, so neither the
        // valid code nor the "zz" behind it is stored or reported.
        QStringList tailed = Fields(2);
        tailed << QStringList(9, QString());
        QTest::newRow("tail after last hash") << CodedLine(nine) + CodedLine(Fields(2), Code("lost") + "zz")
                                              << int(ReadStatus::Ok) << nine << 1 << tailed;
        // Cuts off the "\r\n"; the last line still counts as a row.
        QTest::newRow("last line without line end")
            << CodedLine(nine) + CodedLine(Fields(11)).chopped(2) << int(ReadStatus::Ok) << nine << 1 << Fields(11);
        QTest::newRow("empty file") << QByteArray() << int(ReadStatus::DataEmpty) << QStringList() << 0
                                    << QStringList();
        QTest::newRow("bad settings field")
            << QByteArray("1$$#\r\n") << int(ReadStatus::DataBadCode) << QStringList() << 0 << QStringList();
        // Digits with no "$" after them are not an error but an empty field. With the "$", as in
        // the next case, a letter among them fails the whole file.
        QTest::newRow("field without dollar is empty")
            << CodedLine(nine) + "12#\r\n"
            << int(ReadStatus::Ok) << nine << 1 << QStringList(11, QString());
        QTest::newRow("letter in question field")
            << CodedLine(nine) + "1a$#\r\n"
            << int(ReadStatus::DataBadCode) << QStringList() << 0 << QStringList();
    }
    // Qt Test runs this once for each row of dataFileRules_data, which it finds by the "_data"
    // ending of the name.
    void dataFileRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QStringList, settings);
        QFETCH(int, rows);
        QFETCH(QStringList, row0);

        // The marker shows whether the parser wrote to its output. On failure it must still be
        // there, even when the settings line was good and only a later line was bad.
        QStringList gotSettings = {"untouched"};
        QuestionTable table;
        QCOMPARE(int(ParseDataFile(bytes, gotSettings, table)), status);
        if (status != int(ReadStatus::Ok)) {
            QCOMPARE(gotSettings, QStringList({"untouched"}));
            QVERIFY(table.IsEmpty());
            return;
        }
        QCOMPARE(gotSettings, settings);
        QCOMPARE(table.RowCount(), rows);
        for (int f = 0; f < QuestionFieldCount; ++f)
            QCOMPARE(table.List(f).size(), rows);
        if (rows > 0) {
            const QuestionRecord first = table.Row(0);
            QCOMPARE(QStringList(first.values.begin(), first.values.end()), row0);
        }
    }

    // A grading line is one coded text with no "#" fields, so "91-=-100" comes back in one piece
    // and is not split here.
    void gradingFileKeepsLinesWhole()
    {
        QStringList lst;
        const QByteArray bytes =
            CodedLine({}, Code("1")) + CodedLine({}, Code("91-=-100")) + CodedLine({}, Code("0-=-15"));
        QCOMPARE(ParseGradingFile(bytes, lst), ReadStatus::Ok);
        QCOMPARE(lst, QStringList({"1", "91-=-100", "0-=-15"}));
        // The "x" comes after the last "$" and is dropped, while in the next line it stands before
        // the "$" and makes the code invalid.
        QCOMPARE(ParseGradingFile("1$x\r\n", lst), ReadStatus::Ok);  // tail ignored
        QCOMPARE(ParseGradingFile("x$\r\n", lst), ReadStatus::TstBadCode);
    }

    void folderReadFailures()
    {
        QTemporaryDir dir;
        // Each step adds one more file, so the read gets one stage further before it fails. The
        // data file written here has other settings than the sample, so the last comparison shows
        // that a good data.tzv is not handed out when tst.tzv fails.
        TestData untouched = SampleTest();
        TestData out = untouched;
        QCOMPARE(ReadTestFolder(dir.path() + "/none", out), ReadStatus::DataUnreadable);
        WriteFile(dir.path() + "/data.tzv", CodedLine(Fields(9)));
        QCOMPARE(ReadTestFolder(dir.path(), out), ReadStatus::TstUnreadable);
        WriteFile(dir.path() + "/tst.tzv", "5$$\r\n");
        QCOMPARE(ReadTestFolder(dir.path(), out), ReadStatus::TstBadCode);
        QCOMPARE(out, untouched);
    }

    void saveWritesExactBytes()
    {
        QTemporaryDir program;
        TestData t;
        t.List8 = {"1"};  // the other eight fields are written empty
        t.table.AppendRow(NewQuestionDefaults(1));
        t.lstTst = {"0", "0-=-50-=-Низкий"};
        const QString folder = program.path() + "/Тест";
        const SaveReport report = WriteTestFolder(folder, t, QString());
        QVERIFY(report.Ok());
        const QuestionRecord q = NewQuestionDefaults(1);
        // Code("1") with its "#" and eight empty fields with one "#" each make nine in a row. An
        // empty field is written as nothing at all before its "#".
        QCOMPARE(ReadFile(folder + "/data.tzv"),
                 Code("1") + "#########\r\n" + CodedLine(QStringList(q.values.begin(), q.values.end())));
        QCOMPARE(ReadFile(folder + "/tst.tzv"), Code("0") + "\r\n" + Code("0-=-50-=-Низкий") + "\r\n");
        QVERIFY(!QFile::exists(folder + "/bck.pzv"));
    }

    void saveThenReadRoundTrip()
    {
        QTemporaryDir program;
        const TestData t = SampleTest();
        const QString folder = program.path() + "/Физика";
        QVERIFY(WriteTestFolder(folder, t, QString()).Ok());
        TestData back;
        QCOMPARE(ReadTestFolder(folder, back), ReadStatus::Ok);
        QCOMPARE(back, t);
    }

    void mediaCopyNames_data()
    {
        // Rows count from 0 and file names from 1, so row 9 gives "10.pzv". The jpg, gif and bmp
        // cases share the ending pzv in any letter case; the others keep their last three letters
        // in lower case, which turns "jpeg" into "peg".
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("name");
        QTest::newRow("jpg") << 0 << "/home/a/cat.jpg"
                             << "1.pzv";
        QTest::newRow("JPG in capitals") << 1 << "/home/a/CAT.JPG"
                                         << "2.pzv";
        QTest::newRow("gif") << 1 << "/x/y.gif"
                             << "2.pzv";
        QTest::newRow("bmp mixed case") << 9 << "/x/y.Bmp"
                                        << "10.pzv";
        QTest::newRow("jpeg is not a picture") << 0 << "/x/photo.jpeg"
                                               << "1.peg";
        QTest::newRow("text") << 1 << "/x/notes.txt"
                              << "2.txt";
        QTest::newRow("mp3") << 1 << "/x/song.MP3"
                             << "2.mp3";
        QTest::newRow("wav") << 2 << "/x/a.wav"
                             << "3.wav";
        QTest::newRow("avi") << 1 << "/x/film.avi"
                             << "2.avi";
        QTest::newRow("mpg") << 4 << "/x/film.mpg"
                             << "5.mpg";
    }
    void mediaCopyNames()
    {
        QFETCH(int, row);
        QFETCH(QString, reference);
        QFETCH(QString, name);
        QCOMPARE(MediaCopyName(row, reference), name);
    }

    void saveCopiesMediaAndKeepsOtherFiles()
    {
        QTemporaryDir program;
        const QString src = program.path() + "/src";
        QDir().mkpath(src);
        WriteFile(src + "/pic.GIF", "GIF89a-picture");
        WriteFile(src + "/notes.txt", "text-v1");
        WriteFile(src + "/back.jpg", "background");

        TestData t = SampleTest();
        t.table.Set(FieldMedia, 0, src + "/pic.GIF");
        t.table.Set(FieldMedia, 1, src + "/notes.txt");
        // This source does not exist. The save must report it for row 2 and still copy the other
        // attachments and write both data files.
        t.table.Set(FieldMedia, 2, src + "/missing.wav");
        const QString folder = program.path() + "/Тест";
        QDir().mkpath(folder);
        WriteFile(folder + "/7.pzv", "old copy of a removed question");

        SaveReport report = WriteTestFolder(folder, t, src + "/back.jpg");
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].kind, SaveProblem::CopyAttachment);
        QCOMPARE(report.problems[0].row, 2);
        QVERIFY(report.DataFilesWritten());
        QCOMPARE(ReadFile(folder + "/1.pzv"), QByteArray("GIF89a-picture"));
        QCOMPARE(ReadFile(folder + "/2.txt"), QByteArray("text-v1"));
        QCOMPARE(ReadFile(folder + "/bck.pzv"), QByteArray("background"));
        QVERIFY(!QFile::exists(folder + "/3.wav"));

        // A second save copies again over the old copies, keeps bck.pzv when no
        // background is given, and deletes nothing.
        WriteFile(src + "/notes.txt", "text-v2");
        // "0" stands for no attachment, so nothing is copied for this row, and the 1.pzv from the
        // first save stays as it was.
        t.table.Set(FieldMedia, 0, "0");
        t.table.Set(FieldMedia, 2, "");
        report = WriteTestFolder(folder, t, QString());
        QVERIFY(report.Ok());
        QCOMPARE(ReadFile(folder + "/2.txt"), QByteArray("text-v2"));
        QCOMPARE(ReadFile(folder + "/1.pzv"), QByteArray("GIF89a-picture"));
        QCOMPARE(ReadFile(folder + "/bck.pzv"), QByteArray("background"));
        QVERIFY(QFile::exists(folder + "/7.pzv"));
        QStringList leftovers = QDir(folder).entryList(QDir::Files);
        // Sorting makes the comparison independent of the listing order. The missing 3.wav must
        // not turn up here either.
        leftovers.sort();
        QCOMPARE(leftovers, QStringList({"1.pzv", "2.txt", "7.pzv", "bck.pzv", "data.tzv", "tst.tzv"}));
    }

    void saveReportsEveryFailure()
    {
        QTemporaryDir program;
        // A file where the folder should be: nothing can be written.
        WriteFile(program.path() + "/blocked", "x");
        SaveReport report = WriteTestFolder(program.path() + "/blocked", SampleTest(), QString());
        // Without a folder the save stops at once: one problem is reported, not a further one for
        // each file.
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].kind, SaveProblem::CreateFolder);
        QVERIFY(!report.DataFilesWritten());

        // A data file that cannot be replaced, and a missing background.
        const QString folder = program.path() + "/t";
        // A directory with the data file's name cannot be replaced by a file, which forces the
        // write to fail without relying on permissions. The same call creates the test folder.
        QDir().mkpath(folder + "/data.tzv");
        report = WriteTestFolder(folder, SampleTest(), program.path() + "/nothing.bmp");
        QCOMPARE(report.problems.size(), 2);
        // Problems are listed in the order of the work: media copies come before the data files.
        QCOMPARE(report.problems[0].kind, SaveProblem::CopyBackground);
        QCOMPARE(report.problems[1].kind, SaveProblem::WriteData);
        QVERIFY(!report.DataFilesWritten());
        // Neither data file is replaced when one of them cannot be.
        QVERIFY(report.folderUnchanged);
        QVERIFY(!QFile::exists(folder + "/tst.tzv"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    void knowledgeSplit()
    {
        // The first line has no "=" and so adds no pair: six lines give five pairs, with index 0
        // belonging to the second line.
        const KnowledgeSplit s = SplitKnowledgeLines({"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"});
        QCOMPARE(s.from, QStringList({"91", "61", "31", "16", "0"}));
        QCOMPARE(s.to, QStringList({"100", "90", "60", "30", "15"}));
        QCOMPARE(KnowledgeLine("91", "100"), QStringLiteral("91-=-100"));
        // Every "=" gives a pair; damaged lines give short parts and never fail.
        const KnowledgeSplit odd = SplitKnowledgeLines({"1", "1-=-2-=-3", "=", "5-="});
        QCOMPARE(odd.from, QStringList({"1", "1-=-2", "", "5"}));
        QCOMPARE(odd.to, QStringList({"2-=-3", "3", "", ""}));
    }

    void conclusionSplit()
    {
        const ConclusionSplit s = SplitConclusionLines(
            {"0", "0-=-30-=-Спокойный", "31-=-70-=-Уравновешенный\r\nвторая строка", "100-=-100-=-Всё"});
        QCOMPARE(s.ranges, QStringList({"0-=-30", "31-=-70", "100-=-100"}));
        QCOMPARE(s.conclusions, QStringList({"Спокойный", "Уравновешенный\r\nвторая строка", "Всё"}));
        QCOMPARE(s.from, QStringList({"0", "31", "100"}));
        QCOMPARE(s.to, QStringList({"30", "70", "100"}));
        QCOMPARE(ConclusionLine("0", "30", "Спокойный"), QStringLiteral("0-=-30-=-Спокойный"));
    }

    void testListOrder()
    {
        QTemporaryDir program;
        for (const char* name : {"бета", "Альфа", "alpha", "Zeta", ".hidden"})
            QDir(program.path()).mkdir(QString::fromUtf8(name));
        WriteFile(program.path() + "/log.log", "");
        // Letter case does not count: by character code "Zeta" would come before "alpha". Latin
        // names precede Cyrillic ones, and the hidden folder and the plain file are left out.
        QCOMPARE(TestList(program.path()), QStringList({"alpha", "Zeta", "Альфа", "бета"}));
        QCOMPARE(TestFolderPath(program.path(), "Альфа"), program.path() + "/Альфа");
    }
};

// The .moc include below belongs to this: the Q_OBJECT class is declared in a .cpp file, so its
// generated code has to be compiled in here or the link fails.
ZORVIN_TEST(TestFolderFiles)

#include "TestFolderFiles.moc"
