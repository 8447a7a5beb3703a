// The program's real path, as the window finds it: the file the running
// process was started from, with every symbolic link resolved, whatever
// name the command was typed as (a command found through PATH, a link).
#pragma once

#include <QString>

namespace kalvenrum {

// fallback: argv[0], used only where the system cannot tell.
QString RealProgramPath(const char* fallback);

}  // namespace kalvenrum
