/*
 * Ranks a span of days by the sum of their whole-number percents. Each date becomes a day of life,
 * whose place in each cycle picks a percent from ready tables. The collected days are then sorted
 * just as far as the number asked for, and the rest are dropped.
 */
#include "core/biorhythm/best_days.h"

#include <algorithm>

namespace kalvenrum {
namespace {

// A cycle's whole-number percent depends only on the day's position in the
// cycle: the percents of every position, worked out once.
int WholeAt(Cycle cycle, long long dayOfLife) {
    // Filled on the first call and kept, so later days cost a lookup instead of making a percent
    // text and reading it back.
    static const std::array<std::vector<int>, kCycleCount> tables = [] {
        std::array<std::vector<int>, kCycleCount> t;
        for (Cycle c : kCycles) {
            std::vector<int>& table = t[static_cast<std::size_t>(c)];
            for (int position = 0; position < Period(c); ++position)
                table.push_back(WholePercent(PercentText(CycleValue(c, position))));
        }
        return t;
    }();
    const long long period = Period(cycle);
    const long long position = ((dayOfLife % period) + period) % period;
    return tables[static_cast<std::size_t>(cycle)][static_cast<std::size_t>(position)];
}

}  // namespace

std::vector<RankedDay> RankDays(DayNumber birth, DayNumber from, int days, int count, Ranking ranking) {
    std::vector<RankedDay> all;
    if (days <= 0 || count <= 0) return all;
    all.reserve(static_cast<std::size_t>(days));
    for (long long i = 0; i < days; ++i) {
        const long long date = static_cast<long long>(from) + i;
        if (date > kLastSupportedDay) break;
        const long long dayOfLife = date - birth + 1;
        // The birth date is day 1; a span that starts earlier runs on until it gets there.
        if (dayOfLife < 1) continue;
        RankedDay day;
        day.date = static_cast<DayNumber>(date);
        day.dayOfLife = dayOfLife;
        for (Cycle c : kCycles) day.whole[static_cast<std::size_t>(c)] = WholeAt(c, dayOfLife);
        all.push_back(day);
    }
    const auto before = [ranking](const RankedDay& a, const RankedDay& b) {
        if (a.sum() != b.sum()) return ranking == Ranking::Best ? a.sum() > b.sum() : a.sum() < b.sum();
        // No two entries share a date, so ties have one fixed order although the partial sort
        // isn't stable.
        return a.date < b.date;
    };
    const auto kept = std::min(static_cast<std::size_t>(count), all.size());
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), before);
    all.resize(kept);
    return all;
}

}  // namespace kalvenrum
