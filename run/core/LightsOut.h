#pragma once

// The lights-out puzzle without its window: nine lights in a 3 x 3 grid, numbered 1 to 9
// row by row. The state of a light is its colour, as the puzzle's buttons show it.

#include <QtGlobal>

#include <array>
#include <span>

namespace run::lightsout {

inline constexpr quint32 Light = 0xE0E0E0;  // every light at the start
inline constexpr quint32 Dark = 0x808080;

using Board = std::array<quint32, 9>;  // item n - 1 is light n

// A light light goes dark; any other colour becomes light.
quint32 Toggled(quint32 colour);

// The lights a click on light n (1 to 9) toggles, in order: itself and its orthogonal
// neighbours. Empty for any other n.
std::span<const int> ToggledBy(int n);

void Click(Board& board, int n);
Board FreshBoard();
// Solved when all nine lights are dark.
bool Solved(const Board& board);

}  // namespace run::lightsout
