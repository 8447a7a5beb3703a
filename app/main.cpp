// Kalvenrum: with its own options the command line, otherwise the window.
#include "command_line.h"
#include "main_window.h"
#include "qt_arguments.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    // The program's own options mean the command line; Qt's own (a restored
    // session, -platform, -style ...) start the window, which Qt reads them for.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!kalvenrum::OnlyQtArguments(args))
        return kalvenrum::RunCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvenrum"));
    QApplication::setApplicationVersion(QStringLiteral(KALVENRUM_VERSION));
    // The desktop finds the menu entry and icon of the window by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvenrum"));
    // Qt's own texts (the answer box's context menu, the buttons of a box)
    // in Polish, like the rest of the window.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    kalvenrum::MainWindow window;
    if (!window.Load() || window.platform().quitRequested())
        return 0;
    window.view().show();
    return app.exec();
}
