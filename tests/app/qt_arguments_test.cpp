/*
 * Holds argument lists against OnlyQtArguments, which is true when a list has nothing but Qt's own
 * options with their values, so that the window starts, and false when the command line is to take
 * it.
 */
#include "app/cli/qt_arguments.h"

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

TEST(QtArguments, QtsOwnOptionsStartTheWindowAnythingElseTheCommandLine) {
    struct Case {
        QStringList args;
        bool window;
    };
    // An empty list counts as Qt's own. One foreign argument decides for the whole list.
    const Case cases[] = {
        {{}, true},
        {{"-session", "1234abcd_5678"}, true},
        {{"--session", "1234"}, true},
        {{"-platform", "xcb", "-style", "fusion"}, true},
        {{"-style=fusion", "-reverse"}, true},
        {{"-display", ":1"}, true},
        {{"-session"}, false},  // a missing value is no Qt option list
        {{"--birth", "05-03-75"}, false},
        {{"-session", "1", "--birth", "05-03-75"}, false},
        {{"--help"}, false},
        {{"05-03-75"}, false},
        {{"-x"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OnlyQtArguments(c.args), c.window) << c.args.join(' ').toStdString();
}

}  // namespace
}  // namespace kalvenrum
