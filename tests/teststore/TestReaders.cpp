// The readers of outside files: only regular files, bounded, never blocking, and the
// block-wise reading of the test files giving what reading them whole gives.

#include "base/RegularFileReader.h"
#include "teststore/CodedText.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"
#include "teststore/TestFileReader.h"
#include "teststore/TestFolder.h"

#include "tests/support/Files.h"
#include "tests/support/GiantQuestion.h"
#include "tests/support/TestClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

using namespace teststore;

namespace {

using testsupport::MakeFifo;
using testsupport::WriteFile;

QByteArray Code(const QString& s)
{
    return EncodeText(s);
}

QByteArray CodedLine(const QStringList& fields, const QByteArray& tail = {}, const QByteArray& end = "\r\n")
{
    QByteArray out;
    for (const QString& f : fields)
        out += Code(f) + '#';
    return out + tail + end;
}

// The reading rules of data.tzv stated plainly, line by line and field by field, over the
// whole file at once: what the block reader must give for any cut of the same bytes.
struct Parsed {
    int status = 0;
    QStringList settings;
    QList<QStringList> rows;
    bool operator==(const Parsed&) const = default;
};

QList<QByteArray> PlainLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype p = 0;
    while (p < bytes.size()) {
        qsizetype stop = p;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        lines.append(bytes.mid(p, stop - p));
        if (stop + 1 < bytes.size() && bytes[stop] == '\r' && bytes[stop + 1] == '\n')
            ++stop;
        p = stop + 1;
    }
    return lines;
}

Parsed PlainDataRules(const QByteArray& bytes)
{
    Parsed out;
    if (bytes.isEmpty()) {
        out.status = int(ReadStatus::DataEmpty);
        return out;
    }
    const QList<QByteArray> lines = PlainLines(bytes);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QList<QByteArray> parts = lines[n].split('#');
        parts.removeLast();  // what follows the last "#" is no field
        QStringList row(QuestionFieldCount);
        for (qsizetype k = 0; k < parts.size() && (n == 0 || k < 12); ++k) {
            const std::optional<QString> value = DecodeText(QByteArrayView(parts[k]));
            if (!value)
                return {int(ReadStatus::DataBadCode), {}, {}};
            if (n == 0)
                out.settings.append(*value);
            else if (k < QuestionFieldCount)
                row[k] = *value;
        }
        if (n > 0)
            out.rows.append(row);
    }
    if (out.rows.size() > MaxRows)
        return {int(ReadStatus::DataTooLarge), {}, {}};
    return out;
}

Parsed FromTable(ReadStatus status, const QStringList& settings, const QuestionTable& table)
{
    Parsed out;
    out.status = int(status);
    if (status != ReadStatus::Ok)
        return out;
    out.settings = settings;
    for (int r = 0; r < table.RowCount(); ++r) {
        const QuestionRecord row = table.Row(r);
        out.rows.append(QStringList(row.values.begin(), row.values.end()));
    }
    return out;
}

// Feeds the bytes in the given parts.
Parsed ParseInParts(const QByteArray& bytes, const QList<qsizetype>& cuts)
{
    DataFileParser parser;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        parser.Feed(QByteArrayView(bytes).sliced(from, cut - from));
        from = cut;
    }
    parser.Feed(QByteArrayView(bytes).sliced(from));
    QStringList settings;
    QuestionTable table;
    const ReadStatus status = parser.Finish(settings, table);
    return FromTable(status, settings, table);
}

QStringList GradingInParts(const QByteArray& bytes, qsizetype cut, ReadStatus& status)
{
    GradingFileParser parser;
    parser.Feed(QByteArrayView(bytes).first(cut));
    parser.Feed(QByteArrayView(bytes).sliced(cut));
    QStringList lines;
    status = parser.Finish(lines);
    return lines;
}

// Samples of data.tzv with every kind of place a block can end at: inside a token, at
// "$", at "#", at CR LF, a lone CR or LF, a tail after the last "#", a bad token in a
// field that counts and in a tail that does not.
QList<QByteArray> DataSamples()
{
    const QStringList nine = {"3", "4", "1", "0", "120", "30", "0", "1", "tst"};
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QStringLiteral("Поле %1, #$~=").arg(i);
    QStringList twelve = eleven;
    twelve << QStringLiteral("двенадцатое");
    return {
        CodedLine(nine) + CodedLine(eleven) + CodedLine(twelve, "1x$#$$#", "\r\n"),
        CodedLine(nine, {}, "\n") + CodedLine(eleven, Code("хвост") + "12", "\r") + "\r\n" + CodedLine(eleven, {}, ""),
        CodedLine(nine) + CodedLine({"a", "b"}, "12$x9") + CodedLine(eleven, {}, "\r\r\n"),
        CodedLine(nine) + QByteArray("12$1x$#\r\n"),              // a letter inside a token that counts
        CodedLine(nine) + CodedLine(twelve.mid(0, 11), "12$$#"),  // bad twelfth field
        CodedLine(nine) + CodedLine(eleven, "$$x$", ""),          // bad bytes after the last "#" are no field
        QByteArray("12$99999$#\r\n"),                             // a token beyond every code
        QByteArray("\r\n\r\n"),
        QByteArray("\r"),
        QByteArray("#"),
    };
}

// The journal's entries stated plainly: the lines, each split at every comma, the
// blanks and tabs around each part dropped.
QStringList PlainEntries(const QByteArray& bytes)
{
    QStringList entries;
    for (const QByteArray& line : PlainLines(bytes)) {
        for (const QByteArray& part : line.split(',')) {
            qsizetype b = 0, e = part.size();
            while (b < e && (part[b] == ' ' || part[b] == '\t'))
                ++b;
            while (e > b && (part[e - 1] == ' ' || part[e - 1] == '\t'))
                --e;
            entries.append(FromCp1251(part.mid(b, e - b)));
        }
    }
    return entries;
}

QList<QByteArray> JournalSamples()
{
    const QByteArray record = ToCp1251(QStringLiteral("Физика\r\n Иванов \r\nНабрано баллов 3 из 4, успешность 75%.\r\n"
                                                      "Дата 03-07-2026. Время 09:05:41.\r\n")) +
                              QByteArray(42, '-') + "\r\n";
    return {
        record + record,    QByteArray("a,b\r\n,\r\n\r\n\tc\t,\n\rd,"), QByteArray("x\r\r\ny\n\nz"), QByteArray(",,\r"),
        QByteArray("\r\n"),
    };
}

void ApplyUpdate(QStringList& entries, const JournalReader::Update& update)
{
    entries.resize(update.keep);
    entries += update.tail.ToStringList();
}

bool AppendFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::Append) && f.write(bytes) == bytes.size();
}

bool MakeSparse(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

// Parses the bytes whole and in blocks of the given size: the status, which must be
// the same either way, or -1 when it is not.
int DataStatusWholeAndInBlocks(const QByteArray& bytes, qsizetype blockSize)
{
    QStringList settings;
    QuestionTable table;
    const ReadStatus whole = ParseDataFile(bytes, settings, table);
    DataFileParser parser;
    for (qsizetype at = 0; at < bytes.size(); at += blockSize)
        parser.Feed(QByteArrayView(bytes).sliced(at, std::min(blockSize, bytes.size() - at)));
    QStringList blockSettings;
    QuestionTable blockTable;
    const ReadStatus blocks = parser.Finish(blockSettings, blockTable);
    if (blocks != whole || blockSettings != settings || blockTable != table)
        return -1;
    return int(whole);
}

// Two whole tests of different kinds, and a save of one of them into a folder.
TestData KnowledgeTest()
{
    TestData t;
    t.List8 = {"1", "3", "1", "0", "0", "0", "0", "1", ""};
    t.table.AppendRow(NewQuestionDefaults(1));
    t.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
    return t;
}

TestData PsychologicalTest()
{
    TestData t;
    t.List8 = {"2", "4", "1", "0", "0", "0", "0", "0", ""};
    for (int n = 1; n <= 2; ++n) {
        QuestionRecord q = NewQuestionDefaults(n);
        q[FieldType] = QStringLiteral("4");
        q[FieldKey] = QStringLiteral("1~2~3~0~0~0~");
        t.table.AppendRow(q);
    }
    t.lstTst = {"0", "0-=-50-=-Спокойный", "51-=-100-=-Тревожный"};
    return t;
}

bool Save(const QString& folder, const TestData& test)
{
    return WriteTestFolder(folder, test, QString()).Ok();
}

}  // namespace

class TestReaders : public QObject {
    Q_OBJECT
private slots:
    void dataFileSplitAnywhere()
    {
        const QList<QByteArray> samples = DataSamples();
        for (qsizetype s = 0; s < samples.size(); ++s) {
            const QByteArray& bytes = samples[s];
            const Parsed whole = PlainDataRules(bytes);
            QCOMPARE(ParseInParts(bytes, {}), whole);
            // Two parts, cut at every place.
            for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
                if (ParseInParts(bytes, {cut}) != whole)
                    QFAIL(qPrintable(QStringLiteral("sample %1 cut at %2").arg(s).arg(cut)));
            }
            // Blocks of a few bytes each.
            for (qsizetype size = 1; size <= 7; ++size) {
                QList<qsizetype> cuts;
                for (qsizetype c = size; c < bytes.size(); c += size)
                    cuts.append(c);
                QCOMPARE(ParseInParts(bytes, cuts), whole);
            }
        }
    }

    // Random damage of a valid file, read whole and in blocks, against the rules: short
    // fields in blocks of a few bytes, and fields of hundreds of bytes (which the reader
    // takes many bytes at a time) in blocks of up to a few hundred.
    void dataFileDamaged_data()
    {
        QTest::addColumn<QByteArray>("valid");
        QTest::addColumn<int>("longestCut");
        QTest::newRow("short fields") << DataSamples().first() << 5;
        QString text;
        while (text.size() < 300)
            text += QStringLiteral("Вопрос о физике, question 12; ");
        const QStringList nine = {"2", "4", "1", "0", "120", "30", "0", "1", "tst"};
        QStringList row = {text, text.left(70), "Вариант 2", text.left(150), "4", "5", "6", "1", "2", "0", "1"};
        QTest::newRow("long fields") << CodedLine(nine) + CodedLine(row) + CodedLine(row, {}, "\n") << 300;
    }

    void dataFileDamaged()
    {
        QFETCH(QByteArray, valid);
        QFETCH(int, longestCut);
        QRandomGenerator random(12);
        const char alphabet[] = "0123456789$#\r\nx ";
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes = valid;
            const int changes = 1 + int(random.bounded(4));
            for (int c = 0; c < changes; ++c)
                bytes[random.bounded(int(bytes.size()))] = alphabet[random.bounded(int(sizeof alphabet - 1))];
            const Parsed expected = PlainDataRules(bytes);
            QList<qsizetype> cuts;
            for (qsizetype at = 1 + random.bounded(longestCut); at < bytes.size(); at += 1 + random.bounded(longestCut))
                cuts.append(at);
            if (ParseInParts(bytes, cuts) != expected || ParseInParts(bytes, {}) != expected)
                QFAIL(bytes.constData());
        }
    }

    void gradingFileSplitAnywhere()
    {
        const QByteArray bytes = CodedLine({}, Code("0")) + CodedLine({}, Code("0-=-50-=-Вывод, #$"), "\n") +
                                 CodedLine({}, Code("51-=-100-=-Другой") + "9", "\r") + "12#x\r\n" + Code("последняя");
        const QStringList expected = {"0", "0-=-50-=-Вывод, #$", "51-=-100-=-Другой", "", "последняя"};
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            ReadStatus status;
            QCOMPARE(GradingInParts(bytes, cut, status), expected);
            QCOMPARE(status, ReadStatus::Ok);
        }
        const QByteArray bad = CodedLine({}, Code("1")) + "12#$\r\n";
        for (qsizetype cut = 0; cut <= bad.size(); ++cut) {
            ReadStatus status;
            GradingInParts(bad, cut, status);
            QCOMPARE(status, ReadStatus::TstBadCode);
        }
    }

    void folderReadInSmallBlocks()
    {
        QTemporaryDir dir;
        const QByteArray data = DataSamples().at(1);
        const QByteArray grading = CodedLine({}, Code("1")) + CodedLine({}, Code("91-=-100"));
        QVERIFY(WriteFile(dir.filePath("data.tzv"), data));
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), grading));
        TestData whole;
        QCOMPARE(ReadTestFolder(dir.path(), whole), ReadStatus::Ok);
        QCOMPARE(FromTable(ReadStatus::Ok, whole.List8, whole.table), PlainDataRules(data));
        QCOMPARE(whole.lstTst, QStringList({"1", "91-=-100"}));
        for (qsizetype size : {1, 2, 3, 5, 64}) {
            TestData blocks;
            QCOMPARE(ReadTestFolder(dir.path(), blocks, size), ReadStatus::Ok);
            QCOMPARE(blocks, whole);
        }
    }

    // The editor and the runner share this reader: a test beyond 32767 questions fails.
    void questionLimit()
    {
        QTemporaryDir dir;
        const QByteArray settings = CodedLine({"32767"});
        const QByteArray question = CodedLine({"q"});
        QByteArray bytes = settings;
        for (int i = 0; i < MaxRows; ++i)
            bytes += question;
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), CodedLine({}, Code("1"))));
        QVERIFY(WriteFile(dir.filePath("data.tzv"), bytes));
        TestData full;
        QCOMPARE(ReadTestFolder(dir.path(), full), ReadStatus::Ok);
        QCOMPARE(full.table.RowCount(), MaxRows);
        // An empty line is a question too.
        QVERIFY(WriteFile(dir.filePath("data.tzv"), bytes + "\r\n"));
        TestData over = full;
        QCOMPARE(ReadTestFolder(dir.path(), over), ReadStatus::DataTooLarge);
        QCOMPARE(over, full);

        QByteArray lines = CodedLine({}, Code("0"));
        for (int i = 0; i < MaxRows + 1; ++i)
            lines += "\r\n";
        QVERIFY(WriteFile(dir.filePath("data.tzv"), settings));
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), lines));
        QCOMPARE(ReadTestFolder(dir.path(), over), ReadStatus::TstTooLarge);
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), lines.chopped(2)));
        QCOMPARE(ReadTestFolder(dir.path(), over), ReadStatus::Ok);
    }

    // A file far beyond any test (here a sparse one) fails at once, unread.
    void testFileByteLimit()
    {
        QTemporaryDir dir;
        QVERIFY(MakeSparse(dir.filePath("data.tzv"), MaxTestFileBytes + 1));
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), CodedLine({}, Code("1"))));
        TestData out;
        QCOMPARE(ReadTestFolder(dir.path(), out), ReadStatus::DataTooLarge);
        QVERIFY(WriteFile(dir.filePath("data.tzv"), CodedLine({"1"})));
        QVERIFY(MakeSparse(dir.filePath("tst.tzv"), MaxTestFileBytes + 1));
        QCOMPARE(ReadTestFolder(dir.path(), out), ReadStatus::TstTooLarge);
    }

    // No field holds more than a box of the editor shows, wherever it stands; beyond the
    // bound the test is too large, read whole or in blocks. Fields from the thirteenth
    // on are not decoded, so not bounded.
    void fieldBound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        const QString at = QString(MaxFieldChars, QChar(u'ж'));
        const QString beyond = at + u'ж';
        const QStringList nine = {"1", "3", "1", "0", "0", "0", "0", "0", ""};
        const auto question = [](int field, const QString& value, int fields = 11) {
            QStringList row(fields, QStringLiteral("1"));
            row[field] = value;
            return CodedLine(row);
        };
        const int ok = int(ReadStatus::Ok);
        const int tooLarge = int(ReadStatus::DataTooLarge);
        QStringList settings = nine;
        settings[8] = at;
        QTest::newRow("settings field at the bound") << CodedLine(settings) << ok;
        settings[8] = beyond;
        QTest::newRow("settings field beyond") << CodedLine(settings) << tooLarge;
        for (int f : {0, 1, 7, 10}) {
            QTest::addRow("field %d at the bound", f + 1) << CodedLine(nine) + question(f, at) << ok;
            QTest::addRow("field %d beyond", f + 1) << CodedLine(nine) + question(f, beyond) << tooLarge;
        }
        QTest::newRow("twelfth field beyond") << CodedLine(nine) + question(11, beyond, 12) << tooLarge;
        QTest::newRow("thirteenth field beyond") << CodedLine(nine) + question(12, beyond, 13) << ok;
        // No field, but nothing writes that much after the last "#" either.
        QTest::newRow("beyond after the last #") << CodedLine(nine) + CodedLine({"1"}, Code(beyond)) << tooLarge;
        QTest::newRow("at the bound after the last #") << CodedLine(nine) + CodedLine({"1"}, Code(at), "") << ok;
        QTest::newRow("beyond, then a bad token")
            << CodedLine(nine) + CodedLine({}, Code(beyond) + "12$$#") << tooLarge;
        QTest::newRow("a bad token, then beyond")
            << CodedLine(nine) + CodedLine({}, "12$$" + Code(beyond) + "#") << int(ReadStatus::DataBadCode);
    }

    void fieldBound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        for (qsizetype block : {qsizetype(1), qsizetype(1000), qsizetype(4096)})
            QCOMPARE(DataStatusWholeAndInBlocks(bytes, block), status);
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath("data.tzv"), bytes));
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), CodedLine({}, Code("1"))));
        TestData out;
        QCOMPARE(int(ReadTestFolder(dir.path(), out)), status);
    }

    void gradingLineBound()
    {
        const QString range = QStringLiteral("100-=-100-=-");
        const QString at = range + QString(MaxGradingLineChars - range.size(), QChar(u'ж'));
        QStringList lines;
        QCOMPARE(ParseGradingFile(GradingFileBytes({"0", at}), lines), ReadStatus::Ok);
        QCOMPARE(lines.value(1), at);
        const QByteArray beyond = GradingFileBytes({"0", at + u'ж'});
        for (qsizetype cut : {qsizetype(0), qsizetype(5), beyond.size() / 2}) {
            ReadStatus status;
            GradingInParts(beyond, cut, status);
            QCOMPARE(status, ReadStatus::TstTooLarge);
        }
    }

    // What the editor saves with every field at its bound loads again whole.
    void savedAtTheBoundsLoadsAgain()
    {
        const QString longest(MaxFieldChars, QChar(u'ё'));
        TestData test;
        test.List8 = QStringList(SettingsFieldCount, longest);
        QuestionRecord q;
        for (QString& value : q.values)
            value = longest;
        test.table.AppendRow(q);
        test.lstTst = {"0", QStringLiteral("100-=-100-=-") + longest};
        QTemporaryDir dir;
        // The attachment named by so long a reference cannot be copied; the rest is saved.
        QVERIFY(WriteTestFolder(dir.filePath("Тест"), test, QString()).DataFilesWritten());
        TestData back;
        QCOMPARE(ReadTestFolder(dir.filePath("Тест"), back), ReadStatus::Ok);
        QCOMPARE(back, test);
    }

    // One character past a bound, and the save writes nothing: a test its readers would
    // refuse would never open again.
    void saveBeyondTheBoundsWritesNothing_data()
    {
        QTest::addColumn<int>("field");  // a question field, or -1 for a conclusion line
        QTest::newRow("question text") << int(FieldText);
        QTest::newRow("a variant") << int(FieldText) + 3;
        QTest::newRow("typed answers") << int(FieldKey);
        QTest::newRow("conclusion") << -1;
    }

    void saveBeyondTheBoundsWritesNothing()
    {
        QFETCH(int, field);
        TestData test;
        test.List8 = QStringList(SettingsFieldCount, QStringLiteral("1"));
        test.lstTst = {"0", QStringLiteral("0-=-100-=-вывод")};
        QuestionRecord second;
        if (field >= 0)
            second.values[std::size_t(field)] = QString(MaxFieldChars + 1, QChar(u'ё'));
        test.table.AppendRow(QuestionRecord());
        test.table.AppendRow(second);
        if (field < 0)
            test.lstTst[1] = QStringLiteral("0-=-100-=-") + QString(MaxGradingLineChars - 9, QChar(u'ё'));
        QTemporaryDir dir;
        const SaveReport report = WriteTestFolder(dir.filePath("Тест"), test, QString());
        QVERIFY(!report.DataFilesWritten());
        QVERIFY(report.folderUnchanged);
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].kind, field >= 0 ? SaveProblem::QuestionTooLong : SaveProblem::GradingLineTooLong);
        QCOMPARE(report.problems[0].row, 1);
        QVERIFY(!QFileInfo::exists(dir.filePath("Тест")));
    }

    // A question of 20 million characters (a file of some 100 MB) is the load error,
    // found in the first blocks: the rest of the file is never read.
    void giantQuestion()
    {
        QTemporaryDir dir;
        QVERIFY(testsupport::WriteGiantQuestion(dir.filePath("data.tzv"), 20'000'000));
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), CodedLine({}, Code("1"))));
        const qint64 fileBytes = QFileInfo(dir.filePath("data.tzv")).size();
        QVERIFY(fileBytes > 100'000'000);
        TestData out = KnowledgeTest();
        const qint64 before = testsupport::BytesReadByThisThread();
        QVERIFY(before >= 0);
        QCOMPARE(ReadTestFolder(dir.path(), out), ReadStatus::DataTooLarge);
        QCOMPARE_LT(testsupport::BytesReadByThisThread() - before, 4 * base::DefaultBlockSize);
        QCOMPARE(out, KnowledgeTest());
    }

    // A save that lands after data.tzv was read and before tst.tzv is (made here by a
    // real save between the reads) never gives the old questions with the new grading:
    // the test is read again and is the new one throughout.
    void saveBetweenTheReads_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a save of another test") << "save";
        QTest::newRow("the same test saved again") << "same";
        QTest::newRow("data.tzv written in place") << "in place";
    }

    void saveBetweenTheReads()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        const QString folder = dir.filePath("Тест");
        QVERIFY(Save(folder, KnowledgeTest()));
        TestData expected = KnowledgeTest();
        if (change == u"save")
            expected = PsychologicalTest();
        if (change == u"in place")
            expected.table.AppendRow(NewQuestionDefaults(2));
        int reads = 0;
        const auto between = [&] {
            if (++reads > 1)
                return;
            if (change == u"in place") {
                const QuestionRecord q = NewQuestionDefaults(2);
                QVERIFY(AppendFile(folder + "/data.tzv", CodedLine(QStringList(q.values.begin(), q.values.end()))));
            } else {
                QVERIFY(Save(folder, expected));
            }
        };
        TestData out;
        QCOMPARE(ReadTestFolder(folder, out, base::DefaultBlockSize, between), ReadStatus::Ok);
        QCOMPARE(reads, 2);
        QCOMPARE(out, expected);
    }

    // Saves that land between the reads every time: the load fails after a few reads,
    // never with a mixed test.
    void savesWithoutEnd()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Тест");
        QVERIFY(Save(folder, KnowledgeTest()));
        int reads = 0;
        TestData out = KnowledgeTest();
        const ReadStatus status = ReadTestFolder(folder, out, base::DefaultBlockSize, [&] {
            QVERIFY(Save(folder, ++reads % 2 ? PsychologicalTest() : KnowledgeTest()));
        });
        QCOMPARE(status, ReadStatus::DataChanging);
        QCOMPARE(reads, MaxTestReads);
        QCOMPARE(out, KnowledgeTest());
    }

    // A test folder that is a link is no test, wherever it leads; the folder it leads to
    // is read as itself.
    void linkFolder_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("link to a test folder") << "Физика";
        QTest::newRow("link to a file") << "Физика/data.tzv";
        QTest::newRow("dangling link") << "нет";
    }

    void linkFolder()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(Save(dir.filePath("Физика"), KnowledgeTest()));
        QVERIFY(QFile::link(dir.filePath(target), dir.filePath("Ссылка")));
        TestData out;
        QCOMPARE(ReadTestFolder(dir.filePath("Ссылка"), out), ReadStatus::DataUnreadable);
        QCOMPARE(out, TestData());
        QCOMPARE(ReadTestFolder(dir.filePath("Физика"), out), ReadStatus::Ok);
        QCOMPARE(out, KnowledgeTest());
    }

    // The folder swapped for a link to another test while it is read: both files come
    // from the folder that was opened.
    void folderSwappedWhileRead()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Тест");
        QVERIFY(Save(folder, KnowledgeTest()));
        QVERIFY(Save(dir.filePath("Другой"), PsychologicalTest()));
        TestData out;
        const ReadStatus status = ReadTestFolder(folder, out, base::DefaultBlockSize, [&] {
            QVERIFY(QDir(dir.path()).rename("Тест", "Старый"));
            QVERIFY(QFile::link(dir.filePath("Другой"), folder));
        });
        QCOMPARE(status, ReadStatus::Ok);
        QCOMPARE(out, KnowledgeTest());
    }

    // Nothing but a regular file is read: a FIFO is neither opened blocking nor waited
    // on, a device or a folder is no file, and a link is not followed, even to a file.
    void onlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to a device") << "device";
        QTest::newRow("link to a regular file") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("folder") << "folder";
    }
    void onlyRegularFiles()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString good = dir.filePath("good.tzv");
        QVERIFY(WriteFile(good, CodedLine({"1"})));
        QVERIFY(WriteFile(dir.filePath("tst.tzv"), CodedLine({}, Code("1"))));
        const QString path = dir.filePath("data.tzv");
        if (kind == u"fifo")
            QVERIFY(MakeFifo(path));
        else if (kind == u"device")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == u"link")
            QVERIFY(QFile::link(good, path));
        else if (kind == u"dangling")
            QVERIFY(QFile::link(dir.filePath("none"), path));
        else
            QVERIFY(QDir(dir.path()).mkdir("data.tzv"));

        TestData out;
        QCOMPARE(ReadTestFolder(dir.path(), out), ReadStatus::DataUnreadable);
        QByteArray bytes = "untouched";
        QCOMPARE(base::ReadRegularFile(path, 1 << 20, bytes), base::OpenResult::NotRegular);
        QCOMPARE(bytes, QByteArray("untouched"));

        // The same file in the same place as a regular file reads.
        QVERIFY(QFile::remove(path) || QDir(dir.path()).rmdir("data.tzv"));
        QVERIFY(QFile::copy(good, path));
        QCOMPARE(ReadTestFolder(dir.path(), out), ReadStatus::Ok);
    }

    void journalSplitAnywhere()
    {
        for (const QByteArray& bytes : JournalSamples()) {
            const QStringList expected = PlainEntries(bytes);
            QCOMPARE(JournalEntries(bytes), expected);
            for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
                JournalEntryList entries;
                JournalSplitter splitter;
                splitter.Feed(QByteArrayView(bytes).first(cut), entries);
                splitter.Feed(QByteArrayView(bytes).sliced(cut), entries);
                splitter.Finish(entries);
                QCOMPARE(entries.ToStringList(), expected);
            }
        }
    }

    // The journal grows part by part, cut at every place (inside an entry, after a
    // comma, between CR and LF, in the middle of a record): after each part the entries
    // read so far are those of the whole file, and only the new bytes were read.
    void journalReadAsItGrows()
    {
        for (const QByteArray& bytes : JournalSamples()) {
            for (qsizetype step : {1, 2, 7}) {
                QTemporaryDir dir;
                const QString path = JournalPath(dir.path());
                QVERIFY(WriteFile(path, {}));
                JournalReader reader;
                reader.SetBlockSize(3);
                QStringList entries;
                for (qsizetype at = 0; at < bytes.size(); at += step) {
                    QVERIFY(AppendFile(path, bytes.mid(at, step)));
                    const JournalReader::Update update = reader.Read(dir.path());
                    QCOMPARE(update.status, JournalRead::Ok);
                    QCOMPARE(update.whole, at == 0);
                    ApplyUpdate(entries, update);
                    QCOMPARE(entries, PlainEntries(bytes.first(std::min(at + step, bytes.size()))));
                }
                // Nothing new: nothing read again but what may still grow.
                const JournalReader::Update same = reader.Read(dir.path());
                QVERIFY(!same.whole);
                QVERIFY(same.tail.IsEmpty());
                ApplyUpdate(entries, same);
                QCOMPARE(entries, PlainEntries(bytes));
            }
        }
    }

    // Shrunk, replaced by another file, or rewritten in place: read again whole.
    void journalReadAgainWhole()
    {
        QTemporaryDir dir;
        const QString path = JournalPath(dir.path());
        const QByteArray first = JournalSamples().first();
        QVERIFY(WriteFile(path, first + first));
        JournalReader reader;
        QStringList entries;
        ApplyUpdate(entries, reader.Read(dir.path()));
        QCOMPARE(entries, PlainEntries(first + first));

        // Cleared by another program, then written again.
        QVERIFY(WriteFile(path, first));
        JournalReader::Update update = reader.Read(dir.path());
        QVERIFY(update.whole);
        ApplyUpdate(entries, update);
        QCOMPARE(entries, PlainEntries(first));

        // Another file of the same name, longer than the one read.
        const QByteArray other = "Пользователь x начал тестирование\r\n" + first + first;
        QVERIFY(WriteFile(dir.filePath("new"), other));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(dir.filePath("new"), path));
        update = reader.Read(dir.path());
        QVERIFY(update.whole);
        ApplyUpdate(entries, update);
        QCOMPARE(entries, PlainEntries(other));

        // The same file rewritten in place to the same length.
        QByteArray changed = other;
        changed[changed.size() - 50] = ',';
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(changed), changed.size());
        }
        update = reader.Read(dir.path());
        QVERIFY(update.whole);
        ApplyUpdate(entries, update);
        QCOMPARE(entries, PlainEntries(changed));

        // Gone, then something that is no regular file: no entries, and read whole after.
        QVERIFY(QFile::remove(path));
        update = reader.Read(dir.path());
        QCOMPARE(update.status, JournalRead::Missing);
        QCOMPARE(update.keep, 0);
        QVERIFY(update.tail.IsEmpty());
        QVERIFY(MakeFifo(path));
        QCOMPARE(reader.Read(dir.path()).status, JournalRead::Unreadable);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link("/dev/zero", path));
        QCOMPARE(reader.Read(dir.path()).status, JournalRead::Unreadable);
        QVERIFY(QFile::remove(path));
        QVERIFY(MakeSparse(path, MaxJournalBytes + 1));
        QCOMPARE(reader.Read(dir.path()).status, JournalRead::Unreadable);
        QVERIFY(WriteFile(path, first));
        update = reader.Read(dir.path());
        QVERIFY(update.whole);
        ApplyUpdate(entries, update);
        QCOMPARE(entries, PlainEntries(first));
    }

    void boundedWholeRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f");
        QVERIFY(WriteFile(path, QByteArray(1000, 'a')));
        QByteArray bytes;
        QCOMPARE(base::ReadRegularFile(path, 1000, bytes), base::OpenResult::Ok);
        QCOMPARE(bytes.size(), 1000);
        QByteArray kept = "kept";
        QCOMPARE(base::ReadRegularFile(path, 999, kept), base::OpenResult::TooLarge);
        QCOMPARE(kept, QByteArray("kept"));
        QCOMPARE(base::ReadRegularFile(dir.filePath("none"), 10, kept), base::OpenResult::Missing);

        // A file that grows past the bound while it is read is cut off as too large.
        base::RegularFileReader reader;
        QCOMPARE(reader.Open(path, 1500), base::OpenResult::Ok);
        QFile grow(path);
        QVERIFY(grow.open(QIODevice::Append));
        grow.write(QByteArray(1000, 'b'));
        grow.close();
        const bool ok = reader.ForEachBlock(64, [](QByteArrayView) { return true; });
        QVERIFY(!ok);
        QCOMPARE(reader.Error(), base::OpenResult::TooLarge);
    }
};

ZORVIN_TEST(TestReaders)

#include "TestReaders.moc"
