#pragma once

#include <QByteArray>
#include <QList>

namespace fuzz {

// The samples a target starts from; each target defines its own.
QList<QByteArray> StartingCorpus();

// Writes the samples into the folder named by ZORVIN_FUZZ_WRITE_CORPUS and ends the
// process, when that variable is set; otherwise returns.
void WriteCorpusIfAsked();

// Stops the fuzzer with a report when an invariant does not hold.
[[noreturn]] void Broken(const char* what);
inline void Check(bool holds, const char* what)
{
    if (!holds)
        Broken(what);
}

}  // namespace fuzz
