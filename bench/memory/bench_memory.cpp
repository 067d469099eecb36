// Memory at the peak, counted on the heap of this process (see HeapCount.h): every byte
// any code of the process holds through malloc and its family, at the moment of the most.
//  - Loading a test of 32767 questions: the peak beyond the decoded table, that is the
//    peak during the load less what the loaded test holds afterwards.
//  - The journal window at a million entries: the peak from before its opening through a
//    refresh finding nothing new and one after an appended record, against the heap the
//    million entries take as a plain list of strings.
//  - Crafted journals, each a line of entries that all begin result blocks: the window's
//    peak at the opening and at the export of view 1, against the journal's size. One of
//    "Время,Дата," over 16 MiB (1.5 million blocks, 12 million rows of view 1, no record
//    row), and one whose blocks end in the separator line, with more record rows than a
//    sheet holds, exported into a real .xlsx.
// Memory mapped by a reader (QFile::map) would not be counted; no reader maps today.

#include "bench/BenchRatio.h"
#include "bench/FirstPaint.h"
#include "bench/Fixtures.h"
#include "bench/memory/HeapCount.h"

#include "forms/MsgBox.h"
#include "journal/core/XlsxSpreadsheet.h"
#include "journal/frmLog.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr double MB = 1024.0 * 1024.0;

std::string Megabytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / MB);
    return text;
}

// Takes every cell and keeps none: what the export itself holds, without a writer's.
class DiscardingSpreadsheet : public journal::Spreadsheet {
public:
    bool AddWorkbook() override { return true; }
    bool SetCell(const QString&, const QString&) override { return true; }
    bool MakeVisible() override { return true; }
    QString ErrorText() const override { return {}; }
};

bool WriteRepeated(const QString& programFolder, const QByteArray& unit, qint64 bytes)
{
    QFile f(teststore::JournalPath(programFolder));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block;
    while (block.size() < (1 << 20))
        block += unit;
    for (qint64 written = 0; written < bytes; written += block.size()) {
        const QByteArray part = block.first(qsizetype(std::min<qint64>(block.size(), bytes - written)));
        if (f.write(part) != part.size())
            return false;
    }
    return true;
}

struct Peaks {
    double opening = 0;    // beyond the heap before the window
    double exporting = 0;  // beyond the heap the open window held
    double exported = 0;   // the whole at the export's peak, beyond the heap before the window
    double seconds = 0;    // the export's
};

// The heap at its peak through the opening (first pixels), then through an export of view 1.
Peaks WindowPeaks(const QString& programFolder, journal::SpreadsheetFactory spreadsheet)
{
    Peaks peaks;
    const std::ptrdiff_t before = bench::heap::Live();
    bench::heap::ResetPeak();
    journal::frmLog w(programFolder, nullptr, std::move(spreadsheet));
    bench::ShowAndWaitForPaint(&w, w.List1->viewport());
    w.Timer1->stop();
    peaks.opening = double(bench::heap::Peak() - before);
    w.Combo1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const std::ptrdiff_t open = bench::heap::Live();
    bench::heap::ResetPeak();
    const bench::Stopwatch clock;
    w.ExportJournal();
    peaks.seconds = clock.Stop().wall;
    peaks.exporting = double(bench::heap::Peak() - open);
    peaks.exported = double(bench::heap::Peak() - before);
    return peaks;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Report report(argc, argv);
    const int rounds = report.Rounds(3);
    // A box the export shows is answered at once.
    forms::SetMsgBoxHandler([](const forms::MsgBoxCall&) { return int(forms::Ok); });

    // ---- Loading a test
    {
        QTemporaryDir work;
        const QString folder = work.path() + QStringLiteral("/Большой тест");
        qint64 fileBytes = 0;
        {
            const teststore::TestData test = bench::BigTest();
            if (!teststore::WriteTestFolder(folder, test, QString()).Ok()) {
                report.NotMeasured("load memory", "the test could not be written");
                return report.Finish();
            }
            fileBytes = QFileInfo(folder + QStringLiteral("/data.tzv")).size() +
                        QFileInfo(folder + QStringLiteral("/tst.tzv")).size();
        }
        bench::Series beyond, table;
        for (int i = 0; i < rounds; ++i) {
            teststore::TestData t;
            const std::ptrdiff_t before = bench::heap::Live();
            bench::heap::ResetPeak();
            const auto status = teststore::ReadTestFolder(folder, t);
            const std::ptrdiff_t peak = bench::heap::Peak();
            const std::ptrdiff_t after = bench::heap::Live();
            if (status != teststore::ReadStatus::Ok)
                std::printf("  the load failed\n");
            beyond.values.push_back(double(peak - after));
            table.values.push_back(double(after - before));
        }
        const double allowance = 16 * MB + double(fileBytes) / 8;
        report.Value("load memory beyond the decoded table, MB", beyond.Min() / MB, allowance / MB,
                     "files " + Megabytes(double(fileBytes)) + ", decoded table " + Megabytes(table.Min()) +
                         "; beyond it at the peak min " + Megabytes(beyond.Min()) + ", median " +
                         Megabytes(beyond.Median()) + "; goal 16 MB + files / 8 = " + Megabytes(allowance));
    }

    // ---- The journal window
    {
        QTemporaryDir dir;
        if (!bench::WriteJournal(dir.path(), 90910)) {
            report.NotMeasured("journal window memory", "the journal could not be written");
            return report.Finish();
        }
        const QString file = teststore::JournalPath(dir.path());
        {
            // Fonts, styles and the window's own parts, once, so that only the entries count.
            QTemporaryDir empty;
            journal::frmLog w(empty.path());
            w.show();
            QCoreApplication::processEvents();
        }
        bench::Series strings, window;
        for (int i = 0; i < rounds; ++i) {
            {
                const std::ptrdiff_t before = bench::heap::Live();
                QFile f(file);
                f.open(QIODevice::ReadOnly);
                QByteArray bytes = f.readAll();
                const QStringList entries = teststore::JournalEntries(bytes);
                bytes = QByteArray();
                strings.values.push_back(double(bench::heap::Live() - before));
            }
            const std::ptrdiff_t before = bench::heap::Live();
            bench::heap::ResetPeak();
            {
                journal::frmLog w(dir.path());
                bench::ShowAndWaitForPaint(&w, w.List1->viewport());
                w.Timer1->stop();
                w.Check1->setChecked(true);
                w.RefreshJournal();
                QCoreApplication::processEvents();
                teststore::AppendRecord(
                    dir.path(), teststore::RunStartRecord(QStringLiteral("Новый"), QDateTime::currentDateTime()));
                w.RefreshJournal();
                QCoreApplication::processEvents();
            }
            window.values.push_back(double(bench::heap::Peak() - before));
        }
        report.Value("journal window memory at the peak / its million strings", window.Min() / strings.Min(), 1.5,
                     "the strings " + Megabytes(strings.Min()) + "; the window at its peak min " +
                         Megabytes(window.Min()) + ", median " + Megabytes(window.Median()) +
                         " (opening, a refresh finding nothing new, a refresh after one record)");
    }

    // ---- Crafted journals
    {
        QTemporaryDir dir;
        constexpr qint64 Bytes = qint64(16) << 20;
        if (!WriteRepeated(dir.path(), teststore::ToCp1251(u"Время,Дата,"), Bytes)) {
            report.NotMeasured("crafted journal memory", "the journal could not be written");
            return report.Finish();
        }
        const Peaks peaks = WindowPeaks(dir.path(), [] { return std::make_unique<DiscardingSpreadsheet>(); });
        report.Value("crafted journal, the window at its peak / the journal",
                     std::max(peaks.opening, peaks.exported) / double(Bytes), 4,
                     "a journal of " + Megabytes(double(Bytes)) +
                         " of \"Время,Дата,\" (12.2 million rows of view 1): " + "the window at its peak " +
                         Megabytes(peaks.opening) + " at the opening, " + Megabytes(peaks.exported) +
                         " at the export (no record row), " + Megabytes(peaks.exporting) + " beyond the open window");
    }
    {
        QTemporaryDir dir;
        QTemporaryDir exports;
        // 54 bytes a block, every block a record row: 1.1 million rows.
        const QByteArray unit = teststore::ToCp1251(QStringLiteral("Время,Дата,") + teststore::SeparatorLine + u',');
        const qint64 bytes = unit.size() * qint64(1100000);
        if (!WriteRepeated(dir.path(), unit, bytes)) {
            report.NotMeasured("export memory", "the journal could not be written");
            return report.Finish();
        }
        const Peaks peaks = WindowPeaks(dir.path(), [&] {
            return std::make_unique<journal::XlsxSpreadsheet>(
                QStringLiteral("soffice"),
                [](const QString&, const QStringList&, std::function<void()>) { return true; }, exports.path());
        });
        const QFileInfoList files = QDir(exports.path()).entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files);
        report.Value("export beyond a sheet, the window at its peak / the journal",
                     std::max(peaks.opening, peaks.exported) / double(bytes), 4,
                     "a journal of " + Megabytes(double(bytes)) + ", 1.1 million record rows, into " +
                         (files.size() == 1 ? "an .xlsx of " + Megabytes(double(files[0].size())) : "no .xlsx") +
                         " in " + std::to_string(int(peaks.seconds)) + " s: the window at its peak " +
                         Megabytes(peaks.opening) + " at the opening, " + Megabytes(peaks.exported) +
                         " at the export, " + Megabytes(peaks.exporting) + " beyond the open window");
    }
    return report.Finish();
}
