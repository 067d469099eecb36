#include "run/core/RunState.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/Numbers.h"
#include "run/core/RunResult.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"
#include "teststore/TestName.h"

namespace run {

using teststore::Item;

namespace {

// After the question order changed: each row's saved question number follows its row
// (order: the original row now standing at each row).
void FollowQuestionOrder(RunState& state, const std::vector<int>& order)
{
    QList<int> numbers;
    numbers.reserve(int(order.size()));
    for (int row : order)
        numbers.append(state.questionNumber.value(row, row + 1));
    state.questionNumber = std::move(numbers);
}

void ComputeMaximumScore(RunState& state)
{
    state.forMaxBall = QString::number(MaximumScore(state.table.lstBall()));
}

void AppendWrongAnswer(RunState& state, int q)
{
    state.wrongAnswers.append(WrongAnswerFrom(state.table, q));
}

}  // namespace

bool PlainLookOn(const RunState& state)
{
    return Item(state.List8, teststore::PlainLook) == u"1";
}

bool ShuffleOn(const RunState& state)
{
    return base::NumberOr0(Item(state.List8, teststore::QuestionShuffle)) != 0;
}

bool WrongAnswerReportOn(const RunState& state)
{
    return Item(state.List8, teststore::WrongAnswerReport) == u"1";
}

bool LoadRunTest(RunState& state, const QString& folderPath)
{
    teststore::TestData data;
    const bool ok = teststore::ReadTestFolder(folderPath, data) == teststore::ReadStatus::Ok &&
                    data.table.RowCount() <= teststore::MaxRows;
    if (!ok) {
        // Never a half-loaded run: nothing of the test stays.
        state.List8.clear();
        state.table.Clear();
        state.lstTst.clear();
        state.questionNumber.clear();
        return false;
    }
    state.List8 = std::move(data.List8);
    state.table = std::move(data.table);
    state.lstTst = std::move(data.lstTst);
    state.questionNumber.clear();
    state.questionNumber.reserve(state.table.RowCount());
    for (int row = 0; row < state.table.RowCount(); ++row)
        state.questionNumber.append(row + 1);
    return true;
}

void ClearLoadedRun(RunState& state)
{
    state.List8.clear();
    state.List8Tag.clear();
    state.table.Clear();
    state.questionNumber.clear();
    state.lstTst.clear();
    state.lstShuff.clear();

    state.currentQuestion = 0;
    state.score = 0;
    state.forNowQ = QStringLiteral("0");
    state.forNowBall = QStringLiteral("0");
    state.forMaxBall = QStringLiteral("0");
}

void StartRunOrder(RunState& state, const DrawRow& draw)
{
    if (ShuffleOn(state))
        FollowQuestionOrder(state, ShuffleQuestions(state.table, state.lstShuff, draw));
    ComputeMaximumScore(state);
}

std::optional<int> TakeRestoredRun(RunState& state, const RestoredRunHandover& restore)
{
    // The saved place and order must fit the test as it is now; a test changed since the
    // interruption is not resumed at a wrong question.
    const int rows = state.table.RowCount();
    const std::optional<int> row = ResumeRow(restore.row, rows);
    const std::optional<std::int16_t> saved = RestoredScore(restore.score);
    if (!row || !saved || (ShuffleOn(state) && !ShuffleRecordFits(restore.shuffle, rows)))
        return std::nullopt;
    state.forNowBall = QString::number(*saved);
    state.List8Tag = QString::number(*saved);
    state.lstShuff = restore.shuffle;
    return row;
}

RunNext ResumeRunOrder(RunState& state, const QString& savedRow)
{
    if (ShuffleOn(state))
        FollowQuestionOrder(state, ReplayShuffle(state.table, state.lstShuff));
    // The restore lets only a row of the test or the end of it through; the clamp keeps
    // any other caller inside the test as well.
    const int rows = state.table.RowCount();
    state.currentQuestion = std::int16_t(std::clamp<int>(base::ToInt16(savedRow).value_or(0), 0, rows));
    state.score = base::ToInt16(state.List8Tag).value_or(0);
    ComputeMaximumScore(state);
    if (state.currentQuestion >= rows) {
        // Saved after its last answer: the run is over, and asking that question again
        // would count its points twice.
        state.forNowQ = QString::number(rows);
        return RunNext::Result;
    }
    return RunNext::Question;
}

void TakeTypedAnswerKey(RunState& state, int q)
{
    state.lstDeVar.clear();
    state.lstDeBal.clear();
    const TypedAnswerKey key = ParseTypedAnswerKey(state.table.Get(teststore::FieldKey, q));
    if (key.caseFlag)
        state.lstDeVarTag = *key.caseFlag;
    state.lstDeVar = key.answers;
    state.lstDeBal = key.points;
}

void ScoreTypedAnswer(RunState& state, const QString& typed)
{
    const int match = MatchTypedAnswer(state.lstDeVar, state.lstDeVarTag, typed);
    if (match >= 0)
        state.score = AddPoints(state.score, Item(state.lstDeBal, match));
    else if (WrongAnswerReportOn(state))
        AppendWrongAnswer(state, state.currentQuestion);
}

RunNext TakeAnswer(RunState& state, const Marks& marked)
{
    const int q = state.currentQuestion;
    const AnswerType t = AnswerTypeOf(state.table.Get(teststore::FieldType, q));

    bool answered = false;
    if (t != TypedAnswer) {
        const QString key = state.table.Get(teststore::FieldKey, q);
        if (t == MultipleChoiceWeighted || t == SingleChoiceWeighted)
            state.lstWithAns = KeyFields(key);
        const Scored scored = ScoreMarks(t, key, state.table.Get(teststore::FieldPoints, q), marked, state.score);
        state.score = scored.score;
        answered = scored.answered;
    }
    if (WrongAnswerReportOn(state) && !answered && t != TypedAnswer)
        AppendWrongAnswer(state, q);

    state.currentQuestion = std::int16_t(q + 1);
    state.forNowBall = QString::number(state.score);
    // Also a test without questions ends at its first answer instead of running on.
    if (state.currentQuestion >= state.table.RowCount()) {
        // The recovery file then records the run as over: its line 5 is the number of
        // questions, not the row of the question just answered.
        state.forNowQ = QString::number(state.table.RowCount());
        return RunNext::Result;
    }
    state.forNowQ = QString::number(state.currentQuestion);
    return RunNext::Question;
}

QString MediaCopyPath(const RunState& state, const QString& programFolder, const QString& testName, int q)
{
    const QString reference = state.table.Get(teststore::FieldMedia, q);
    if (reference.isEmpty() || reference == u"0" || !teststore::IsPlainFolderName(testName))
        return QString();
    const int number = state.questionNumber.value(q, q + 1);
    return teststore::TestFolderPath(programFolder, testName) + u'/' + teststore::MediaCopyName(number - 1, reference);
}

RecoveryState RecoveryStateOf(const RunState& state, const RunCaptions& captions, const QDate& today)
{
    RecoveryState saved;
    saved.testName = captions.testName;
    saved.testee = captions.testee;
    saved.dateLine = RecoveryDateLine(today);
    saved.score = state.forNowBall;
    saved.answered = state.forNowQ;
    saved.remaining = captions.remaining;
    saved.shuffle = state.lstShuff;
    return saved;
}

void WriteRecoveryFile(RunState& state, const QString& programFolder, const RunCaptions& captions)
{
    if (state.saveFailed == -1)
        return;
    const std::optional<double> protection = base::ToNumber(Item(state.List8, teststore::CrashProtection));
    // A setting that is no number counts as a failed write.
    if (!protection) {
        state.saveFailed = -1;
        return;
    }
    if (*protection != 1)
        return;
    if (!SaveRecoveryFile(programFolder, RecoveryStateOf(state, captions, base::Now().date())))
        state.saveFailed = -1;
}

ResultHandover ResultOf(const RunState& state, const RunCaptions& captions, bool timeOut)
{
    ResultHandover result;
    result.testName = captions.testName;
    result.elapsedSeconds = state.ElapsedSeconds;
    result.testee = captions.testee;
    const QString bonus = Item(state.List8, teststore::FastCompletionBonus);
    if (bonus != u"0")
        result.bonus = BonusText(bonus, captions.remaining);
    result.percentage =
        SuccessPercentage(base::ToInt16(state.forNowBall).value_or(0), base::ToInt16(state.forMaxBall).value_or(0));
    result.result = ResultText(timeOut, state.forNowBall, state.forMaxBall, result.percentage);
    result.narrowExit = WrongAnswerReportOn(state);
    return result;
}

}  // namespace run
