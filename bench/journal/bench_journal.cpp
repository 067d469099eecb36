// The journal window's refresh of a journal of a million entries against reading the
// file and splitting it into entries.

#include "bench/BenchRatio.h"

#include "journal/frmLog.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int Runs = 90910; // a run start and a result each: 1,000,010 entries

const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
        QByteArray bytes;
        for (int i = 0; i < Runs; ++i) {
            const QString testee = QStringLiteral("Тестируемый %1").arg(i);
            QStringList lines = teststore::RunStartRecord(testee, when);
            lines += teststore::ResultRecord(QStringLiteral("Физика %1").arg(i % 50), testee,
                                             QStringLiteral("Набрано баллов %1 из 40, успешность %2%.")
                                                 .arg(i % 41)
                                                 .arg((i % 41) * 100 / 40),
                                             QString(), 60 + i % 3000, when);
            for (const QString &line : lines)
                bytes += teststore::ToCp1251(line) + "\r\n";
        }
        QFile f(teststore::JournalPath(dir.path()));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return dir.path();
    }();
    return path;
}

void ReadAndSplit(benchmark::State &state)
{
    for (auto _ : state) {
        QStringList entries;
        teststore::ReadJournal(folder(), entries);
        if (entries.size() != Runs * 11)
            state.SkipWithError("unexpected entries");
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(ReadAndSplit)->Unit(benchmark::kMillisecond);

// The opening of the window, shown until it has laid out and painted.
void OpenWindow(benchmark::State &state)
{
    for (auto _ : state) {
        journal::frmLog w(folder());
        w.Timer1->stop();
        w.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.ViewEntries(1).size());
    }
}
BENCHMARK(OpenWindow)->Unit(benchmark::kMillisecond);

// One tick of the automatic refresh, with the layout and paint that follow it.
void RefreshJournal(benchmark::State &state)
{
    journal::frmLog w(folder());
    w.Timer1->stop(); // the ticks come from here only
    w.show();
    w.Check1->setChecked(true);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        w.RefreshJournal();
        QCoreApplication::processEvents();
    }
    if (w.ViewEntries(0).size() != Runs * 11 || w.ViewEntries(1).size() != Runs * 8)
        state.SkipWithError("unexpected views");
}
BENCHMARK(RefreshJournal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::RunWithRatios(argc, argv,
                                {{"refresh of 1M entries / read and split them", "RefreshJournal", "ReadAndSplit", 3.0},
                                 {"opening with 1M entries / read and split them", "OpenWindow", "ReadAndSplit", 0}});
}
