// The window module: the window and the chart picture, over Qt Gui and Qt
// Widgets, loaded by the program when it needs them (cli/window_module.h).
#include "app/cli/window_module.h"
#include "app/platform/window_start.h"
#include "app/version.h"
#include "app/view/chart_picture.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace kalvenrum {
namespace {

int RunWindowFromModule(int& argc, char** argv) {
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    return RunWindow(argc, argv);
}

// Fonts for the date label need a GUI application; the offscreen platform
// needs no display.
QByteArray ChartPictureFromModule(const char* programName, const Okienko& form, const chart::StrokeList& strokes,
                                  int scale, chart::FileFormat format) {
    std::unique_ptr<QGuiApplication> app;
    char name[] = "kalvenrum";
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {programName ? const_cast<char*>(programName) : name, platformOption, offscreen, nullptr};
    int argc = 3;
    if (QCoreApplication::instance() == nullptr) app = std::make_unique<QGuiApplication>(argc, argv);
    return ChartPicture(form, strokes, scale, format);
}

constexpr WindowModule kModule{RunWindowFromModule, ChartPictureFromModule};

}  // namespace
}  // namespace kalvenrum

extern "C" __attribute__((visibility("default"))) const kalvenrum::WindowModule* kalvenrum_window_module() {
    return &kalvenrum::kModule;
}
