#pragma once

#include <QString>
#include <QStringList>

namespace run {

// What the restore offer hands over to resume an interrupted run: the recovery file's
// values as the offer shows and holds them.
struct RestoredRunHandover {
    QString testName;
    QString testee;
    QString score;        // the saved score
    QString row;          // the row of the next question
    QString remaining;    // the remaining seconds; "0": no time limit
    QStringList shuffle;  // the shuffle record
};

}  // namespace run
