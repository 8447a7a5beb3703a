// The cycles and their ratings as other programs and calendars name them:
// English keys, Polish names, and the rating symbols as whole numbers.
#pragma once

#include "core/biorhythm/cycles.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kalvenrum {

// "physical", "emotional", "intellectual".
QString CycleKey(Cycle cycle);
// "fizyczny", "emocjonalny", "intelektualny".
QString CycleName(Cycle cycle);

// The rating symbol as a level from -3 to +3: "- - -" is -3, "0" is 0,
// "+++" is +3. nullopt for an empty text or any text that is no symbol.
std::optional<int> RatingLevel(QStringView symbol);

}  // namespace kalvenrum
