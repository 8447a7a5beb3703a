// Kalvenrum: with its own options the command line, otherwise the window.
#include "command_line.h"
#include "qt_arguments.h"
#include "window_start.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // The program's own options mean the command line; Qt's own (a restored
    // session, -platform, -style ...) start the window, which Qt reads them for.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!kalvenrum::OnlyQtArguments(args))
        return kalvenrum::RunCommandLine(argc, argv);

    QCoreApplication::setApplicationVersion(QStringLiteral(KALVENRUM_VERSION));
    return kalvenrum::RunWindow(argc, argv);
}
