/*
 * Holds the rules of the puzzle: a click looks up its lights in a fixed table and flips each of
 * them in the caller's board, which is won once no light differs from Dark.
 */
#include "run/core/LightsOut.h"

namespace run::lightsout {

namespace {

constexpr int L1[] = {1, 2, 4};
constexpr int L2[] = {1, 2, 3, 5};
constexpr int L3[] = {2, 3, 6};
constexpr int L4[] = {1, 4, 5, 7};
constexpr int L5[] = {2, 4, 5, 6, 8};
constexpr int L6[] = {3, 5, 6, 9};
constexpr int L7[] = {4, 7, 8};
constexpr int L8[] = {5, 7, 8, 9};
constexpr int L9[] = {6, 8, 9};
constexpr std::span<const int> Neighbours[9] = {L1, L2, L3, L4, L5, L6, L7, L8, L9};

}  // namespace

quint32 Toggled(quint32 colour)
{
    return colour == Light ? Dark : Light;
}

std::span<const int> ToggledBy(int n)
{
    // The table is indexed from 0, so this check also makes Click with a number outside 1 to 9
    // change nothing.
    if (n < 1 || n > 9)
        return {};
    return Neighbours[n - 1];
}

void Click(Board& board, int n)
{
    for (int light : ToggledBy(n))
        board[light - 1] = Toggled(board[light - 1]);
}

Board FreshBoard()
{
    Board board;
    board.fill(Light);
    return board;
}

bool Solved(const Board& board)
{
    for (quint32 colour : board)
        if (colour != Dark)
            return false;
    return true;
}

}  // namespace run::lightsout
