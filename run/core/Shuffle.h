#pragma once

// The question shuffle and its replay from the shuffle record.

#include <QStringList>

#include <functional>
#include <vector>

#include "teststore/QuestionTable.h"

namespace run {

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
std::vector<int> ShuffleQuestions(teststore::QuestionTable& table, QStringList& lstShuff, const DrawRow& draw = {});

// Applies a shuffle record to the table in file order: each item, read as a 16-bit
// integer, names the row moved to the end. Items that are no number or name no row of
// the table move nothing. The record is not changed.
std::vector<int> ReplayShuffle(teststore::QuestionTable& table, const QStringList& lstShuff);

}  // namespace run
