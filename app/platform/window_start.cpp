#include "window_start.h"

#include "main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kalvenrum {

int RunWindow(int& argc, char** argv, const std::function<void(QWidget& window)>& shown)
{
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
    if (!window.Load() || window.platform().quitRequested())
        return 0;
    window.view().show();
    if (shown)
        shown(window.view());
    return app.exec();
}

}  // namespace kalvenrum
