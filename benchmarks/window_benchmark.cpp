// The report steps the window one day at a time: the next-day command
// recomputes the readout and the verdict is looked up, up to 36,500 days.
#include "core/calendar/calendar.h"
#include "shell/headless_platform.h"
#include "shell/window_model.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/window_model_access.h"

#include <benchmark/benchmark.h>

namespace kalvenrum {
namespace {

void BM_WindowStepsThrough36500Days(benchmark::State& state) {
    constexpr int kDays = 36500;
    FixedClock clock(DayNumberOf(1975, 6, 15));
    HeadlessPlatform platform(clock, QStringLiteral("/opt/kalvenrum/kalvenrum"));
    WindowModel model(platform);
    model.Load();
    for (auto _ : state) {
        testing::WindowModelTestAccess::AcceptBirthDate(model, QStringLiteral("15-06-1975"));
        for (int i = 0; i < kDays; ++i) {
            testing::WindowModelTestAccess::LookupDayVerdict(model);
            testing::WindowModelTestAccess::NextDay(model);
        }
        benchmark::DoNotOptimize(model.form().Wynik.caption);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_WindowStepsThrough36500Days)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
