#include "run/core/Shuffle.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "base/Numbers.h"

namespace run {

namespace {

// Uniform draws in [0, 1) with 53 bits, from a generator started afresh from system
// entropy; a plain engine, since the global generator takes a lock at every draw.
class UniformDraws {
public:
    UniformDraws() : engine_(QRandomGenerator::system()->generate64()) {}

    // The whole part of remaining times the draw: 0 to remaining - 1.
    int Row(int remaining)
    {
        if (remaining <= 0)
            return 0;
        const double u = double(engine_() >> 11) * 0x1.0p-53;
        return std::min(int(remaining * u), remaining - 1);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace

DrawRow RandomDraws()
{
    auto draws = std::make_shared<UniformDraws>();
    return [draws](int remaining) { return draws->Row(remaining); };
}

namespace {

constexpr std::uint64_t Ones = 0x0101010101010101;
constexpr std::uint64_t Highs = 0x8080808080808080;

// The set bits of each byte of a word, each in its byte.
constexpr std::uint64_t BitsPerByte(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555);
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
}

constexpr int BitCount(std::uint64_t x)
{
    return int((BitsPerByte(x) * Ones) >> 56);
}

// The place of the r-th (0-based) set bit of every byte value.
constexpr std::array<std::array<std::uint8_t, 8>, 256> BitOfByte = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (int b = 0; b < 256; ++b) {
        int r = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (b & (1 << bit))
                table[std::size_t(b)][std::size_t(r++)] = std::uint8_t(bit);
    }
    return table;
}();

// The place of the r-th (0-based) set bit of a word that has more than r set bits,
// without a branch that depends on the bits.
int SelectInWord(std::uint64_t x, int r)
{
    const std::uint64_t upTo = BitsPerByte(x) * Ones;  // byte i: set bits of bytes 0..i
    const std::uint64_t notAbove = ((std::uint64_t(r) * Ones | Highs) - upTo) & Highs;
    const int byte = int(((notAbove >> 7) * Ones) >> 56);  // bytes wholly before the bit
    const int before = int(((upTo << 8) >> (8 * byte)) & 0xFF);
    return 8 * byte + BitOfByte[std::size_t((x >> (8 * byte)) & 0xFF)][std::size_t(r - before)];
}

// Which slots are occupied, with "the slot of the k-th occupied one" in O(log n): one bit
// per slot, and a complete binary tree over the counts of the 64-slot words. Every step
// walks the tree's full height and no branch depends on the data, so each draw costs the
// same, and all of it stays in the fastest cache even at the largest test.
class OccupiedSlots {
public:
    OccupiedSlots(int slotCount, int occupied)
    {
        const int words = slotCount / 64 + 1;
        while (leaves_ < words) {
            leaves_ *= 2;
            ++levels_;
        }
        bits_.assign(std::size_t(leaves_), 0);
        tree_.assign(2 * std::size_t(leaves_), 0);
        for (int i = 0; i < occupied; ++i)
            bits_[std::size_t(i) / 64] |= std::uint64_t(1) << (i % 64);
        for (int w = 0; w < leaves_; ++w)
            tree_[std::size_t(leaves_ + w)] = BitCount(bits_[std::size_t(w)]);
        for (int i = leaves_ - 1; i >= 1; --i)
            tree_[std::size_t(i)] = tree_[2 * std::size_t(i)] + tree_[2 * std::size_t(i) + 1];
    }

    void Set(int slot, bool occupied)
    {
        std::uint64_t& word = bits_[std::size_t(slot) / 64];
        const std::uint64_t bit = std::uint64_t(1) << (slot % 64);
        if (((word & bit) != 0) == occupied)
            return;
        word ^= bit;
        const int delta = occupied ? 1 : -1;
        for (int i = leaves_ + slot / 64; i >= 1; i /= 2)
            tree_[std::size_t(i)] += delta;
    }

    // The slot of the k-th (0-based) occupied slot; k must be below the occupied count.
    int Find(int k) const
    {
        int node = 1;
        int rest = k;
        for (int level = 0; level < levels_; ++level) {
            const int left = tree_[2 * std::size_t(node)];
            const int right = rest >= left ? 1 : 0;
            rest -= right * left;
            node = 2 * node + right;
        }
        const int word = node - leaves_;
        return word * 64 + SelectInWord(bits_[std::size_t(word)], rest);
    }

    bool Occupied(int slot) const { return (bits_[std::size_t(slot) / 64] >> (slot % 64)) & 1; }

private:
    std::vector<std::uint64_t> bits_;
    std::vector<int> tree_;  // node i has children 2i and 2i + 1; the leaves are the words
    int leaves_ = 1;
    int levels_ = 0;
};

}  // namespace

std::vector<int> MoveRowsToEnd(int rowCount, const std::vector<int>& moves)
{
    rowCount = std::max(rowCount, 0);
    std::vector<int> order;
    order.reserve(std::size_t(rowCount));

    // A record as the shuffle writes it draws at every step among the rows not yet moved:
    // the rows left stand first in their own order, then the drawn ones in drawing order.
    bool drawsOnly = int(moves.size()) <= rowCount;
    for (std::size_t s = 0; drawsOnly && s < moves.size(); ++s)
        drawsOnly = moves[s] >= 0 && moves[s] < rowCount - int(s);
    if (drawsOnly) {
        OccupiedSlots left(rowCount, rowCount);
        std::vector<int> drawn;
        drawn.reserve(moves.size());
        for (int k : moves) {
            const int row = left.Find(k);
            left.Set(row, false);
            drawn.push_back(row);
        }
        for (int row = 0; row < rowCount; ++row)
            if (left.Occupied(row))
                order.push_back(row);
        order.insert(order.end(), drawn.begin(), drawn.end());
        return order;
    }

    // Any other record: each move empties the row's slot and fills the next slot after the
    // table's end, so the occupied slots in order are the table after the moves.
    const int slotCount = rowCount + int(moves.size());
    OccupiedSlots occupied(slotCount, rowCount);
    std::vector<int> slotRow(std::size_t(slotCount), -1);
    for (int i = 0; i < rowCount; ++i)
        slotRow[std::size_t(i)] = i;
    int next = rowCount;
    for (int k : moves) {
        if (k < 0 || k >= rowCount)
            continue;
        const int slot = occupied.Find(k);
        occupied.Set(slot, false);
        occupied.Set(next, true);
        slotRow[std::size_t(next)] = slotRow[std::size_t(slot)];
        slotRow[std::size_t(slot)] = -1;
        ++next;
    }
    for (int row : slotRow)
        if (row >= 0)
            order.push_back(row);
    return order;
}

void PermuteRows(teststore::QuestionTable& table, const std::vector<int>& order)
{
    table.Reorder(order);
}

namespace {

// The decimal texts of every row number a table can hold, one after the other, so that a
// shuffle record of 32767 items refers to them instead of allocating 32767 small strings.
constexpr int DigitsOf(int n)
{
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5;
}

// Where the text of n starts: the numbers of fewer digits come first.
constexpr int FirstWithDigits[] = {0, 0, 10, 100, 1000, 10000};
constexpr int StartOfDigits[] = {0, 0, 10, 10 + 90 * 2, 10 + 90 * 2 + 900 * 3, 10 + 90 * 2 + 900 * 3 + 9000 * 4};
constexpr int TextStart(int n)
{
    const int digits = DigitsOf(n);
    return StartOfDigits[digits] + (n - FirstWithDigits[digits]) * digits;
}

constexpr int TextCount = teststore::MaxRows;
using RowTextTable = std::array<char16_t, std::size_t(TextStart(TextCount))>;

// Made once, at the first shuffle (some compilers refuse a table this large as a constant).
const RowTextTable& RowTexts()
{
    static const RowTextTable texts = [] {
        RowTextTable t{};
        for (int n = 0; n < TextCount; ++n) {
            int value = n;
            for (int i = DigitsOf(n) - 1; i >= 0; --i, value /= 10)
                t[std::size_t(TextStart(n) + i)] = char16_t(u'0' + value % 10);
        }
        return t;
    }();
    return texts;
}

// The decimal text of a row number, sharing the constant texts above where it can.
QString RowText(int k)
{
    if (k < 0 || k >= TextCount)
        return QString::number(k);
    return QString::fromRawData(reinterpret_cast<const QChar*>(RowTexts().data() + TextStart(k)), DigitsOf(k));
}

// The rows not yet drawn, in file order, with the rank of a row among them: one bit per
// row, and a Fenwick tree over the counts of the 64-row words. A rank sums a few
// independent counts and one word, so a step costs no chain of dependent loads.
class RemainingRows {
public:
    explicit RemainingRows(int rows)
        : words_(rows / 64 + 1), bits_(std::size_t(words_), 0), tree_(std::size_t(words_) + 1, 0)
    {
        for (int i = 0; i < rows; ++i)
            bits_[std::size_t(i) / 64] |= std::uint64_t(1) << (i % 64);
        for (int w = 1; w <= words_; ++w) {
            tree_[std::size_t(w)] += BitCount(bits_[std::size_t(w) - 1]);
            const int parent = w + (w & -w);
            if (parent <= words_)
                tree_[std::size_t(parent)] += tree_[std::size_t(w)];
        }
    }

    // The number of remaining rows before `row`; the row is then taken out.
    int TakeOut(int row)
    {
        const int word = row / 64;
        int rank = 0;
        for (int i = word; i > 0; i -= i & -i)
            rank += tree_[std::size_t(i)];
        const std::uint64_t bit = std::uint64_t(1) << (row % 64);
        std::uint64_t& w = bits_[std::size_t(word)];
        rank += BitCount(w & (bit - 1));
        w &= ~bit;
        for (int i = word + 1; i <= words_; i += i & -i)
            --tree_[std::size_t(i)];
        return rank;
    }

private:
    int words_;
    std::vector<std::uint64_t> bits_;
    std::vector<int> tree_;  // 1-based
};

}  // namespace

std::vector<int> ShuffleQuestions(teststore::QuestionTable& table, QStringList& lstShuff, const DrawRow& draw)
{
    const int n = table.RowCount();
    lstShuff.reserve(lstShuff.size() + n);
    std::vector<int> order;
    if (draw) {
        std::vector<int> moves;
        moves.reserve(std::size_t(n));
        for (int r = n; r > 0; --r) {
            const int k = std::clamp(draw(r), 0, r - 1);
            moves.push_back(k);
            lstShuff.append(RowText(k));
        }
        order = MoveRowsToEnd(n, moves);
    } else {
        // The same draws made the other way round: a uniform draw picks one of the r rows
        // not yet drawn from a pool in which the drawn ones are swapped out, and the record
        // gets its place among those r rows in file order. That place is as uniform as
        // the draw, and replaying the record gives this very order.
        UniformDraws random;
        std::vector<int> pool(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            pool[std::size_t(i)] = i;
        RemainingRows remaining(n);
        order.reserve(std::size_t(n));
        for (int r = n; r > 0; --r) {
            const std::size_t j = std::size_t(random.Row(r));
            const int row = pool[j];
            pool[j] = pool[std::size_t(r) - 1];
            order.push_back(row);
            lstShuff.append(RowText(remaining.TakeOut(row)));
        }
    }
    PermuteRows(table, order);
    return order;
}

namespace {

// A record item read as a 16-bit integer; the plain digits a shuffle writes are read
// directly, anything else by the general number rules.
std::optional<int> RecordItem(const QString& item)
{
    if (!item.isEmpty() && item.size() <= 4) {
        int value = 0;
        bool digits = true;
        for (QChar c : item) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    if (const auto k = base::ToInt16(item))
        return int(*k);
    return std::nullopt;
}

}  // namespace

std::vector<int> ReplayShuffle(teststore::QuestionTable& table, const QStringList& lstShuff)
{
    std::vector<int> moves;
    moves.reserve(std::size_t(lstShuff.size()));
    for (const QString& item : lstShuff)
        if (const std::optional<int> k = RecordItem(item))
            moves.push_back(*k);
    std::vector<int> order = MoveRowsToEnd(table.RowCount(), moves);
    PermuteRows(table, order);
    return order;
}

}  // namespace run
