// The best and the worst days ahead: the days of the highest or the lowest
// average of the three cycles, the average the forecast shows (the sum of
// the three whole-number percents divided by 3).
#pragma once

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"

#include <array>
#include <vector>

namespace kalvenrum {

struct RankedDay {
    DayNumber date = 0;
    long long dayOfLife = 0;
    // The whole-number percents in the order of kCycles.
    std::array<int, kCycleCount> whole{};
    int sum() const {
        int total = 0;
        for (int w : whole) total += w;
        return total;
    }
    // The average as a number (AverageText gives its text).
    double average() const { return sum() / double(kCycleCount); }
};

enum class Ranking { Best, Worst };

// The `count` days of the highest (Best) or the lowest (Worst) average among
// the `days` days from `from` on (from included), best or worst first, days
// of the same average by the earlier date. Days after 31-12-9999 and days
// before the birth are left out; fewer days are given when fewer are left.
std::vector<RankedDay> RankDays(DayNumber birth, DayNumber from, int days, int count, Ranking ranking);

}  // namespace kalvenrum
