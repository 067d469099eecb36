#pragma once

#include <QString>

#include "run/core/RestoredRunHandover.h"
#include "run/core/RunStartHandover.h"

namespace run {

// How a restore went.
enum class RestoreStart {
    Started,      // the run window is on screen; the run resumes
    NotRecorded,  // the journal could not be written: nothing is set, the offer stays
    Unusable,     // the saved run does not fit its test (or the test cannot be read):
                  // nothing is set
};

// The run window as the windows that lead into a run or out of it reach it: the test
// choice starts a run, the restore offer resumes one or opens the test choice instead,
// and the exit confirmation records the testee it shows.
class RunHost {
public:
    virtual ~RunHost() = default;

    // The run start of the test choice; false, and nothing set, when the test cannot be
    // read.
    virtual bool BeginRun(const RunStartHandover& start) = 0;
    // The restore of the restore offer.
    virtual RestoreStart BeginRestoredRun(const RestoredRunHandover& restore) = 0;
    // The refused restore: the test choice opens, the run window ready behind it.
    virtual void ShowTestChoice() = 0;
    // The testee's name as the run window shows it.
    virtual QString TesteeName() const = 0;
};

}  // namespace run
