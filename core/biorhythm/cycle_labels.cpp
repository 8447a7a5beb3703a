/*
 * Looks up a cycle's key and name in its traits and turns rating symbols into levels.
 */
#include "core/biorhythm/cycle_labels.h"

#include <array>

namespace kalvenrum {

QString CycleKey(Cycle cycle) { return QString::fromLatin1(TraitsOf(cycle).key); }

QString CycleName(Cycle cycle) { return QString::fromLatin1(TraitsOf(cycle).name); }

std::optional<int> RatingLevel(QStringView symbol) {
    for (std::size_t rank = 0; rank < kRatingSymbols.size(); ++rank) {
        // Rank 3 is "0", so taking off 3 centres the scale: "++" at rank 5 gives 2.
        if (symbol == kRatingSymbols[rank]) return static_cast<int>(rank) - 3;
    }
    return std::nullopt;
}

}  // namespace kalvenrum
