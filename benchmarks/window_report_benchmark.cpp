// The longest report as the user sees it: the real window (drawn offscreen
// unless a display is named) answers the questions, and its progress display
// is painted at every new percent while the 36,500 rows are written. The
// counters give the widgets' paint events of one report and the process's
// peak resident memory through it.
#include "app/view/main_window.h"
#include "benchmarks/process_memory.h"
#include "tests/support/window_model_access.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <algorithm>

namespace kalvenrum {
namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "kalvenrum_benchmarks";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Counts the paint events the window's widgets get.
class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void BM_WindowReport36500DaysOnScreen(benchmark::State& state) {
    Application();
    QTemporaryDir dir;
    QtPlatform::Options options;
    options.programPath = dir.filePath(QStringLiteral("kalvenrum"));
    options.lockDirectory = dir.path();
    options.messageBox = [](const QString&, const QString&, BoxIcon) {};
    options.standardDialog = [](StandardDialog&) {};  // left as it opens: Escape
    MainWindow window(options);
    if (!window.Load()) {
        state.SkipWithError("the window did not start");
        return;
    }
    window.view().show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (QWidget* w : window.view().findChildren<QWidget*>()) w->installEventFilter(&counter);
    WindowModel& model = window.model();
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    const QString file = dir.filePath(QStringLiteral("STO.PRN"));
    long paints = 0;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing::WindowModelTestAccess::AcceptBirthDate(model, QStringLiteral("15-06-1975"));
        QCoreApplication::processEvents();
        counter.paints = 0;
        if (!ResetPeak()) {
            state.SkipWithError("the peak cannot be reset here");
            return;
        }
        state.ResumeTiming();
        model.PressButton(model.form().DoPlikuBtn);
        answer(file);
        answer(QStringLiteral("36500"));
        paints = counter.paints;
        state.PauseTiming();
        peak = std::max(peak, StatusKiB("VmHWM"));
        state.ResumeTiming();
        // What the report left to paint is painted before the next one.
        QCoreApplication::processEvents();
    }
    if (QFile(file).size() < 36500 * 79 || model.report().lastDayOfLife == 0) state.SkipWithError("no report written");
    state.counters["widget_paints"] = static_cast<double>(paints);
    state.counters["peak_MiB"] = peak / 1024.0;
    state.SetItemsProcessed(state.iterations() * 36500);
}
BENCHMARK(BM_WindowReport36500DaysOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
