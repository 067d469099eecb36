#pragma once

// The data the benchmarks work on, built before any timing.

#include "teststore/TestFolder.h"

#include <QByteArray>
#include <QString>

namespace bench {

inline constexpr int Questions = 32767;

// A test of 32767 questions, each with a question text of 200 characters, Latin and
// Cyrillic mixed, and the default variants.
teststore::TestData BigTest();

// The bytes of `runs` run-start and result records: 11 journal entries a run.
QByteArray JournalBytes(int runs, int firstRun = 0);
// Writes a journal of `runs` runs into the program folder; false when it could not.
bool WriteJournal(const QString& programFolder, int runs);

// Reads a file in blocks and adds up its bytes: the least any reader must do.
// Returns the number of bytes read, or -1.
qint64 ReadAndTouch(const QString& path, unsigned& sum);
// The same for `length` bytes from `offset` on.
qint64 ReadAndTouch(const QString& path, qint64 offset, qint64 length, unsigned& sum);

}  // namespace bench
