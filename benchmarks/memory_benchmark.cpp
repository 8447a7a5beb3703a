// What the longest report costs in memory: the 36,500-day report written
// through the window model, with the progress display repainted, then
// converted by the dialog. The counter gives the process's peak resident
// memory during one such run (its high-water mark is reset before each run):
// the benchmark program's own libraries included, so it is an upper bound of
// what the report adds to the window.
#include "benchmarks/process_memory.h"
#include "benchmarks/progress_platform.h"
#include "core/calendar/calendar.h"
#include "shell/export/standard_dialog.h"
#include "shell/window_model.h"
#include "tests/support/window_model_access.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace kalvenrum {
namespace {

void ReportAndConversion(benchmark::State& state, bool convert) {
    ProgressWindow w(convert);
    WindowModel& model = w.model;
    const QString file = w.Path("STO.PRN");
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!ResetPeak()) {
            state.SkipWithError("the peak cannot be reset here");
            return;
        }
        state.ResumeTiming();
        testing::WindowModelTestAccess::AcceptBirthDate(model, QStringLiteral("15-06-1975"));
        model.PressButton(model.form().DoPlikuBtn);
        w.Answer(file);
        w.Answer(QStringLiteral("36500"));
        state.PauseTiming();
        peak = std::max(peak, StatusKiB("VmHWM"));
        state.ResumeTiming();
    }
    if (QFile(file).size() < 36500 * 79 || w.platform.repaints < 100 ||
        (convert && QFile(w.Path("KALVO.PRN")).size() != QFile(file).size())) {
        state.SkipWithError("no report written");
    }
    state.counters["peak_MiB"] = peak / 1024.0;
}

void BM_MemoryOfThe36500DayReport(benchmark::State& state) { ReportAndConversion(state, false); }
BENCHMARK(BM_MemoryOfThe36500DayReport)->Unit(benchmark::kMillisecond);

void BM_MemoryOfThe36500DayReportConverted(benchmark::State& state) { ReportAndConversion(state, true); }
BENCHMARK(BM_MemoryOfThe36500DayReportConverted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
