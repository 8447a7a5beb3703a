// The report recomputes the readout once per day, up to 36,500 days.
#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"

#include <benchmark/benchmark.h>

namespace kalvenrum {
namespace {

void BM_ReadoutFor36500Days(benchmark::State& state) {
    constexpr int kDays = 36500;
    const QString birth = QStringLiteral("15-06-75");
    const DayNumber first = DayNumberOf(1975, 6, 15);
    for (auto _ : state) {
        for (int i = 0; i < kDays; ++i) {
            // The window writes each day's date text into its panel before the recomputation.
            const RecomputeResult r = ComputeReadout(birth, FormatDate(first + i), true, first);
            benchmark::DoNotOptimize(r.cycles);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ReadoutFor36500Days)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
