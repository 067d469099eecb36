// The journal window with a journal of a million entries: its opening against reading
// the file and touching every byte; a refresh that finds nothing new at a million
// entries against the same at ten thousand; a refresh after one appended record against
// reading that record. The refresh is called as the window's 3-second timer calls it.
// For the refreshes that find nothing new, the events they post (layout, paint) are
// handled before the clock stops; after an appended record they are timed apart, and
// the refresh's reading of the journal is timed on its own beside it.

#include "bench/BenchRatio.h"
#include "bench/FirstPaint.h"
#include "bench/Fixtures.h"

#include "journal/frmLog.h"
#include "teststore/Journal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

constexpr int BigRuns = 90910;  // 1,000,010 entries
constexpr int SmallRuns = 910;  // 10,010 entries

std::unique_ptr<journal::frmLog> OpenShown(const QString& folder)
{
    auto w = std::make_unique<journal::frmLog>(folder);
    bench::ShowAndWaitForPaint(w.get(), w->List1->viewport());
    return w;
}

// A window kept open with the automatic refresh ticked; the ticks come from here only.
std::unique_ptr<journal::frmLog> RefreshingWindow(const QString& folder)
{
    auto w = OpenShown(folder);
    w->Timer1->stop();
    w->Check1->setChecked(true);
    QCoreApplication::processEvents();
    return w;
}

bench::Sample Refresh(journal::frmLog& w)
{
    const bench::Stopwatch clock;
    w.RefreshJournal();
    QCoreApplication::processEvents();
    return clock.Stop();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Report report(argc, argv);

    QTemporaryDir bigDir, smallDir;
    if (!bench::WriteJournal(bigDir.path(), BigRuns) || !bench::WriteJournal(smallDir.path(), SmallRuns)) {
        report.NotMeasured("journal window", "the journals could not be written");
        return report.Finish();
    }
    const QString bigFile = teststore::JournalPath(bigDir.path());
    std::printf("  journals of %d and %d entries, %.1f MB and %.2f MB\n", BigRuns * 11, SmallRuns * 11,
                double(QFileInfo(bigFile).size()) / (1024.0 * 1024.0),
                double(QFileInfo(teststore::JournalPath(smallDir.path())).size()) / (1024.0 * 1024.0));

    // ---- Opening
    const bench::Pair open = bench::Alternate(
        report.Rounds(7),
        [&] {
            const bench::Stopwatch clock;
            std::unique_ptr<journal::frmLog> w = OpenShown(bigDir.path());
            const bench::Sample s = clock.Stop();
            if (w->ViewEntries(0).size() != BigRuns * 11)
                std::printf("  the window did not show every entry\n");
            return s;  // closed and released outside the time
        },
        [&] {
            unsigned sum = 0;
            const bench::Stopwatch clock;
            bench::ReadAndTouch(bigFile, sum);
            const bench::Sample s = clock.Stop();
            benchmark::DoNotOptimize(sum);
            return s;
        });
    report.Ratio("opening the journal window at 1M entries / read and touch the file", open.measuredWall,
                 open.baselineWall, 3);

    // ---- A refresh that finds nothing new
    {
        std::unique_ptr<journal::frmLog> big = RefreshingWindow(bigDir.path());
        std::unique_ptr<journal::frmLog> small = RefreshingWindow(smallDir.path());
        const bench::Pair idle = bench::Alternate(
            report.Rounds(15), [&] { return Refresh(*big); }, [&] { return Refresh(*small); });
        report.Ratio("refresh finding nothing new, 1M entries / 10k entries", idle.measuredWall, idle.baselineWall, 2);

        // ---- A refresh after one appended record
        const QDateTime when(QDate(2026, 3, 8), QTime(10, 0, 0));
        qint64 recordStart = 0, recordLength = 0;
        int appended = 0;
        bool ok = true;
        auto appendOne = [&] {
            recordStart = QFileInfo(bigFile).size();
            ok = teststore::AppendRecord(bigDir.path(),
                                         teststore::RunStartRecord(QStringLiteral("Новый %1").arg(appended++), when)) &&
                 ok;
            recordLength = QFileInfo(bigFile).size() - recordStart;
        };
        // The baseline: reading the record just appended, and touching its bytes.
        const auto readRecord = [&] {
            unsigned sum = 0;
            const bench::Stopwatch clock;
            bench::ReadAndTouch(bigFile, recordStart, recordLength, sum);
            const bench::Sample s = clock.Stop();
            benchmark::DoNotOptimize(sum);
            return s;
        };
        // The goal is on the call the timer makes; the layout and paint it leaves behind
        // cost what the few rows on screen cost, whatever the journal holds, and are
        // reported beside it.
        bench::Series after;
        const bench::Pair step = bench::Alternate(
            report.Rounds(15),
            [&] {
                appendOne();
                const bench::Stopwatch clock;
                big->RefreshJournal();
                const bench::Sample s = clock.Stop();
                const bench::Stopwatch events;
                QCoreApplication::processEvents();
                after.values.push_back(events.Stop().wall);
                return s;
            },
            readRecord);
        if (!ok || big->ViewEntries(0).size() != BigRuns * 11 + 3 * appended)
            std::printf("  the appended records did not all reach the window\n");
        std::printf("  the events left by a refresh after one record (layout, paint): min %.3f ms, median %.3f ms\n",
                    after.Min() * 1e3, after.Median() * 1e3);
        // The refresh's first step on its own, a reader like the window's following the
        // same journal: what the rest of the refresh (the three lists and their rows on
        // screen) adds is the difference.
        teststore::JournalReader reader;
        reader.Read(bigDir.path());
        const bench::Pair read = bench::Alternate(
            report.Rounds(15),
            [&] {
                appendOne();
                const bench::Stopwatch clock;
                const teststore::JournalReader::Update update = reader.Read(bigDir.path());
                const bench::Sample s = clock.Stop();
                ok = update.tail.Size() == 3 && ok;
                return s;
            },
            readRecord);
        if (!ok)
            std::printf("  the reader did not read the appended records\n");
        std::printf(
            "  of the refresh, reading the journal after one record: min %.3f ms, median %.3f ms "
            "(reading that record: min %.3f ms, median %.3f ms)\n",
            read.measuredWall.Min() * 1e3, read.measuredWall.Median() * 1e3, read.baselineWall.Min() * 1e3,
            read.baselineWall.Median() * 1e3);
        report.Ratio("refresh after one appended record / read that record", step.measuredWall, step.baselineWall, 2);
    }
    return report.Finish();
}
