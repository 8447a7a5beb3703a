// The command-line readout: kalvenrum --birth DATE [--date DATE].
#pragma once

namespace kalvenrum {

// Runs the program's command-line modes (--birth, --help, --version).
// Returns the exit status: 0 readout printed, 1 input refused, 2 usage error.
int RunCommandLine(int argc, char** argv);

}  // namespace kalvenrum
