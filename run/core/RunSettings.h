#pragma once

// The test's settings as the run window reads them: the variant rows, the places of the
// answer controls and the countdown.

#include <QString>

#include <optional>

namespace run {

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

}  // namespace run
