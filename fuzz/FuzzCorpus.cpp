/*
 * Gives the fuzz targets their shared start-up step and their way to fail. libFuzzer calls
 * LLVMFuzzerInitialize once before the first input, and there the process may write its samples
 * and exit instead of fuzzing.
 */
#include "fuzz/FuzzCorpus.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void WriteCorpusIfAsked()
{
    const QByteArray folder = qgetenv("ZORVIN_FUZZ_WRITE_CORPUS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    int n = 0;
    for (const QByteArray& sample : StartingCorpus()) {
        QFile f(QString::fromLocal8Bit(folder) + QStringLiteral("/sample-%1").arg(++n));
        if (!f.open(QIODevice::WriteOnly) || f.write(sample) != sample.size()) {
            std::fprintf(stderr, "cannot write the corpus\n");
            std::exit(1);
        }
    }
    std::printf("%d samples written\n", n);
    std::exit(0);
}

void Broken(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    // abort() raises a signal that libFuzzer reports as a crash, keeping the input.
    std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteCorpusIfAsked();
    return 0;
}
