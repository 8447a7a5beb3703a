/*
 * Maps a cycle to its fixed labels and a rating symbol to a number taken from its place in
 * kRatingSymbols.
 */
#include "core/biorhythm/cycle_labels.h"

#include <array>

namespace kalvenrum {
namespace {

struct Labels {
    const char* key;
    const char* name;
};
// Indexed by the Cycle value, so the rows must keep the enum's order.
constexpr std::array<Labels, 3> kLabels{{
    {"physical", "fizyczny"},
    {"emotional", "emocjonalny"},
    {"intellectual", "intelektualny"},
}};

const Labels& LabelsOf(Cycle cycle) { return kLabels[static_cast<std::size_t>(cycle)]; }

}  // namespace

QString CycleKey(Cycle cycle) { return QString::fromLatin1(LabelsOf(cycle).key); }

QString CycleName(Cycle cycle) { return QString::fromLatin1(LabelsOf(cycle).name); }

std::optional<int> RatingLevel(QStringView symbol) {
    for (std::size_t rank = 0; rank < kRatingSymbols.size(); ++rank) {
        // Seven symbols, worst first: "- -" at rank 1 gives -2.
        if (symbol == kRatingSymbols[rank]) return static_cast<int>(rank) - 3;
    }
    return std::nullopt;
}

}  // namespace kalvenrum
