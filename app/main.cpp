// Kalvenrum: with arguments the command-line readout, otherwise the window.
#include "command_line.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (argc > 1)
        return kalvenrum::RunCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvenrum"));
    QApplication::setApplicationVersion(QStringLiteral(KALVENRUM_VERSION));

    kalvenrum::MainWindow window;
    if (!window.Load() || window.platform().quitRequested())
        return 0;
    window.view().show();
    return app.exec();
}
