// The yardstick: a bare Qt Widgets window of the main window's title and
// size, started the same way and ending after its first paint.
#include "benchmarks/startup/first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvenrum"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kalvenrum 1.6"));
    window.setFixedSize(545, 288);
    window.show();
    new startup::EndAfterFirstPaint(window);
    return app.exec();
}
