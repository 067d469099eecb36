#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "run/core/WrongAnswerRecord.h"
#include "teststore/QuestionTable.h"

namespace run {

// The state of a run: the loaded test in its run order, the testee's progress and the
// wrong answers. The run window holds the one value of a program run and changes it; the
// result screen and the review read it. What a run keeps in visible controls (the names
// of the test and the testee, the remaining seconds) stays in those controls.
struct RunState {
    // ---- Module values ------------------------------------------------------------------
    std::int16_t currentQuestion = 0;
    std::int16_t score = 0;
    // -1 once a write of the recovery file has failed: no further write is made.
    std::int16_t saveFailed = 0;
    // Seconds since the run window was loaded, counted by its TWork, whose Tag shows them too.
    qint64 ElapsedSeconds = 0;

    // ---- Hidden labels ------------------------------------------------------------------
    QString forNowQ = QStringLiteral("0");
    QString forNowBall = QStringLiteral("0");
    QString forMaxBall = QStringLiteral("0");

    // ---- Hidden lists -------------------------------------------------------------------
    QStringList List8;               // the settings line
    QString List8Tag;                // the score to restore
    teststore::QuestionTable table;  // lstQ, lstV1..lstV6, lstTrue, lstType, lstPict, lstBall
    QList<int> questionNumber;       // the saved (1-based) number of each row's question
    QStringList lstTst;
    QStringList lstShuff;
    QStringList lstWithAns;
    QStringList lstDeVar;
    QString lstDeVarTag = QStringLiteral("0");
    QStringList lstDeBal;
    // The WrongAnswerRecord, read by the result screen and the review.
    WrongAnswerRecord wrongAnswers;
};

}  // namespace run
