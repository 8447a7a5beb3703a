// Kalvenrum: with its own options the command line, otherwise the window.
// The program itself links QtCore alone; the window (and the chart picture
// of the command line) come from the window module, loaded when needed.
#include "app/cli/command_line.h"
#include "app/cli/program_path.h"
#include "app/cli/qt_arguments.h"
#include "app/cli/window_module.h"

#include <QStringList>

#include <pthread.h>
#include <signal.h>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace kalvenrum;
    const QString programPath = RealProgramPath(argc > 0 ? argv[0] : nullptr);
    const auto module = [&programPath]() -> const WindowModule* {
        const auto loaded = LoadWindowModule(programPath);
        if (!loaded.module) std::fprintf(stderr, "%s\n", loaded.problem.toLocal8Bit().constData());
        return loaded.module;
    };

    // The program's own options mean the command line; Qt's own (a restored
    // session, -platform, -style ...) start the window, which Qt reads them for.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (OnlyQtArguments(args)) {
        // SIGTERM, SIGHUP and SIGINT wait until the window takes them (its
        // end of the session): one that comes while the module loads and the
        // application starts ends the program through the exit sequence.
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&ending, signal);
        ::pthread_sigmask(SIG_BLOCK, &ending, nullptr);
        const WindowModule* window = module();
        return window ? window->runWindow(argc, argv) : 1;
    }

    // What Qt itself would say on standard error (no XDG_RUNTIME_DIR, a font
    // it misses for the chart) is no part of the command line's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const char* programName = argc > 0 ? argv[0] : "kalvenrum";
    return RunCommandLine(
        argc, argv, programPath,
        [&](const Okienko& form, const chart::StrokeList& strokes, int scale, chart::FileFormat format) {
            const WindowModule* window = module();
            if (!window) return QByteArray();
            QByteArray picture = window->chartPicture(programName, form, strokes, scale, format);
            if (picture.isEmpty()) std::fputs("Nie mogę narysować wykresu\n", stderr);
            return picture;
        },
        [&](const QString& text, const QString& title) {
            const WindowModule* window = module();
            return window ? window->reportPdf(programName, text, title) : QByteArray();
        },
        [&](const MonthSheet& sheet) {
            const WindowModule* window = module();
            return window ? window->monthSheetPdf(programName, sheet) : QByteArray();
        });
}
