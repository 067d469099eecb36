// Loading a test of 32767 questions against reading its bytes and touching each once.

#include "bench/BenchRatio.h"

#include "teststore/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int Questions = 32767;

const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/Большой тест");
        teststore::TestData t;
        t.List8 = {"32767", "6", "1", "1", "0", "0", "0", "0", "tst"};
        // 200 characters, Latin and Cyrillic mixed.
        QString text;
        const QString piece = QStringLiteral("Вопрос о физике, question ");
        while (text.size() < 200)
            text += piece;
        text.truncate(200);
        t.table.Reserve(Questions);
        for (int i = 0; i < Questions; ++i) {
            teststore::QuestionRecord q = teststore::NewQuestionDefaults(i + 1);
            q[teststore::FieldText] = text;
            t.table.AppendRow(q);
        }
        t.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
        teststore::WriteTestFolder(p, t, QString());
        return p;
    }();
    return path;
}

void LoadTest(benchmark::State &state)
{
    const QString path = folder();
    for (auto _ : state) {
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
            for (char c : bytes)
                sum += static_cast<unsigned char>(c);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReadAndTouchBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunWithRatios(argc, argv,
                                {{"load 32767 questions / read and touch the bytes", "LoadTest",
                                  "ReadAndTouchBytes", 4.0}});
}
