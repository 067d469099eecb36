#pragma once

// Counts the bytes the process holds on the heap: every malloc, calloc, realloc,
// memalign family call and free of the process (Qt's and the C++ library's included)
// goes through this program's own definitions, which add or take the usable size of
// the block. Linked only into the memory benchmark, so the timed ones run untouched.

#include <cstddef>

namespace bench::heap {

// Bytes held now.
std::ptrdiff_t Live();
// The most bytes held since the last ResetPeak().
std::ptrdiff_t Peak();
void ResetPeak();

}  // namespace bench::heap
