// Coded text: decoding never crashes, and whatever decodes encodes and decodes again
// to the same text.

#include "fuzz/FuzzCorpus.h"

#include "teststore/CodedText.h"
#include "teststore/Cp1251.h"

QList<QByteArray> fuzz::StartingCorpus()
{
    QString all;
    // Takes every byte value through the code page, so one sample covers all its characters.
    for (int c = 0; c < 256; ++c)
        all.append(teststore::Cp1251Char(uchar(c)));
    return {teststore::EncodeText(u"Вопрос №1\r\nс переносом"),
            teststore::EncodeText(all),
            "12$24$",
            "0$$",
            "1a$",
            "99999999$",
            "12$34"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView coded(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto text = teststore::DecodeText(coded);
    // Input the decoder refuses is a valid outcome and ends the run without a check.
    if (text) {
        const QByteArray again = teststore::EncodeText(*text);
        fuzz::Check(again.count('$') == text->size(), "one token per character");
        // Texts are compared, not bytes, because the input may spell a character differently from
        // the encoder's own output.
        const auto back = teststore::DecodeText(QByteArrayView(again));
        fuzz::Check(back && *back == *text, "decode(encode(decode(x))) == decode(x)");
    }
    return 0;
}
