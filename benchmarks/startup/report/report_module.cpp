// The window module of the window's report timed as a whole process: the
// program's window, once shown, writes the report of KALVENRUM_REPORT_DAYS
// days (36,500 unless given) from the birth date 15-06-1975 to the file
// KALVENRUM_REPORT_FILE as a user answers its questions, leaves the
// conversion dialog as it opens (Escape) and ends.
#include "app/cli/window_module.h"
#include "app/platform/window_start.h"
#include "app/version.h"
#include "app/view/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

void WriteReport(kalvenrum::MainWindow& window) {
    kalvenrum::WindowModel& model = window.model();
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    // The conversion dialog, once it is open, is left with Escape.
    QTimer leaveDialog;
    QObject::connect(&leaveDialog, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog->focusWidget() ? dialog->focusWidget() : dialog, &escape);
        }
    });
    leaveDialog.start(0);
    model.PressButton(model.form().D1Btn);
    answer(QStringLiteral("15-06-1975"));
    model.PressButton(model.form().DoPlikuBtn);
    answer(qEnvironmentVariable("KALVENRUM_REPORT_FILE", QStringLiteral("RAPORT.PRN")));
    answer(qEnvironmentVariable("KALVENRUM_REPORT_DAYS", QStringLiteral("36500")));
    QCoreApplication::exit(0);
}

int RunReport(int& argc, char** argv) {
    QCoreApplication::setApplicationVersion(QLatin1String(kalvenrum::kVersion));
    return kalvenrum::RunWindow(argc, argv, [](kalvenrum::MainWindow& window) {
        QTimer::singleShot(0, &window.view(), [&window] { WriteReport(window); });
    });
}

constexpr kalvenrum::WindowModule kModule{RunReport, nullptr, nullptr, nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kalvenrum::WindowModule* kalvenrum_window_module() {
    return &kModule;
}
