#include "app/platform/window_start.h"

#include "app/platform/end_of_session.h"
#include "app/view/main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kalvenrum {
namespace {

// The platform Qt is asked for: the value of -platform, else of
// QT_QPA_PLATFORM; empty for Qt's own choice.
QString AskedPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

// No display to show the window on: Qt's choice (or X11 and Wayland asked
// for by name) with neither an X display (DISPLAY, -display) nor a Wayland
// compositor named.
bool NoDisplay(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-display") == 0 || qstrcmp(argv[i], "--display") == 0) return false;  // X11's own
    }
    const QString asked = AskedPlatform(argc, argv);
    if (!asked.isEmpty()) {
        for (const QString& name : asked.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!name.startsWith(QLatin1String("xcb")) && !name.startsWith(QLatin1String("wayland")))
                return false;  // offscreen, vnc, eglfs ...: no display needed
        }
    }
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
}

void SayNoGraphicalSession() {
    std::fputs(QString::fromUtf8("Okno programu wymaga sesji graficznej; tryby tekstowe opisuje kalvenrum --help\n")
                   .toLocal8Bit()
                   .constData(),
               stderr);
}

// While the application is made: Qt's messages are held back, and a display
// that cannot be reached (Qt's fatal "no Qt platform plugin could be
// initialized") ends the program with the one line above, status 1.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> gHeld;
QtMessageHandler gBefore = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        (void)context;
        SayNoGraphicalSession();
        std::_Exit(1);
    }
    gHeld.push_back({type, text});
}

}  // namespace

int RunWindow(int& argc, char** argv, const std::function<void(MainWindow& window)>& shown) {
    if (NoDisplay(argc, argv)) {
        SayNoGraphicalSession();
        return 1;
    }
    gBefore = qInstallMessageHandler(HoldMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(gBefore);
    for (const HeldMessage& m : std::exchange(gHeld, {})) {
        const QMessageLogContext none;
        if (gBefore)
            gBefore(m.type, none, m.text);
        else
            std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
    }

    QApplication::setApplicationName(QStringLiteral("Kalvenrum"));
    // The desktop finds the menu entry and icon of the window by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvenrum"));
    // Qt's own texts (the answer box's context menu, the buttons of a box)
    // in Polish, like the rest of the window.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    MainWindow window;
    // A logout, kill, Ctrl+C: the exit sequence without the question, and
    // the program ends with status 0, whatever is open (a dialog, a box, the
    // second instance's refusal). Taken over before anything is shown; a
    // signal that came earlier (the program holds them back until here) is
    // taken now.
    bool loaded = false;
    EndOfSession ending(
        [&window, &loaded] {
            if (loaded) window.model().EndWithoutQuestion();
            // Every event loop ends, a dialog's and a box's too.
            QCoreApplication::exit(0);
        },
        [&window, &loaded] {
            if (loaded) window.model().SaveWindowPosition();
        });
    if (!window.Load() || window.platform().quitRequested()) return 0;
    loaded = true;
    window.view().show();
    if (shown) shown(window);
    return app.exec();
}

}  // namespace kalvenrum
