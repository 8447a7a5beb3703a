// The window and the chart picture live in a module of their own (Qt Gui and
// Qt Widgets), which the program loads only when it needs one of them
// (cli/program_module.h): the text modes of the command line never map a GUI
// library.
#pragma once

#include "app/cli/program_module.h"

#include "core/biorhythm/month_sheet.h"
#include "core/chart/chart.h"
#include "core/chart/chart_format.h"
#include "shell/okienko.h"

#include <QByteArray>
#include <QString>

namespace kalvenrum {

// What the module offers. Both sides are built from the same sources in one
// build, so the types they share have one layout.
struct WindowModule {
    // Makes the application, runs the window and its event loop; returns the
    // exit status. argc and argv are the program's own (Qt reads its options).
    int (*runWindow)(int& argc, char** argv);
    // Draws the chart screen's picture as the bytes of a PNG file (scale
    // times its size on a 96-dpi screen) or of an SVG document (scale not
    // used); empty when it cannot be made. programName is handed to the
    // application made for the fonts (offscreen, no display used).
    QByteArray (*chartPicture)(const char* programName, const Okienko& form, const chart::StrokeList& strokes,
                               int scale, chart::FileFormat format);
    // The report's text typeset as a PDF document for a printer; empty when
    // it cannot be made.
    QByteArray (*reportPdf)(const char* programName, const QString& text, const QString& title);
    // The month sheet as a PDF document; empty when it cannot be made.
    QByteArray (*monthSheetPdf)(const char* programName, const MonthSheet& sheet);
};

// The module's one exported symbol, and its file.
inline constexpr char kWindowModuleEntry[] = "kalvenrum_window_module";
inline constexpr char kWindowModuleFile[] = "kalvenrum-window.so";

inline LoadedModule<WindowModule> LoadWindowModule(const QString& programPath) {
    return LoadModule<WindowModule>(programPath, kWindowModuleFile, kWindowModuleEntry);
}

}  // namespace kalvenrum
