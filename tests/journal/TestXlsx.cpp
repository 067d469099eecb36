// The real spreadsheet layer: the written .xlsx read back, the program search and the
// failures after the program was found. No spreadsheet program is ever started here.

#include "journal/ExportJournal.h"
#include "journal/XlsxSpreadsheet.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/TestClasses.h"
#include "tests/support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

using namespace journal;
using namespace journal_tests;

namespace {

QByteArray unzipMember(const QString &zip, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

struct SheetContents {
    QMap<QString, QString> text; // cell name -> text
    QStringList nonStringCells;  // cells that are not shared strings
    int formulas = 0;
};

// A small reader of one sheet of shared strings: enough to see what a written file holds.
SheetContents readSheet(const QString &zip)
{
    QStringList strings;
    QXmlStreamReader sst(unzipMember(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!sst.atEnd()) {
        if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == u"si")
            strings << QString();
        else if (sst.isStartElement() && sst.name() == u"t" && !strings.isEmpty())
            strings.last() += sst.readElementText();
    }
    SheetContents contents;
    QXmlStreamReader sheet(unzipMember(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString cell;
    bool shared = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            cell = sheet.attributes().value(QStringLiteral("r")).toString();
            shared = sheet.attributes().value(QStringLiteral("t")) == QStringLiteral("s");
            if (!shared)
                contents.nonStringCells << cell;
        } else if (sheet.name() == u"f") {
            ++contents.formulas;
        } else if (sheet.name() == u"v" && shared) {
            contents.text[cell] = strings.value(sheet.readElementText().toInt());
        }
    }
    return contents;
}

struct Launch {
    QString program;
    QStringList arguments;
    int count = 0;
};

} // namespace

class TestXlsx : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed (scripts/setup installs it)");
    }

    void writtenFileReadsBack()
    {
        testsupport::ProgramFolder temp;
        Launch launch;
        XlsxSpreadsheet sheet(
            QStringLiteral("/opt/office/soffice"),
            [&](const QString &program, const QStringList &arguments) {
                launch = {program, arguments, launch.count + 1};
                return true;
            },
            temp.path());
        const QStringList results =
            ResultBlock(Result("=1+1", "007", 15, 20, 75, 754)) + ResultBlock(Result("\"Физика\"", "Иванов", 1, 2, 50, 5));
        QVERIFY(ExportJournal(results, sheet));

        QCOMPARE(launch.count, 1);
        QCOMPARE(launch.program, QStringLiteral("/opt/office/soffice"));
        QCOMPARE(launch.arguments, QStringList{sheet.FilePath()});
        QVERIFY(QFile::exists(sheet.FilePath()));
        // A fresh folder of its own below the temporary root.
        QCOMPARE(QFileInfo(QFileInfo(sheet.FilePath()).path()).path(), temp.path());

        const SheetContents contents = readSheet(sheet.FilePath());
        QCOMPARE(contents.formulas, 0);
        QCOMPARE(contents.nonStringCells, QStringList());
        QCOMPARE(contents.text.value("A1"), QStringLiteral("Название теста:"));
        QCOMPARE(contents.text.value("G1"), QStringLiteral("Дата и время тестирования:"));
        QCOMPARE(contents.text.value("A2"), QStringLiteral("=1+1"));
        QCOMPARE(contents.text.value("B2"), QStringLiteral("007"));
        QCOMPARE(contents.text.value("C2"), QStringLiteral(" 15 из 20"));
        QCOMPARE(contents.text.value("F2"), QStringLiteral(" 12:34"));
        QCOMPARE(contents.text.value("A3"), QStringLiteral("\"Физика\""));
        QCOMPARE(contents.text.size(), 21);

        // A second export never overwrites the first.
        XlsxSpreadsheet again(QStringLiteral("soffice"), [](const QString &, const QStringList &) { return true; },
                              temp.path());
        QVERIFY(ExportJournal({}, again));
        QVERIFY(again.FilePath() != sheet.FilePath());
        QVERIFY(QFile::exists(sheet.FilePath()));
    }

    void failuresAfterTheProgramWasFound()
    {
        testsupport::ProgramFolder temp;
        XlsxSpreadsheet noStart(QStringLiteral("/opt/office/soffice"),
                                [](const QString &, const QStringList &) { return false; }, temp.path());
        QVERIFY(!ExportJournal({}, noStart));
        QVERIFY(noStart.ErrorText().contains(QStringLiteral("/opt/office/soffice")));
        // Nothing is left behind for a program that never came up.
        QCOMPARE(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

        // The temporary root is a file: no folder, no file, a clear reason.
        QVERIFY(temp.WriteFile(QStringLiteral("plain"), "x"));
        int launched = 0;
        XlsxSpreadsheet noFolder(QStringLiteral("soffice"),
                                 [&](const QString &, const QStringList &) { return ++launched > 0; },
                                 temp.File(QStringLiteral("plain")));
        QVERIFY(!ExportJournal({}, noFolder));
        QCOMPARE(launched, 0);
        QVERIFY(!noFolder.ErrorText().isEmpty());

        QString error;
        QVERIFY(!WriteXlsx(temp.File(QStringLiteral("plain/sub/x.xlsx")), {{0, 0, QStringLiteral("a")}}, &error));
        QVERIFY(error.contains(QStringLiteral("x.xlsx")));
    }

    void programSearchOrder_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("found");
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
        for (const QString &name : present) {
            QVERIFY(bin.WriteFile(name, "#!/bin/sh\nexit 1\n"));
            QFile(bin.File(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(FindSpreadsheetProgram({bin.path()}), found.isEmpty() ? QString() : bin.File(found));
    }

    void cellNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << 0 << 0;
        QTest::newRow("G12") << "G12" << 11 << 6;
        QTest::newRow("AA3") << "AA3" << 2 << 26;
        QTest::newRow("last row") << "A1048576" << 1048575 << 0;
        for (const char *bad : {"", "A", "1", "1A", "A0", "A01", "a1", "A1048577", "A1 "})
            QTest::newRow(bad[0] ? bad : "empty") << QString::fromLatin1(bad) << -1 << -1;
    }
    void cellNames()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, column);
        int r = -1;
        int c = -1;
        QCOMPARE(ParseCellName(name, r, c), row >= 0);
        if (row >= 0) {
            QCOMPARE(r, row);
            QCOMPARE(c, column);
        }
    }
};

ZORVIN_TEST(TestXlsx)

#include "TestXlsx.moc"
