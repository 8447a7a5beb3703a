// The outputs for scripts and calendars over 36,500 days: the best days
// ranked, and the critical days found and written as an iCalendar file.
#include "core/biorhythm/best_days.h"
#include "core/biorhythm/critical_days.h"
#include "core/export/icalendar.h"

#include <benchmark/benchmark.h>

namespace kalvenrum {
namespace {

constexpr int kDays = 36500;
const DayNumber kBirth = DayNumberOf(1975, 3, 5);
// 8,144 days after kBirth, so the cycles are already well under way on the first day examined.
const DayNumber kFrom = DayNumberOf(1997, 6, 21);

void BM_RankDays(benchmark::State& state) {
    // The length of the ranking asked for: 10, then all 36,500 days. Both runs examine the same
    // days, so their difference shows what a longer result costs.
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::vector<RankedDay> best = RankDays(kBirth, kFrom, kDays, count, Ranking::Best);
        benchmark::DoNotOptimize(best.data());
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_RankDays)->Arg(10)->Arg(kDays)->Unit(benchmark::kMillisecond);

void BM_CriticalDaysCalendar(benchmark::State& state) {
    // Taken once, so reading the clock is not timed and each pass writes the same stamp.
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    qsizetype bytes = 0;
    for (auto _ : state) {
        // Finding the critical days and writing them as iCalendar text are timed together.
        const QByteArray calendar = CriticalDaysCalendar(kBirth, CriticalDays(kBirth, kFrom, kDays), stamp);
        bytes = calendar.size();
        benchmark::DoNotOptimize(calendar.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    // Searches once more after the timed loop, just to count the days.
    state.counters["events"] = static_cast<double>(CriticalDays(kBirth, kFrom, kDays).size());
}
BENCHMARK(BM_CriticalDaysCalendar)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
