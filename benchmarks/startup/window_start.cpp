// The program's own start-up path, as main() takes it: a QtCore program that
// loads the window module from beside its real path and runs the window
// (the module here ends it after the first paint).
#include "app/cli/program_path.h"
#include "app/cli/window_module.h"

#include <cstdio>

int main(int argc, char** argv) {
    const auto window = kalvenrum::LoadWindowModule(kalvenrum::RealProgramPath(argv[0]));
    if (!window.module) {
        std::fprintf(stderr, "%s\n", window.problem.toLocal8Bit().constData());
        return 1;
    }
    return window.module->runWindow(argc, argv);
}
