/*
 * Turns the texts a test stores into display lines, row order, points, percentage, bonus and
 * grade. Apart from Qt's global random generator no state is kept between calls: the running score
 * and the shuffle record are passed in. ShuffleQuestions draws row numbers, MoveRowsToEnd turns
 * them into an order and PermuteRows applies it; ReplayShuffle sends the recorded numbers down the
 * same path, so a table in the same starting order ends up the same. ScoreMarks handles marked
 * variants, while typed answers go through ParseTypedAnswerKey and MatchTypedAnswer.
 */
#include "run/RunLogic.h"

#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <cmath>

#include "teststore/GradingLines.h"
#include "teststore/Numbers.h"

namespace run {

using teststore::Item;

// ---- Question text ----------------------------------------------------------------

QStringList WrapQuestionText(const QString& text)
{
    QStringList lines;
    QString line;
    int columns = 0;
    int lastBlank = 0;  // column of the line's last blank; 0 for none
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        ++columns;
        if (c == u' ')
            lastBlank = columns;
        line += c;
        if (i > 0 && c == u'\n' && text.at(i - 1) == u'\r') {
            lines.append(line);
            line.clear();
            columns = 0;
            lastBlank = 0;
        }
        // The last character closes the line whatever its length. A text that ends in CR LF has
        // just had its line closed, so it gets an empty last line as well.
        if (i == n - 1) {
            lines.append(line);
        } else if (columns == WrapColumns) {
            // With the last blank at column 38, the line keeps 38 characters and the 3 after it
            // open the next line, which therefore starts at column count 3 with no blank in it.
            if (lastBlank > 0) {
                lines.append(line.left(lastBlank));
                line = line.mid(lastBlank);
            } else {
                // A word longer than a line: cut it at the label's width, so no display
                // line is wider than the label and scrolling stays in step.
                lines.append(line);
                line.clear();
            }
            columns = int(line.size());
            lastBlank = 0;
        }
    }
    return lines;
}

// ---- Question order ---------------------------------------------------------------

int ClockDraw(int remaining)
{
    if (remaining <= 0)
        return 0;
    const double u = QRandomGenerator::global()->generateDouble();  // [0, 1)
    // With remaining 10 and u 0.37 this gives 3. The upper limit holds even if the product should
    // round up to remaining.
    return std::min(int(remaining * u), remaining - 1);
}

namespace {

// Counts of occupied slotCount, for "which slot holds the k-th row still in the table".
class OccupiedSlots {
public:
    // A binary indexed tree: tree_[i] counts the occupied slots among the i & -i positions ending
    // at i, counted from 1. Each node is complete when the loop reaches it, so passing it on to
    // its parent once builds the tree in linear time.
    OccupiedSlots(int slotCount, int occupied) : tree_(std::size_t(slotCount) + 1, 0)
    {
        for (int i = 1; i <= slotCount; ++i) {
            if (i <= occupied)
                tree_[i] += 1;
            const int parent = i + (i & -i);
            if (parent <= slotCount)
                tree_[parent] += tree_[i];
        }
        // Leaves step_ at the largest power of two not above slotCount, the first stride of Find.
        for (step_ = 1; step_ * 2 <= slotCount; step_ *= 2) {
        }
    }

    void Add(int slot, int delta)
    {
        for (int i = slot + 1; i < int(tree_.size()); i += i & -i)
            tree_[i] += delta;
    }

    // The slot of the k-th (0-based) occupied slot; k must be below the occupied count.
    int Find(int k) const
    {
        // Walks down by halving strides, skipping a block only while it holds fewer than the rows
        // still sought. With slots 0, 2 and 3 of four occupied and k = 1, rest is 2: stride 4
        // counts 3 and is refused, stride 2 counts 1 and is taken, stride 1 is refused, which
        // gives slot 2.
        int pos = 0;
        int rest = k + 1;
        for (int step = step_; step > 0; step /= 2) {
            const int next = pos + step;
            if (next < int(tree_.size()) && tree_[next] < rest) {
                pos = next;
                rest -= tree_[next];
            }
        }
        return pos;  // 1-based position pos + 1 is the slot pos
    }

private:
    std::vector<int> tree_;
    int step_ = 1;
};

}  // namespace

std::vector<int> MoveRowsToEnd(int rowCount, const std::vector<int>& moves)
{
    rowCount = std::max(rowCount, 0);
    // Each move empties the row's slot and fills the next slot after the table's end, so
    // the order of the occupied slotCount is the order of the table after the moves.
    const int slotCount = rowCount + int(moves.size());
    OccupiedSlots occupied(slotCount, rowCount);
    std::vector<int> slotRow(std::size_t(slotCount), -1);
    for (int i = 0; i < rowCount; ++i)
        slotRow[i] = i;
    int next = rowCount;
    for (int k : moves) {
        // A skipped k uses up no slot. A valid one empties one slot and fills another, so rowCount
        // slots stay occupied and k below rowCount meets what Find requires. Rows 0, 1, 2 with
        // moves 0, 1 become 1, 2, 0 and then 1, 0, 2.
        if (k < 0 || k >= rowCount)
            continue;
        const int slot = occupied.Find(k);
        occupied.Add(slot, -1);
        occupied.Add(next, +1);
        slotRow[next] = slotRow[slot];
        slotRow[slot] = -1;
        ++next;
    }
    std::vector<int> order;
    order.reserve(std::size_t(rowCount));
    for (int row : slotRow)
        if (row >= 0)
            order.push_back(row);
    return order;
}

// The table is replaced by the rows named in order, so an index left out loses its row.
// MoveRowsToEnd names each row exactly once.
void PermuteRows(teststore::QuestionTable& table, const std::vector<int>& order)
{
    teststore::QuestionTable moved;
    moved.Reserve(int(order.size()));
    for (int row : order)
        moved.AppendRow(table.Row(row));
    table = std::move(moved);
}

std::vector<int> ShuffleQuestions(teststore::QuestionTable& table, QStringList& lstShuff, const DrawRow& draw)
{
    const int n = table.RowCount();
    std::vector<int> moves;
    moves.reserve(std::size_t(n));
    for (int r = n; r > 0; --r) {
        // Drawn rows gather at the end, so rows 0 to r - 1 are those not yet drawn and each row
        // moves once. The clamped number is the one recorded, which keeps a replay in step with
        // this shuffle.
        const int k = std::clamp(draw(r), 0, r - 1);
        moves.push_back(k);
        lstShuff.append(QString::number(k));
    }
    std::vector<int> order = MoveRowsToEnd(n, moves);
    PermuteRows(table, order);
    return order;
}

std::vector<int> ReplayShuffle(teststore::QuestionTable& table, const QStringList& lstShuff)
{
    std::vector<int> moves;
    moves.reserve(std::size_t(lstShuff.size()));
    for (const QString& item : lstShuff)
        if (const auto k = teststore::ToInt16(item))
            moves.push_back(*k);
    std::vector<int> order = MoveRowsToEnd(table.RowCount(), moves);
    PermuteRows(table, order);
    return order;
}

// ---- Scoring ------------------------------------------------------------------------

std::int16_t AddPoints(std::int16_t total, const QString& points)
{
    // The sum is formed before it is rounded, so fractions are settled at every addition: 1 plus
    // "0.5" gives 2, and another "0.5" leaves it at 2.
    return teststore::ToInt16(teststore::NumberOr0(points) + total);
}

std::int16_t MaximumScore(const QStringList& lstBall)
{
    std::int16_t total = 0;
    for (const QString& points : lstBall)
        total = AddPoints(total, points);
    return total;
}

AnswerType AnswerTypeOf(const QString& text)
{
    const auto v = teststore::ToNumber(text);
    // Tested before the cast, so 2.5 is refused rather than cut to type 2.
    if (!v || *v != std::trunc(*v) || *v < 1 || *v > 5)
        return UnknownType;
    return AnswerType(int(*v));
}

QStringList KeyFields(const QString& key)
{
    QStringList fields = key.split(u'~');
    // split gives at least one item, so there is one to remove. "0~a~5~" leaves 0, a and 5.
    fields.removeLast();  // the text after the last "~" (or the whole key without one)
    return fields;
}

QString AnswerString(const Marks& marked)
{
    QString answer;
    for (int i = 0; i < 6; ++i)
        if (marked[i])
            answer += QChar(u'1' + i);
    return answer;
}

Scored ScoreMarks(AnswerType type, const QString& key, const QString& points, const Marks& marked,
                  std::int16_t score)
{
    Scored out{score, false};
    switch (type) {
    case MultipleChoice:
    case SingleChoice:
        // The whole string must match: variants 1 and 3 marked give "13", which a key of "31" does
        // not equal. A partly right choice earns nothing.
        if (key == AnswerString(marked)) {
            out.score = AddPoints(out.score, points);
            out.answered = true;
        }
        break;
    case MultipleChoiceWeighted:
    case SingleChoiceWeighted: {
        const QStringList fields = KeyFields(key);
        for (int i = 0; i < 6; ++i) {
            if (!marked[i])
                continue;
            // Field i belongs to variant i + 1. With key "2~0~-1~" and variants 1 and 3 marked,
            // the score gains 2 and then loses 1.
            out.score = AddPoints(out.score, Item(fields, i));
            out.answered = true;
        }
        break;
    }
    case TypedAnswer:
    case UnknownType:
        break;
    }
    return out;
}

TypedAnswerKey ParseTypedAnswerKey(const QString& key)
{
    TypedAnswerKey out;
    const QStringList fields = KeyFields(key);
    if (fields.isEmpty())
        return out;
    out.caseFlag = fields.first();
    // Odd fields are answers and even ones their points, so both lists share an index:
    // "0~a~2~b~1~" gives answers a, b and points 2, 1.
    for (qsizetype j = 1; j < fields.size(); ++j)
        (j % 2 == 1 ? out.answers : out.points).append(fields.at(j));
    return out;
}

int MatchTypedAnswer(const QStringList& answers, const QString& caseFlag, const QString& typed)
{
    const bool exact = teststore::NumberOr0(caseFlag) != 0;
    const QString typedUpper = exact ? QString() : typed.toUpper();
    int match = -1;
    // Runs on after a match, so of duplicate answers the last one decides which points apply.
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const bool same = exact ? answers.at(i) == typed : answers.at(i).toUpper() == typedUpper;
        if (same)
            match = int(i);
    }
    return match;
}

// ---- Result -------------------------------------------------------------------------

int SuccessPercentage(int got, int max)
{
    if (max == 0)
        return 0;
    // Whole-number arithmetic: 29 of 100 is 29, where a floating quotient gives 28.99...
    const long long num = 100LL * got;
    // Division cuts towards zero, so a negative quotient with a remainder is lowered by one: -1 of
    // 3 gives -33, then -34.
    long long q = num / max;
    if (num % max != 0 && ((num < 0) != (max < 0)))
        --q;
    return int(q);
}

int BonusPoints(const QString& remainingSeconds, const QString& secondsPerPoint)
{
    const double remaining = teststore::NumberOr0(remainingSeconds);
    const auto perPoint = teststore::ToNumber(secondsPerPoint);
    // Zero, a negative number or unreadable text falls back to 30, so the divisor is above zero.
    const double divisor = perPoint && *perPoint > 0 ? *perPoint : 30.0;
    double b;
    // Whole values below 1e15 fit long long and divide exactly: 95 seconds at 30 give 3, and -5
    // gives 0, lowered to -1. Anything else takes the floating branch.
    if (remaining == std::trunc(remaining) && divisor == std::trunc(divisor) && std::abs(remaining) < 1e15
        && divisor < 1e15) {
        const long long r = (long long)remaining;
        const long long d = (long long)divisor;
        long long q = r / d;
        if (r % d != 0 && r < 0)
            --q;
        b = double(q);
    } else {
        b = std::floor(remaining / divisor);
    }
    // Limited before the cast, since converting a double outside the int range is undefined.
    return int(std::clamp(b, double(INT_MIN), double(INT_MAX)));
}

QString BonusText(const QString& bonusSetting, const QString& remainingSeconds)
{
    // Compares the text, not its number: "00" still shows a bonus, counted with the divisor 30.
    if (bonusSetting == u"0")
        return QString();
    return QStringLiteral("Бонус за быстрое прохождение ") + QString::number(BonusPoints(remainingSeconds, bonusSetting))
           + QStringLiteral(" очков.");
}

QString ResultText(bool timeOut, const QString& got, const QString& max, int percentage)
{
    return (timeOut ? QStringLiteral("Вы набрали балов ") : QStringLiteral("Набрано баллов ")) + got
           + QStringLiteral(" из ") + max + QStringLiteral(", успешность ") + QString::number(percentage)
           + QStringLiteral("%.");
}

namespace {

bool AtMost(const QString& bound, double value)
{
    const auto b = teststore::ToNumber(bound);
    return b && *b <= value;
}

bool AtLeast(const QString& bound, double value)
{
    const auto b = teststore::ToNumber(bound);
    return b && *b >= value;
}

}  // namespace

std::array<bool, 5> KnowledgeGrade(const QStringList& lstTst, double p)
{
    const teststore::KnowledgeSplit s = teststore::SplitKnowledgeLines(lstTst);
    std::array<bool, 5> shown{};
    // The first band has only a lower bound and the last only an upper one; the three between need
    // both.
    shown[0] = AtMost(Item(s.from, 0), p);
    for (int band = 1; band <= 3; ++band)
        shown[band] = AtMost(Item(s.from, band), p) && AtLeast(Item(s.to, band), p);
    shown[4] = AtLeast(Item(s.to, 4), p);
    return shown;
}

std::optional<QString> ConclusionFor(const QStringList& lstTst, double p)
{
    const teststore::ConclusionSplit s = teststore::SplitConclusionLines(lstTst);
    std::optional<QString> conclusion;
    // Later ranges overwrite earlier ones: at 50, ranges 0 to 50 and 50 to 100 give the second
    // conclusion.
    for (qsizetype k = 0; k < s.conclusions.size(); ++k)
        if (AtMost(Item(s.from, k), p) && AtLeast(Item(s.to, k), p))
            conclusion = s.conclusions.at(k);
    return conclusion;
}

// ---- Settings as the run window reads them ---------------------------------------

int VariantRows(const QString& variantCount)
{
    const auto v = teststore::ToNumber(variantCount);
    if (!v)
        return 6;
    return std::clamp(int(teststore::ToInt16(*v)), 0, 6);
}

AnswerControlTops AnswerControlPlace(const QString& variantCount)
{
    const auto v = teststore::ToNumber(variantCount);
    // Text that is no number counts as six. Every count outside 2 to 5, even 1 or 0, takes the
    // default place.
    const int n = v ? int(teststore::ToInt16(*v)) : 6;
    switch (n) {
    case 2:
        return {4920, 4950, 5040};
    case 3:
        return {5400, 5430, 5520};
    case 4:
        return {5880, 5910, 6000};
    case 5:
        return {6360, 6390, 6480};
    default:
        return {6840, 6900, 6960};
    }
}

std::optional<int> CountdownSeconds(const QString& limit)
{
    const auto v = teststore::ToNumber(limit);
    if (!v)
        return std::nullopt;
    // Rounded before the test, so 0.5 becomes 0 and gives no countdown, while 0.6 becomes 1. The
    // cap below keeps the cast within int.
    const double seconds = teststore::RoundHalfEven(*v);
    if (seconds < 1)
        return std::nullopt;
    return int(std::min(seconds, double(INT_MAX / 2)));
}

ViewerPlace PicturePlace(int w, int h, int W, int H)
{
    // One side at or over its limit halves both: 16000 x 6000 on a 15360 x 11520 window is shown
    // 8000 x 3000 at 7360, 8520.
    if (w < 15420 && h < 11580)
        return {W - w, H - h, w, h, QStringLiteral("Картинка к вопросу")};
    return {W - w / 2, H - h / 2, w / 2, h / 2, QStringLiteral("Картинка к вопросу (размер уменьшен)")};
}

}  // namespace run
