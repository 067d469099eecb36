#pragma once

// The runner's rules that need no window: word wrap of question texts, the question
// shuffle and its replay, scoring, the success percentage, the bonus and the grading
// of the result screen.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "teststore/AnswerKey.h"
#include "teststore/QuestionTable.h"

namespace run {

// ---- Question text ----------------------------------------------------------------

// The question label holds 41 columns of its fixed-pitch font and 7 rows.
inline constexpr int WrapColumns = 41;
inline constexpr int QuestionRows = 7;

// Cuts a question text into display lines of at most 41 columns. Every character counts
// one column, CR and LF included; a line is cut after its last blank when it reaches 41
// columns, closed after CR LF, and cut at 41 columns when it holds no blank. The lines
// keep every character, so joined they give the text back. An empty text gives no line.
QStringList WrapQuestionText(const QString& text);

// ---- Question order ---------------------------------------------------------------

// Gives the row to move for one shuffle step: a whole number from 0 to remaining - 1.
using DrawRow = std::function<int(int remaining)>;
// The draws of one shuffle: the whole part of remaining times a uniform draw in [0, 1),
// from a fast generator started afresh from system entropy for every shuffle.
DrawRow RandomDraws();

// The order that moving row k to the end of the table, for each k of `moves` in turn,
// leaves: item i is the original row now standing at row i. A k outside the table moves
// nothing. Costs O((rows + moves) log(rows + moves)).
std::vector<int> MoveRowsToEnd(int rowCount, const std::vector<int>& moves);

// Puts the rows into `order` (original row of each new row), all eleven lists together;
// the values are moved, not copied.
void PermuteRows(teststore::QuestionTable& table, const std::vector<int>& order);

// Shuffles the table: at step s, with r = rows - s rows not yet drawn, k := draw(r) and
// row k is moved to the end; k is appended to `lstShuff` as decimal text. Returns the
// order, so values that travel with their rows can follow. Without a draw, RandomDraws.
std::vector<int> ShuffleQuestions(teststore::QuestionTable& table, QStringList& lstShuff,
                                  const DrawRow& draw = {});

// Applies a shuffle record to the table in file order: each item, read as a 16-bit
// integer, names the row moved to the end. Items that are no number or name no row of
// the table move nothing. The record is not changed.
std::vector<int> ReplayShuffle(teststore::QuestionTable& table, const QStringList& lstShuff);

// ---- Scoring ------------------------------------------------------------------------

// Adds points held as text to a 16-bit total: the nearest whole number of the sum, a half
// to the even neighbour; beyond the 16-bit range it saturates. A text that is not a
// number adds 0.
std::int16_t AddPoints(std::int16_t total, const QString& points);

// The sum of every row's points, added row by row as AddPoints does.
std::int16_t MaximumScore(const QStringList& lstBall);

// The answer type of a row: 1 to 5, or 0 for a text that is not one of them.
enum AnswerType {
    UnknownType = 0,
    MultipleChoice = 1,
    SingleChoice = 2,
    MultipleChoiceWeighted = 3,
    SingleChoiceWeighted = 4,
    TypedAnswer = 5,
};
AnswerType AnswerTypeOf(const QString& text);

// The fields of a key cut at every "~".
using teststore::KeyFields;

// The marked variants' numbers joined in ascending order ("135"); empty for none.
using Marks = std::array<bool, 6>;
QString AnswerString(const Marks& marked);

struct Scored {
    std::int16_t score = 0;
    bool answered = false;  // scored as answered: never a wrong-answer row
};

// Scores the marks of a choice question (types 1 to 4). Types 1 and 2: the key equal to
// the answer string adds the points. Types 3 and 4: every marked variant adds its own key
// field and counts as answered. A typed answer or an unknown type scores nothing here.
Scored ScoreMarks(AnswerType type, const QString& key, const QString& points, const Marks& marked,
                  std::int16_t score);

// A typed-answer key: the case flag, then accepted answers and their points alternating.
struct TypedAnswerKey {
    std::optional<QString> caseFlag;  // none when the key holds no "~"
    QStringList answers;              // lstDeVar
    QStringList points;               // lstDeBal; one shorter when the key ends after an answer
};
TypedAnswerKey ParseTypedAnswerKey(const QString& key);

// The index of the last accepted answer that matches the typed text, or -1. A case flag
// whose number is not 0 compares exactly; otherwise both are compared in upper case by
// Unicode rules (Cyrillic included). Nothing is trimmed.
int MatchTypedAnswer(const QStringList& answers, const QString& caseFlag, const QString& typed);

// ---- Result -------------------------------------------------------------------------

// The largest whole number not above got / max x 100, computed exactly; 0 when max is 0.
int SuccessPercentage(int got, int max);

// The bonus points: the whole part of the remaining seconds divided by the test's seconds
// per bonus point when that is a positive number, else by 30.
int BonusPoints(const QString& remainingSeconds, const QString& secondsPerPoint);
// "Бонус за быстрое прохождение B очков." when the bonus setting is not "0", else empty.
QString BonusText(const QString& bonusSetting, const QString& remainingSeconds);

// "Набрано баллов N из M, успешность P%." or, at a time-out, "Вы набрали балов N из M, ...".
QString ResultText(bool timeOut, const QString& got, const QString& max, int percentage);

// Which of the five grade pictures (index 0 for band 1, "Отлично", to 4 for "Очень
// плохо") a percentage shows, each test on its own, bounds inclusive. A bound that is
// missing or no number holds for nothing.
std::array<bool, 5> KnowledgeGrade(const QStringList& lstTst, double percentage);

// The conclusion of the last conclusion range that holds the percentage, if any.
std::optional<QString> ConclusionFor(const QStringList& lstTst, double percentage);

// ---- Review of wrong answers ----------------------------------------------------

// The variant boxes a review row highlights as right: for a single choice ("2") the
// variant its key names, for a multiple choice ("1") every variant whose digit the key
// holds; nothing for the other types, nor for a key part that names no variant 1 to 6.
std::array<bool, 6> RightVariants(const QString& type, const QString& key);

// The case line of a typed-answer row: "Регистр важен" for the flag "1", "Регистр
// неважен" for "0"; none for anything else (the line then keeps what it showed).
std::optional<QString> CaseLine(const QString& caseFlag);

// ---- Settings as the run window reads them ---------------------------------------

// The number of variant rows: the setting's whole number, at most 6 and not below 0;
// a text that is no number shows all six.
int VariantRows(const QString& variantCount);

// Tops of the decorated answer picture, the plain button and the decorated caption.
struct AnswerControlTops {
    int image3;
    int command1;
    int label3;
};
AnswerControlTops AnswerControlPlace(const QString& variantCount);

// The seconds a countdown starts from: the limit's whole number when it is at least 1;
// none (no countdown) for a text that is no number or a limit below one second.
std::optional<int> CountdownSeconds(const QString& limit);

// Where the viewer shows a picture of w x h twips on a window of W x H twips: at its own
// size in the bottom-right corner when both are below 15420 x 11580, else at half size.
struct ViewerPlace {
    int left;
    int top;
    int width;
    int height;
    QString caption;
};
ViewerPlace PicturePlace(int w, int h, int W, int H);

}  // namespace run
