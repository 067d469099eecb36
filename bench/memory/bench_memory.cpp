// Memory at the peak, counted on the heap of this process (see HeapCount.h): every byte
// any code of the process holds through malloc and its family, at the moment of the most.
//  - Loading a test of 32767 questions: the peak beyond the decoded table, that is the
//    peak during the load less what the loaded test holds afterwards.
//  - The journal window at a million entries: the peak from before its opening through a
//    refresh finding nothing new and one after an appended record, against the heap the
//    million entries take as a plain list of strings.
// Memory mapped by a reader (QFile::map) would not be counted; no reader maps today.

#include "bench/BenchRatio.h"
#include "bench/FirstPaint.h"
#include "bench/Fixtures.h"
#include "bench/memory/HeapCount.h"

#include "journal/frmLog.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Report report(argc, argv);
    const int rounds = report.Rounds(3);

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
    return report.Finish();
}
