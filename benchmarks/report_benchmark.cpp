// The longest report: 36,500 days through the window (the core's table, the
// progress display repainted at every new percent), the table written to a
// file; the core's table alone; the table from rows read from the window.
#include "benchmarks/progress_platform.h"
#include "core/calendar/calendar.h"
#include "core/export/report.h"
#include "shell/window_model.h"
#include "tests/support/window_model_access.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kalvenrum {
namespace {

void BM_Report36500Days(benchmark::State& state) {
    ProgressWindow w;
    WindowModel& model = w.model;
    const QString file = w.Path("STO.PRN");
    qint64 size = 0;
    for (auto _ : state) {
        testing::WindowModelTestAccess::AcceptBirthDate(model, QStringLiteral("15-06-1975"));
        model.PressButton(model.form().DoPlikuBtn);
        w.Answer(file);
        w.Answer(QStringLiteral("36500"));
        size = QFile(file).size();
        benchmark::DoNotOptimize(size);
    }
    if (model.report().lastDayOfLife == 0 || size < 36500 * 79) state.SkipWithError("no report written");
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * 36500);
}
BENCHMARK(BM_Report36500Days)->Unit(benchmark::kMillisecond);

// The core's table of 36,500 days from 22-12-2026, as the window's report
// builds it from the dates and the cycle positions (progress reported to a
// counter, not shown).
QByteArray CoreTable36500Days() {
    const DayNumber first = DayNumberOf(2026, 12, 22);
    const QString firstText = FormatDate(first);
    ReportTable table(firstText);
    table.Reserve(36500);
    int percents = 0;
    const ReportDaysEnd end =
        table.AddDays({first, firstText, DayOfLife(DayNumberOf(1975, 6, 15), first), 36500}, [&](int) { ++percents; });
    table.AddClosing();
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(percents);
    return table.bytes();
}

// The table in memory.
void BM_ReportTable36500Days(benchmark::State& state) {
    qsizetype size = 0;
    for (auto _ : state) size = CoreTable36500Days().size();
    if (size < 36500 * 79) state.SkipWithError("no table built");
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * 36500);
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReportTable36500Days)->Unit(benchmark::kMillisecond);

// The table alone, built and written to a file: what the report costs
// without the window.
void BM_ReportTableOnly(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("T.PRN"));
    for (auto _ : state) {
        ReportFile report;
        report.Create(file, QStringLiteral("x"));
        report.AppendTable(QStringLiteral("x"), CoreTable36500Days());
    }
}
BENCHMARK(BM_ReportTableOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
