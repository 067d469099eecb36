#pragma once

#include <QString>

namespace run {

// What the test choice hands over to start a run.
struct RunStartHandover {
    QString testee;      // as typed, blanks at its ends included
    QString testName;    // the chosen test
    QString folderPath;  // its folder
};

}  // namespace run
