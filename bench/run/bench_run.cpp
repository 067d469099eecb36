// The question shuffle and its replay at the largest test (32767 questions) against one
// of 4096: growth no worse than N log N keeps the ratio at about 8 x 15 / 12 = 10.
// The order alone (the draws and the order statistics) is measured on its own too: the
// whole shuffle also moves 11 x 32767 strings to their new rows, and that part is bound
// by the memory caches (the larger test no longer fits the processor's near cache).

#include "bench/BenchRatio.h"

#include "run/RunLogic.h"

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

// The run window owns its loaded table alone; so does each round here (the copy and its
// release stay outside the measured time).
teststore::QuestionTable OwnCopy(const teststore::QuestionTable& base)
{
    teststore::QuestionTable table = base;
    for (int f = 0; f < teststore::QuestionFieldCount; ++f)
        table.Set(f, 0, table.Get(f, 0));
    return table;
}

void BM_Shuffle(benchmark::State& state)
{
    const teststore::QuestionTable base = MakeTable(int(state.range(0)));
    teststore::QuestionTable table;
    QStringList record;
    for (auto _ : state) {
        state.PauseTiming();
        table = OwnCopy(base);
        record.clear();
        state.ResumeTiming();
        run::ShuffleQuestions(table, record);
        benchmark::DoNotOptimize(table);
    }
}

void BM_Replay(benchmark::State& state)
{
    const teststore::QuestionTable base = MakeTable(int(state.range(0)));
    QStringList record;
    {
        teststore::QuestionTable table = base;
        run::ShuffleQuestions(table, record);
    }
    teststore::QuestionTable table;
    for (auto _ : state) {
        state.PauseTiming();
        table = OwnCopy(base);
        state.ResumeTiming();
        run::ReplayShuffle(table, record);
        benchmark::DoNotOptimize(table);
    }
}

void BM_ShuffleOrder(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        const run::DrawRow draw = run::RandomDraws();
        std::vector<int> moves;
        moves.reserve(std::size_t(rows));
        for (int r = rows; r > 0; --r)
            moves.push_back(draw(r));
        benchmark::DoNotOptimize(run::MoveRowsToEnd(rows, moves));
    }
}

BENCHMARK(BM_Shuffle)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShuffleOrder)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv,
                                {{"shuffle of 32767 questions / shuffle of 4096", "BM_Shuffle/32767", "BM_Shuffle/4096", 10},
                                 {"replay of 32767 questions / replay of 4096", "BM_Replay/32767", "BM_Replay/4096", 10},
                                 {"order of 32767 questions / order of 4096", "BM_ShuffleOrder/32767",
                                  "BM_ShuffleOrder/4096", 10}});
}
