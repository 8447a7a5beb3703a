// Critical days: the days on which a cycle crosses its zero line.
//
// A cycle of period P stands on day of life D at phase 360° x (D mod P) / P.
// Its curve crosses zero where the phase is 0° (upwards) or 180°
// (downwards). The crossing day is the first whole day that lies on the
// crossing or past it: the day whose sine is exactly zero, or whose sine has
// the other sign than the day before. With whole numbers, for r = D mod P and
// q = (D - 1) mod P: upwards when r = 0, downwards when 2q < P <= 2r. For
// the 28-day cycle the downward crossing lies exactly on a day (r = 14); for
// 23 and 33 days it lies between two days and the later one counts.
#pragma once

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"

#include <QString>

#include <vector>

namespace kalvenrum {

enum class Crossing { None, Up, Down };
// How many ways the cycles of a day may cross: a base-3 digit per cycle.
inline constexpr std::size_t kCrossingCombinations = [] {
    std::size_t n = 1;
    for (std::size_t i = 0; i < kCycleCount; ++i) n *= 3;
    return n;
}();

// Whether the cycle crosses zero on that day of life, and in which direction.
Crossing ZeroCrossing(Cycle cycle, long long dayOfLife);

struct CriticalDay {
    DayNumber date = 0;
    long long dayOfLife = 0;
    // Per cycle in the order of kCycles: None for the cycles that do not cross.
    std::array<Crossing, kCycleCount> crossings{};
    int count() const;  // 1 single, 2 double, 3 triple
};

// The crossings of one day, for a person born on `birth` (count() 0 when the
// day is not critical).
CriticalDay CriticalDayOf(DayNumber birth, DayNumber date);

// The crossing cycles by their Polish names with the direction, in the order
// of kCycles: "fizyczny ↓, emocjonalny ↑".
QString CrossingsText(const CriticalDay& day);

// The critical days among the `days` days from `from` on (from included),
// for a person born on `birth`; days after 31-12-9999 are left out.
std::vector<CriticalDay> CriticalDays(DayNumber birth, DayNumber from, int days);

}  // namespace kalvenrum
