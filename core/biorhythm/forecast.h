// The forecast pop-up and the cycle-end count of the day-of-life panel.
#pragma once

#include "core/biorhythm/cycles.h"

#include <QString>

#include <numeric>
#include <span>

namespace kalvenrum {

// The days after which the cycles meet again: 23 x 28 x 33.
inline constexpr int kCycleDays = [] {
    int days = 1;
    for (const CycleTraits& c : kCycleTraits) days = std::lcm(days, c.period);
    return days;
}();
static_assert(kCycleDays == 21252);

// The average of the cycles' whole-number percents: "+27,7%", "-12,3%", "0%".
QString AverageText(std::span<const int> wholes);
QString AverageText(int fizWhole, int emoWhole, int intWhole);
// The ten-line forecast text (the age text may carry three lines itself).
QString ForecastText(const QString& verdict, const QString& average, const QString& zodiac, const QString& ageText);
// The text of a press on Wynik: the days left until the cycles meet again
// when shiftOnly and data are present, the explanation of the count otherwise.
QString CycleEndText(const QString& wynik, bool shiftOnly);
const QString& DayCountExplanation();

}  // namespace kalvenrum
