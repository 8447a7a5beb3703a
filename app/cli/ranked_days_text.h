// The best and the worst days as the command line lists them.
#pragma once

#include "core/biorhythm/best_days.h"

#include <QString>

#include <vector>

namespace kalvenrum {

// One line a day, in the style of the critical days' list: the date with its
// weekday, the day of life, the average and the three whole-number percents:
// "21-06-1997 Sobota       dzień 8145: średnia -26,7% (fizyczny +73%,
// emocjonalny -62%, intelektualny -91%)".
QString RankedDaysText(const std::vector<RankedDay>& days);

}  // namespace kalvenrum
