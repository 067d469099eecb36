// A test of 32767 questions: loading it against reading its bytes and touching each
// once, and saving it against writing the same bytes.

#include "bench/BenchRatio.h"

#include "teststore/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// Also the row count LoadTest requires, so a partial load is never timed as a whole one.
constexpr int Questions = 32767;

QTemporaryDir &workDir()
{
    // Made on the first call and removed with all its content when the program ends; the folders
    // of every benchmark here lie inside it.
    static QTemporaryDir dir;
    return dir;
}

const teststore::TestData &bigTest()
{
    // Built once, on the first call, which both the load and the save benchmarks make before their
    // loops, so the building is never timed.
    static const teststore::TestData test = [] {
        teststore::TestData t;
        t.List8 = {"32767", "6", "1", "1", "0", "0", "0", "0", "tst"};
        // 200 characters, Latin and Cyrillic mixed.
        QString text;
        const QString piece = QStringLiteral("Вопрос о физике, question ");
        // The piece has 26 characters: seven give 182, the eighth 208, and the cut below leaves
        // exactly 200.
        while (text.size() < 200)
            text += piece;
        text.truncate(200);
        t.table.Reserve(Questions);
        for (int i = 0; i < Questions; ++i) {
            teststore::QuestionRecord q = teststore::NewQuestionDefaults(i + 1);
            q[teststore::FieldText] = text;
            t.table.AppendRow(q);
        }
        // The kind comes first, then the bands from the highest down, without gaps: each lower
        // bound is one above the next upper bound, as 91 follows 90.
        t.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        return t;
    }();
    return test;
}

const QString &folder()
{
    static const QString path = [] {
        const QString p = workDir().path() + QStringLiteral("/Большой тест");
        teststore::WriteTestFolder(p, bigTest(), QString());
        return p;
    }();
    return path;
}

void LoadTest(benchmark::State &state)
{
    const QString path = folder();
    for (auto _ : state) {
        // Declared inside the loop, so each round fills an empty object, and releasing it counts
        // in the time too.
        teststore::TestData t;
        const auto status = teststore::ReadTestFolder(path, t);
        if (status != teststore::ReadStatus::Ok || t.table.RowCount() != Questions)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(LoadTest)->Unit(benchmark::kMillisecond);

void ReadAndTouchBytes(benchmark::State &state)
{
    const QString path = folder();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const char *name : {"/data.tzv", "/tst.tzv"}) {
            QFile f(path + QLatin1String(name));
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            // The cast keeps bytes above 127 positive, and the sum may wrap, since it only forces
            // each byte to be read.
            for (char c : bytes)
                sum += static_cast<unsigned char>(c);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReadAndTouchBytes)->Unit(benchmark::kMillisecond);

void SaveTest(benchmark::State &state)
{
    const teststore::TestData &test = bigTest();
    const QString path = workDir().path() + QStringLiteral("/Сохранённый тест");
    for (auto _ : state) {
        const teststore::SaveReport report = teststore::WriteTestFolder(path, test, QString());
        if (!report.Ok())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveTest)->Unit(benchmark::kMillisecond);

// The same bytes written the way a save writes them (replaced atomically and flushed to
// the disk), so the ratio shows what coding the test costs on top of the writing.
void WriteSameBytes(benchmark::State &state)
{
    const teststore::TestData &test = bigTest();
    // Coded before the loop: this benchmark times the writing alone, which is what the ratio
    // divides by.
    const QByteArray data = teststore::DataFileBytes(test.List8, test.table);
    const QByteArray grading = teststore::GradingFileBytes(test.lstTst);
    const QString path = workDir().path() + QStringLiteral("/plain");
    // QSaveFile does not create a missing folder.
    QDir().mkpath(path);
    for (auto _ : state) {
        // The pairs hold pointers, so the byte arrays are not copied in the timed loop.
        for (const auto &[name, bytes] : {std::pair{"/data.tzv", &data}, std::pair{"/tst.tzv", &grading}}) {
            QSaveFile f(path + QLatin1String(name));
            if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit())
                state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(WriteSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The names must match the registered functions, or the ratio prints "not measured". With a
    // goal of 4.0, 20 ms against 4 ms gives 5.00 and MISSED.
    return bench::RunWithRatios(argc, argv,
                                {{"load 32767 questions / read and touch the bytes", "LoadTest",
                                  "ReadAndTouchBytes", 4.0},
                                 {"save 32767 questions / write the same bytes", "SaveTest", "WriteSameBytes", 4.0}});
}
