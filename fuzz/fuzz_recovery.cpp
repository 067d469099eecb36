// The recovery file's reader never crashes and never leaves a line end inside a line;
// whatever it reads, a shuffle record that passes the fit check replays into a true
// order of the test, and the saved place and score are judged without a crash.

#include "fuzz/FuzzCorpus.h"

#include <algorithm>
#include <numeric>

#include "run/core/RecoveryFile.h"
#include "run/core/Shuffle.h"
#include "teststore/Cp1251.h"

QList<QByteArray> fuzz::StartingCorpus()
{
    run::RecoveryState s;
    s.testName = QStringLiteral("Физика");
    s.testee = QStringLiteral("Иванов Пётр");
    s.dateLine = run::RecoveryDateLine(QDate(2026, 3, 14));
    s.score = QStringLiteral("7");
    s.answered = QStringLiteral("3");
    s.remaining = QStringLiteral("65");
    const QByteArray plain = run::RecoveryFileBytes(s);
    s.shuffle = {QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1"),
                 QStringLiteral("0")};
    const QByteArray shuffled = run::RecoveryFileBytes(s);
    return {plain, shuffled, shuffled.left(shuffled.size() - 1), QByteArray("\r\n\r\r\n\n"), QByteArray()};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = run::RecoveryFileLines(bytes);
    for (const QString& line : lines)
        fuzz::Check(!line.contains(QStringLiteral("\r\n")), "no CR LF inside a line");
    fuzz::Check(lines.size() <= bytes.size(), "at most one line per byte");

    const QStringList record = lines.mid(6);
    // The test the record is checked against: as many rows as the record, and one less.
    for (const int rows : {int(record.size()), int(record.size()) - 1}) {
        if (rows < 0 || rows > 4096)
            continue;
        if (const auto row = run::ResumeRow(lines.value(4), rows))
            fuzz::Check(*row >= 0 && *row <= rows, "a row of the test or its end");
        run::RestoredScore(lines.value(3));
        if (!run::ShuffleRecordFits(record, rows))
            continue;
        teststore::QuestionTable table;
        for (int i = 0; i < rows; ++i)
            table.AppendRow(teststore::NewQuestionDefaults(i + 1));
        std::vector<int> order = run::ReplayShuffle(table, record);
        fuzz::Check(int(order.size()) == rows, "one row each");
        std::sort(order.begin(), order.end());
        std::vector<int> all(static_cast<std::size_t>(rows));
        std::iota(all.begin(), all.end(), 0);
        fuzz::Check(order == all, "a true order of the test");
    }

    // Lines written back read as the same lines (line breaks inside became blanks).
    if (lines.size() >= 6) {
        run::RecoveryState s{lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], record};
        const QStringList again = run::RecoveryFileLines(run::RecoveryFileBytes(s));
        fuzz::Check(again.size() == lines.size(), "as many lines again");
    }
    return 0;
}
