// The one QApplication of the view tests.
#pragma once

#include <QApplication>

namespace kalvenrum::testing {

// Made once and kept to the end of the process: destroying it among the
// static objects at exit would outlive Qt's own globals.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

}  // namespace kalvenrum::testing
