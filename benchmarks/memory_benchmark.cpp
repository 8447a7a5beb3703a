// What the longest report costs in memory: the 36,500-day report written
// through the window model, with the progress display repainted, then
// converted by the dialog. The counter gives the process's peak resident
// memory during one such run (its high-water mark is reset before each run):
// the benchmark program's own libraries included, so it is an upper bound of
// what the report adds to the window.
#include "calendar/calendar.h"
#include "export/standard_dialog.h"
#include "platform.h"
#include "window_model.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace kalvenrum {
namespace {

// A field of /proc/self/status in KiB, 0 when unknown.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(wanted, 0) == 0) return std::stol(line.substr(wanted.size()));
    }
    return 0;
}

// Linux resets the peak to the present size on "5" in clear_refs.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// The window's services with a repaint that reads the progress display, as
// the window does, and a dialog that converts to Latin 2 or is left at once.
class MemoryPlatform final : public Platform {
public:
    MemoryPlatform(QString programPath, bool convert) : programPath_(std::move(programPath)), convert_(convert) {}
    const Okienko* form = nullptr;
    long repaints = 0;
    long long painted = 0;

    DayNumber Today() const override { return DayNumberOf(2026, 12, 22); }
    QString ProgramPath() const override { return programPath_; }
    SizeTwips TextSize(const QString& text, const FontSpec&) const override {
        return {static_cast<int>(text.size()) * 90, 195};
    }
    SizeTwips WindowOuterSize() const override { return {8295, 4755}; }
    SizeTwips ScreenSize() const override { return {19200, 10800}; }
    PointTwips WindowPosition() const override { return {}; }
    void MoveWindow(PointTwips) override {}
    void Repaint() override {
        ++repaints;
        if (form != nullptr) painted += form->Procenty.caption.size() + form->BelkaUp.width;
    }
    void MessageBox(const QString&, const QString&, BoxIcon) override {}
    bool AcquireSingleInstance() override { return true; }
    bool IsMinimized() const override { return false; }
    void RestoreWindow() override {}
    void SetTopmost(bool) override {}
    void Quit() override {}
    void RunStandardDialog(StandardDialog& d) override {
        if (!convert_) return;  // left as it opens: Escape
        d.Click(d.form.Option3D5);
        d.Click(d.form.Command3D1);
    }
    bool AskYesNo(const QString&, const QString&) override { return false; }
    void Beep() override {}
    QString HomeFolder() const override { return {}; }
    QString ConfigFolder() const override { return {}; }

private:
    QString programPath_;
    bool convert_;
};

void ReportAndConversion(benchmark::State& state, bool convert) {
    QTemporaryDir dir;
    MemoryPlatform platform(dir.filePath(QStringLiteral("kalvenrum")), convert);
    WindowModel model(platform);
    model.Load();
    platform.form = &model.form;
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form.PytajText, text);
        model.PressButton(model.form.OKBtn);
    };
    const QString file = dir.filePath(QStringLiteral("STO.PRN"));
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!ResetPeak()) {
            state.SkipWithError("the peak cannot be reset here");
            return;
        }
        state.ResumeTiming();
        model.AcceptBirthDate(QStringLiteral("15-06-1975"));
        model.PressButton(model.form.DoPlikuBtn);
        answer(file);
        answer(QStringLiteral("36500"));
        state.PauseTiming();
        peak = std::max(peak, StatusKiB("VmHWM"));
        state.ResumeTiming();
    }
    if (QFile(file).size() < 36500 * 79 || platform.repaints < 100 ||
        (convert && QFile(dir.filePath(QStringLiteral("KALVO.PRN"))).size() != QFile(file).size())) {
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
