#pragma once

#include <QString>
#include <QStringList>

#include "teststore/AnswerKey.h"

#include <array>
#include <optional>

namespace editor {

// The rules by which the question page turns its controls into one row of the
// question table and back. Widget-free, so every case can be checked directly.

// The entries of the answer-type list; entry index + 1 is the stored answer type.
enum AnswerTypeIndex {
    MultipleChoiceIndex = 0,          // "Метка"
    SingleChoiceIndex = 1,            // "Переключатель"
    MultipleChoiceWeightedIndex = 2,  // "Метка, балы за варианты"
    SingleChoiceWeightedIndex = 3,    // "Переключатель, балы за варианты"
    TypedAnswerIndex = 4,             // "Ввод с клавиатуры"
    AnswerTypeCount = 5
};

inline constexpr int VariantRows = 6;
using RowFlags = std::array<bool, VariantRows>;
using RowTexts = std::array<QString, VariantRows>;

// Paging through the questions stores the sum of the positive variant points for a
// "Метка, балы за варианты" question; the saves store the largest value instead.
enum class StoreMode { Navigation, Save };

// The entry of the answer-type list for a stored type ("1" to "5"); none for a type
// that is not one of them.
std::optional<int> AnswerTypeIndexOf(const QString& storedType);
// The stored type of an entry: "1" to "5".
QString AnswerTypeText(int index);

// --- keys built from the page ---

// The row numbers of the ticked marks, ascending ("" when none is ticked).
QString MultipleChoiceKey(const RowFlags& ticked);
// The row number (1 to 6) of the chosen option; "" when none is chosen.
QString SingleChoiceKey(int chosenRow);
// Each points box's text as typed, followed by "~".
QString WeightedKey(const RowTexts& points);
// The case flag and "~", then every accepted answer and its points, each followed by "~".
QString TypedAnswerKey(bool caseMatters, const QStringList& answers, const QStringList& points);

// --- points built from the page ---
// A text that is not a number counts as 0 wherever a number is needed.

// "0" plus every box holding more than 0.
QString WeightedSumPoints(const RowTexts& points);
// The text of the last box holding the largest value, as typed ("05" stays "05"); a
// box that wins without holding a number gives "0", so the points stay a number.
QString WeightedMaxPoints(const RowTexts& points);
// The largest points of the accepted answers, never below 0.
QString TypedAnswerPoints(const QStringList& points);

// What the page holds of one question, for the key and the points.
struct AnswerControls {
    int typeIndex = -1;        // the entry of the answer-type list; -1 when none is chosen
    RowFlags ticked{};         // C1..C6
    int chosenRow = 0;         // O1..O6: 1 to 6, 0 when none is chosen
    RowTexts points;           // B1..B6
    QString questionPoints;    // txtBall
    bool caseMatters = true;   // Check1
    QStringList answers;       // lstVar
    QStringList answerPoints;  // lstVarBal
};

struct StoredAnswer {
    QString key;     // lstTrue
    QString type;    // lstType
    QString points;  // lstBall
};

// The key, type and points a store writes. With no entry chosen (a type that could not
// be read was shown) nothing is built: the caller keeps what the row held.
std::optional<StoredAnswer> BuildStoredAnswer(const AnswerControls& page, StoreMode mode);

// --- keys read back onto the page ---

// The fields of a key cut at every "~".
using teststore::KeyFields;
// Every character that is a digit from 1 to 6 ticks its row; anything else ticks nothing.
RowFlags TicksFromKey(const QString& key);
// The row to choose: the key read as a number, when it is 1 to 6.
std::optional<int> OptionFromKey(const QString& key);
// The first six fields into the six boxes; boxes without a field hold "0".
RowTexts WeightedPointsFromKey(const QString& key);

struct TypedAnswerList {
    std::optional<bool> caseMatters;  // "1" ticks, "0" unticks, anything else leaves the box
    QStringList answers;
    QStringList points;  // as long as answers: an answer without points gets an empty text
};
TypedAnswerList TypedAnswerFromKey(const QString& key);

}  // namespace editor
