// A program that leaks from its own code while Qt's event loop runs it: the
// sanitizer run must report the leak whatever tests/lsan.supp says of the
// libraries under the program.
#include <QCoreApplication>
#include <QTimer>

namespace {

char* volatile kept = nullptr;

[[gnu::noinline]] void LeakFromTheProgramsOwnCode() {
    kept = new char[48];
    kept[0] = 1;
    kept = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [] {
        LeakFromTheProgramsOwnCode();
        QCoreApplication::quit();
    });
    return app.exec();
}
