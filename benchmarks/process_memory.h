// The process's resident memory as Linux tells it, for the memory counters.
#pragma once

#include <fstream>
#include <string>

namespace kalvenrum {

// A field of /proc/self/status in KiB, 0 when unknown.
inline long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(wanted, 0) == 0) return std::stol(line.substr(wanted.size()));
    }
    return 0;
}

// Linux resets the peak (VmHWM) to the present size on "5" in clear_refs.
inline bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

}  // namespace kalvenrum
