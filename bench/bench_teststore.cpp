// A test of 32767 questions: loading it against reading its files and touching every
// byte, and saving it against writing the same bytes the same way (replaced atomically
// and flushed to the disk), by wall time and by processor time.

#include "bench/BenchRatio.h"
#include "bench/Fixtures.h"

#include "base/RegularFileWriting.h"
#include "teststore/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

int main(int argc, char** argv)
{
    bench::Report report(argc, argv);
    QTemporaryDir work;
    const teststore::TestData test = bench::BigTest();
    const QString loaded = work.path() + QStringLiteral("/Большой тест");
    if (!teststore::WriteTestFolder(loaded, test, QString()).Ok()) {
        report.NotMeasured("load", "the test could not be written");
        return report.Finish();
    }
    const qint64 fileBytes =
        QFileInfo(loaded + QStringLiteral("/data.tzv")).size() + QFileInfo(loaded + QStringLiteral("/tst.tzv")).size();
    std::printf("  a test of %d questions, %.1f MB of files\n", bench::Questions,
                double(fileBytes) / (1024.0 * 1024.0));

    // ---- Load
    const bench::Pair load = bench::Alternate(
        report.Rounds(15),
        [&] {
            bench::Sample s;
            {
                teststore::TestData t;
                const bench::Stopwatch clock;
                const auto status = teststore::ReadTestFolder(loaded, t);
                s = clock.Stop();
                if (status != teststore::ReadStatus::Ok || t.table.RowCount() != bench::Questions)
                    std::printf("  the load failed\n");
            }
            // The table is released outside the time, all of it: glibc leaves merging
            // the small blocks a released table gave back to the next large allocation,
            // which would be the next round's. mallopt merges them now (it does so before
            // any change; this one sets the value glibc already uses).
            mallopt(M_MXFAST, 64 * int(sizeof(size_t)) / 4);
            return s;
        },
        [&] {
            unsigned sum = 0;
            const bench::Stopwatch clock;
            bench::ReadAndTouch(loaded + QStringLiteral("/data.tzv"), sum);
            bench::ReadAndTouch(loaded + QStringLiteral("/tst.tzv"), sum);
            const bench::Sample s = clock.Stop();
            benchmark::DoNotOptimize(sum);
            return s;
        });
    report.Ratio("load of 32767 questions / read and touch the files", load.measuredWall, load.baselineWall, 2.5);

    // ---- Save
    const QString saved = work.path() + QStringLiteral("/Сохранённый тест");
    const QString plain = work.path() + QStringLiteral("/plain");
    QDir().mkpath(plain);
    const QByteArray data = teststore::DataFileBytes(test.List8, test.table);
    const QByteArray grading = teststore::GradingFileBytes(test.lstTst);
    const bench::Pair save = bench::Alternate(
        report.Rounds(15),
        [&] {
            const bench::Stopwatch clock;
            const bool ok = teststore::WriteTestFolder(saved, test, QString()).Ok();
            const bench::Sample s = clock.Stop();
            if (!ok)
                std::printf("  the save failed\n");
            return s;
        },
        [&] {
            const bench::Stopwatch clock;
            const bool ok = base::ReplaceFileContent(plain + QStringLiteral("/data.tzv"), data) &&
                            base::ReplaceFileContent(plain + QStringLiteral("/tst.tzv"), grading);
            const bench::Sample s = clock.Stop();
            if (!ok)
                std::printf("  the plain write failed\n");
            return s;
        });
    report.Ratio("save of 32767 questions / write the same bytes", save.measuredWall, save.baselineWall, 3);
    report.Ratio("save of 32767 questions / write the same bytes, processor time", save.measuredCpu, save.baselineCpu,
                 3, "processor");
    return report.Finish();
}
