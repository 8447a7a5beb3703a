#include "app/platform/window_start.h"

#include "app/platform/end_of_session.h"
#include "app/view/main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kalvenrum {

int RunWindow(int& argc, char** argv, const std::function<void(MainWindow& window)>& shown) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvenrum"));
    // The desktop finds the menu entry and icon of the window by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvenrum"));
    // Qt's own texts (the answer box's context menu, the buttons of a box)
    // in Polish, like the rest of the window.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    MainWindow window;
    if (!window.Load() || window.platform().quitRequested()) return 0;
    // A logout, kill, Ctrl+C: the exit sequence without the question, and
    // the program ends with status 0.
    EndOfSession ending([&window] { window.model().EndWithoutQuestion(); },
                        [&window] { window.model().SaveWindowPosition(); });
    window.view().show();
    if (shown) shown(window);
    return app.exec();
}

}  // namespace kalvenrum
