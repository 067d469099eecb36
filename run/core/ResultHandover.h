#pragma once

#include <QString>

#include <optional>

namespace run {

// What the end of a run hands to the result screen, which fills itself from it.
struct ResultHandover {
    QString testName;              // Label2
    qint64 elapsedSeconds = 0;     // Label1's Tag
    QString testee;                // Label5
    std::optional<QString> bonus;  // lblBonus; none while the bonus is off (it stays empty)
    QString result;                // lblBall: the result text
    bool narrowExit = false;       // the wrong-answer report is on: "ВЫХОД" uncovers the review button
    int percentage = 0;            // lblBall's Tag: the success percentage
};

}  // namespace run
