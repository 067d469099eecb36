#pragma once

// The review of wrong answers: which variants a row shows as right and its case line.

#include <QString>

#include <array>
#include <optional>

namespace run {

// The variant boxes a review row highlights as right: for a single choice ("2") the
// variant its key names, for a multiple choice ("1") every variant whose digit the key
// holds; nothing for the other types, nor for a key part that names no variant 1 to 6.
std::array<bool, 6> RightVariants(const QString& type, const QString& key);

// The case line of a typed-answer row: "Регистр важен" for the flag "1", "Регистр
// неважен" for "0"; none for anything else (the line then keeps what it showed).
std::optional<QString> CaseLine(const QString& caseFlag);

}  // namespace run
