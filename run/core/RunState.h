#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "run/core/RecoveryFile.h"
#include "run/core/RestoredRunHandover.h"
#include "run/core/ResultHandover.h"
#include "run/core/Scoring.h"
#include "run/core/Shuffle.h"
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

// What a run keeps in the run window's visible controls, as the recovery file and the
// result take it from there.
struct RunCaptions {
    QString testName;   // lblTestName
    QString testee;     // lblFIO
    QString remaining;  // lblTime's Tag: the remaining seconds, "0" without a time limit
};

// ---- The settings as a run reads them -------------------------------------------------

// PlainLook: exactly "1".
bool PlainLookOn(const RunState& state);
// QuestionShuffle: any number but 0.
bool ShuffleOn(const RunState& state);
// WrongAnswerReport: exactly "1".
bool WrongAnswerReportOn(const RunState& state);

// ---- Loading --------------------------------------------------------------------------

// LoadRunTest: reads the test folder into List8, the question table and lstTst,
// replacing what they held; each row's question number is its row + 1. On failure the
// three are left empty and false is returned: never a half-loaded run.
bool LoadRunTest(RunState& state, const QString& folderPath);

// Puts back what a run start or a restore sets: the test, its order, the saved values,
// the score and the place. The elapsed seconds and saveFailed stay.
void ClearLoadedRun(RunState& state);

// ---- Start, restore and resume ----------------------------------------------------------

// What follows a step of a run: the question at currentQuestion, or the result screen.
enum class RunNext { Question, Result };

// StartRun's steps: with the shuffle on, a new shuffle, its record in lstShuff, which
// the question numbers follow; then the maximum score in forMaxBall. Without a draw,
// RandomDraws.
void StartRunOrder(RunState& state, const DrawRow& draw = {});

// The restore's check of the saved values against the test now loaded: the row, the
// score and, with the shuffle on, the record must fit. When they do, the saved score goes
// into forNowBall and List8Tag and the record into lstShuff, and the row to resume at is
// returned; none, and nothing set, when they do not.
std::optional<int> TakeRestoredRun(RunState& state, const RestoredRunHandover& restore);

// ResumeRun's steps: with the shuffle on, the replay of lstShuff, which the question
// numbers follow; currentQuestion the saved row (kept inside the test), score the saved
// score of List8Tag, forMaxBall the maximum. A run saved after its last answer is over:
// forNowQ then holds the number of questions, and the result follows.
RunNext ResumeRunOrder(RunState& state, const QString& savedRow);

// ---- The question on screen and its answer ----------------------------------------------

// The typed-answer key of row q into lstDeVar, lstDeBal and lstDeVarTag; a key without
// a "~" leaves the Tag as it was.
void TakeTypedAnswerKey(RunState& state, int q);

// CheckTypedAnswer before the answer is taken: the points of the last accepted answer
// that matches the typed text, or, with the report on, the wrong-answer row.
void ScoreTypedAnswer(RunState& state, const QString& typed);

// AnswerQuestion's steps: the marks of the question at currentQuestion scored by its
// type (a typed answer is scored by ScoreTypedAnswer), its wrong-answer row when the
// report is on and it was not answered, currentQuestion one row on, forNowBall the score
// and forNowQ the row of the next question, or the number of questions once the run is
// over.
RunNext TakeAnswer(RunState& state, const Marks& marked);

// The media copy of row q: in the test folder, under the number the question had when
// the test was saved (it travels with its row through the shuffle). Empty when the row
// has no attachment or the test name is no plain folder name.
QString MediaCopyPath(const RunState& state, const QString& programFolder, const QString& testName, int q);

// ---- The recovery file and the result ---------------------------------------------------

// The recovery file's lines for the run as it stands.
RecoveryState RecoveryStateOf(const RunState& state, const RunCaptions& captions, const QDate& today);

// WriteRecoveryFile, after every answer: the file is written only while crash protection
// is 1 and no write has failed. A write that fails, or a setting that is no number, is
// silent and ends the protection for this program run (saveFailed -1). Line 3 is the
// date of base::Now().
void WriteRecoveryFile(RunState& state, const QString& programFolder, const RunCaptions& captions);

// What the end of a run hands to the result screen.
ResultHandover ResultOf(const RunState& state, const RunCaptions& captions, bool timeOut);

}  // namespace run
