// The question shuffle and its replay on a test of 32767 questions, each against
// applying one random permutation to the same table: std::shuffle of an index, then the
// same rows moved into that order. That is the least any shuffle that moves its rows
// must do; the shuffle adds its draws, its record and the order the draws give.

#include "bench/BenchRatio.h"
#include "bench/Fixtures.h"

#include "run/core/Shuffle.h"

#include <numeric>
#include <random>

namespace {

teststore::QuestionTable MakeTable(int rows)
{
    teststore::QuestionTable table;
    table.Reserve(rows);
    for (int row = 0; row < rows; ++row) {
        teststore::QuestionRecord r = teststore::NewQuestionDefaults(row + 1);
        r[teststore::FieldMedia] = QStringLiteral("C:\\Картинки\\рисунок%1.jpg").arg(row);
        table.AppendRow(r);
    }
    return table;
}

// The run window owns its loaded table alone, and so does each round here: a deep copy
// made, and released, outside the measured time.
teststore::QuestionTable OwnCopy(const teststore::QuestionTable& base)
{
    teststore::QuestionTable table;
    table.Reserve(base.RowCount());
    for (int row = 0; row < base.RowCount(); ++row) {
        teststore::QuestionRecord r = base.Row(row);
        for (QString& value : r.values)
            value.detach();
        table.AppendRow(r);
    }
    return table;
}

// One random permutation applied to the table.
bench::Sample PermuteOnce(const teststore::QuestionTable& base, std::mt19937_64& generator)
{
    teststore::QuestionTable table = OwnCopy(base);
    const bench::Stopwatch clock;
    std::vector<int> order(std::size_t(table.RowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), generator);
    table.Reorder(order);
    const bench::Sample s = clock.Stop();
    benchmark::DoNotOptimize(table);
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Report report(argc, argv);
    const teststore::QuestionTable base = MakeTable(bench::Questions);
    QStringList record;
    {
        teststore::QuestionTable table = OwnCopy(base);
        run::ShuffleQuestions(table, record);
    }
    std::mt19937_64 generator(std::random_device{}());
    const int rounds = report.Rounds(41);

    const bench::Pair shuffle = bench::Alternate(
        rounds,
        [&] {
            teststore::QuestionTable table = OwnCopy(base);
            QStringList lstShuff;
            const bench::Stopwatch clock;
            run::ShuffleQuestions(table, lstShuff);
            const bench::Sample s = clock.Stop();
            benchmark::DoNotOptimize(table);
            return s;
        },
        [&] { return PermuteOnce(base, generator); });
    report.Ratio("shuffle of 32767 questions / one random permutation", shuffle.measuredWall, shuffle.baselineWall, 2);

    const bench::Pair replay = bench::Alternate(
        rounds,
        [&] {
            teststore::QuestionTable table = OwnCopy(base);
            const bench::Stopwatch clock;
            run::ReplayShuffle(table, record);
            const bench::Sample s = clock.Stop();
            benchmark::DoNotOptimize(table);
            return s;
        },
        [&] { return PermuteOnce(base, generator); });
    report.Ratio("replay of 32767 questions / one random permutation", replay.measuredWall, replay.baselineWall, 2);
    return report.Finish();
}
