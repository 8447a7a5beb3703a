// The window module of the start-up measurement: the program's window, ended
// right after its first paint.
#include "app/cli/window_module.h"
#include "app/platform/window_start.h"
#include "app/version.h"
#include "app/view/main_window.h"
#include "benchmarks/startup/first_paint.h"

namespace {

int RunUntilFirstPaint(int& argc, char** argv) {
    QCoreApplication::setApplicationVersion(QLatin1String(kalvenrum::kVersion));
    return kalvenrum::RunWindow(argc, argv,
                                [](kalvenrum::MainWindow& window) { new startup::EndAfterFirstPaint(window.view()); });
}

constexpr kalvenrum::WindowModule kModule{RunUntilFirstPaint, nullptr, nullptr, nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kalvenrum::WindowModule* kalvenrum_window_module() {
    return &kModule;
}
