/*
 * Checks an argument list from left to right against a table of Qt option names, and gives up at
 * the first argument that does not fit.
 */
#include "app/cli/qt_arguments.h"

#include <QString>

#include <array>

namespace kalvenrum {
namespace {

struct QtOption {
    const char* name;
    bool takesValue;
};

// The options QGuiApplication and QApplication read themselves.
constexpr std::array<QtOption, 26> kQtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"visual", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"qmljsdebugger", true},
    {"testability", false},
    {"fn", true},
    {"font", true},
    {"im", true},
}};

}  // namespace

bool OnlyQtArguments(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        // A bare "-" passes this test but leaves an empty name, which matches no option below.
        if (!arg.startsWith(QLatin1Char('-'))) return false;
        // Qt takes "--platform" as "-platform", and "-style=fusion" with its value.
        arg.remove(0, arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // Decides how many arguments the option takes: "-style=fusion" is one, "-style fusion"
        // two.
        const bool valueAttached = eq >= 0;
        const QString name = valueAttached ? arg.left(eq) : arg;
        const QtOption* option = nullptr;
        for (const QtOption& o : kQtOptions) {
            if (name == QLatin1String(o.name)) option = &o;
        }
        if (option == nullptr) return false;
        if (option->takesValue && !valueAttached) {
            // An option that needs a value but ends the list is refused.
            if (i + 1 >= args.size()) return false;
            // The value is skipped unread, so it may itself begin with a dash.
            ++i;
        }
    }
    return true;
}

}  // namespace kalvenrum
