// One key written to a profile file, as the tests and the fuzzer write it.
#pragma once

#include "core/persons/profile_file.h"

namespace kalvenrum {

inline bool WriteProfileString(const QString& path, QStringView section, const QString& key, const QString& value) {
    return WriteProfileStrings(path, section, {{key, value}});
}

}  // namespace kalvenrum
