// The readers of data.tzv and tst.tzv: never crash, keep the question lists aligned, read
// a file in blocks as they read it whole, keep every field within their bound, and a
// table read back from what the writer makes of it is the same table.

#include "fuzz/FuzzCorpus.h"

#include "teststore/TestFileReader.h"
#include "teststore/TestFolder.h"

#include <algorithm>

QList<QByteArray> fuzz::StartingCorpus()
{
    teststore::QuestionTable table;
    table.Resize(3);
    table.Set(teststore::FieldKey, 1, QStringLiteral("1~Москва~2~"));
    // A text long enough for the reader to take many bytes of it at a time.
    table.Set(teststore::FieldText, 2, QStringLiteral("Длинный вопрос, a long question: ").repeated(8));
    const QStringList settings = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("tst")};
    const QStringList grading = {QStringLiteral("1"), QStringLiteral("91-=-100"), QStringLiteral("0-=-15")};
    const QByteArray data = teststore::DataFileBytes(settings, table);
    return {data, data.left(data.size() / 2), teststore::GradingFileBytes(grading), QByteArray("\r\n\r\n12$#"),
            QByteArray("##$#\n\r#")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList settings;
    teststore::QuestionTable table;
    const teststore::ReadStatus status = teststore::ParseDataFile(bytes, settings, table);
    // Read in blocks (of a size the input's first byte gives), the file reads the same:
    // a block may end anywhere, inside a token or a window of many bytes.
    if (!bytes.isEmpty()) {
        const qsizetype block = 1 + static_cast<unsigned char>(bytes[0]);
        teststore::DataFileParser parser;
        for (qsizetype at = 0; at < bytes.size(); at += block)
            parser.Feed(bytes.sliced(at, std::min(block, bytes.size() - at)));
        QStringList blockSettings;
        teststore::QuestionTable blockTable;
        const teststore::ReadStatus blockStatus = parser.Finish(blockSettings, blockTable);
        fuzz::Check(blockStatus == status, "same status in blocks");
        if (status == teststore::ReadStatus::Ok)
            fuzz::Check(blockSettings == settings && blockTable == table, "same test in blocks");
    }
    // A field bound that short inputs reach (from the second byte): the same whole and
    // in blocks, and what passes it is what the full bound reads, no field beyond it.
    if (bytes.size() > 1) {
        const qsizetype bound = static_cast<unsigned char>(bytes[1]) % 32;
        const qsizetype block = 1 + static_cast<unsigned char>(bytes[0]) % 16;
        teststore::DataFileParser whole(bound);
        teststore::DataFileParser blocks(bound);
        whole.Feed(bytes);
        for (qsizetype at = 0; at < bytes.size(); at += block)
            blocks.Feed(bytes.sliced(at, std::min(block, bytes.size() - at)));
        QStringList wholeSettings, blockSettings;
        teststore::QuestionTable wholeTable, blockTable;
        const teststore::ReadStatus wholeStatus = whole.Finish(wholeSettings, wholeTable);
        fuzz::Check(blocks.Finish(blockSettings, blockTable) == wholeStatus, "same bounded status in blocks");
        if (wholeStatus == teststore::ReadStatus::Ok) {
            fuzz::Check(status == teststore::ReadStatus::Ok && wholeSettings == settings && wholeTable == table &&
                            blockSettings == settings && blockTable == table,
                        "the bound drops no field");
            bool within =
                std::all_of(settings.begin(), settings.end(), [bound](const QString& f) { return f.size() <= bound; });
            for (int f = 0; f < teststore::QuestionFieldCount; ++f)
                within = within && std::all_of(table.List(f).begin(), table.List(f).end(),
                                               [bound](const QString& v) { return v.size() <= bound; });
            fuzz::Check(within, "no field beyond the bound");
        }
        teststore::GradingFileParser wholeGrading(bound);
        teststore::GradingFileParser blockGrading(bound);
        wholeGrading.Feed(bytes);
        for (qsizetype at = 0; at < bytes.size(); at += block)
            blockGrading.Feed(bytes.sliced(at, std::min(block, bytes.size() - at)));
        QStringList wholeLines, blockLines;
        const teststore::ReadStatus gradingStatus = wholeGrading.Finish(wholeLines);
        fuzz::Check(blockGrading.Finish(blockLines) == gradingStatus && blockLines == wholeLines,
                    "same bounded grading lines in blocks");
        fuzz::Check(std::all_of(wholeLines.begin(), wholeLines.end(),
                                [bound](const QString& line) { return line.size() <= bound; }),
                    "no grading line beyond the bound");
    }
    if (status == teststore::ReadStatus::Ok) {
        for (int f = 0; f < teststore::QuestionFieldCount; ++f)
            fuzz::Check(table.List(f).size() == table.RowCount(), "lists aligned");
        QStringList settingsAgain;
        teststore::QuestionTable tableAgain;
        const QByteArray written = teststore::DataFileBytes(settings, table);
        fuzz::Check(teststore::ParseDataFile(written, settingsAgain, tableAgain) == teststore::ReadStatus::Ok,
                    "the writer's bytes read back");
        fuzz::Check(tableAgain == table, "same table after a write");
    }
    QStringList lstTst;
    if (teststore::ParseGradingFile(bytes, lstTst) == teststore::ReadStatus::Ok) {
        QStringList again;
        // A line of its own holds no line break, so the grading lines round-trip.
        bool plain = true;
        for (const QString& line : lstTst)
            plain = plain && !line.contains(u'\r') && !line.contains(u'\n');
        if (plain) {
            fuzz::Check(
                teststore::ParseGradingFile(teststore::GradingFileBytes(lstTst), again) == teststore::ReadStatus::Ok &&
                    again == lstTst,
                "grading lines round-trip");
        }
    }
    return 0;
}
