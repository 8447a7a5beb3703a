// The window module: the window and the chart picture, over Qt Gui and Qt
// Widgets, loaded by the program when it needs them (cli/window_module.h).
#include "app/cli/window_module.h"
#include "app/platform/window_start.h"
#include "app/version.h"
#include "app/view/chart_picture.h"
#include "app/view/print_documents.h"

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
// Runs draw in a GUI application: the running one, else one made for it.
template <typename Draw>
QByteArray WithGuiApplication(const char* programName, Draw draw) {
    std::unique_ptr<QGuiApplication> app;
    char name[] = "kalvenrum";
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {programName ? const_cast<char*>(programName) : name, platformOption, offscreen, nullptr};
    int argc = 3;
    if (QCoreApplication::instance() == nullptr) app = std::make_unique<QGuiApplication>(argc, argv);
    return draw();
}

QByteArray ChartPictureFromModule(const char* programName, const Okienko& form, const chart::StrokeList& strokes,
                                  int scale, chart::FileFormat format) {
    return WithGuiApplication(programName, [&] { return ChartPicture(form, strokes, scale, format); });
}

QByteArray ReportPdfFromModule(const char* programName, const QString& text, const QString& title) {
    return WithGuiApplication(programName, [&] { return ReportPdf(text, title); });
}

QByteArray MonthSheetPdfFromModule(const char* programName, const MonthSheet& sheet) {
    return WithGuiApplication(programName, [&] { return MonthSheetPdf(sheet); });
}

constexpr WindowModule kModule{RunWindowFromModule, ChartPictureFromModule, ReportPdfFromModule,
                               MonthSheetPdfFromModule};

}  // namespace
}  // namespace kalvenrum

extern "C" __attribute__((visibility("default"))) const kalvenrum::WindowModule* kalvenrum_window_module() {
    return &kalvenrum::kModule;
}
