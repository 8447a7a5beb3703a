// The program's modules: what needs more than QtCore lives in a shared
// module of its own, which the program loads only when it needs it, so that
// the text modes of the command line map no library they do not use. A
// module is found from the program's real path: beside it (the build tree,
// a folder of its own) or in the installation prefix's module folder
// (KALVENRUM_MODULE_DIR, lib/<multiarch>/kalvenrum on Debian). Its one
// exported symbol is a function without arguments that gives the table of
// what it offers.
#pragma once

#include <QString>

namespace kalvenrum {

template <typename Module>
struct LoadedModule {
    const Module* module = nullptr;  // nullptr when it could not be loaded
    QString problem;                 // then why, for the user
};

// The entry function of the module file beside the program at programPath
// (its real path), or why there is none. It stays loaded until the process
// ends.
struct ModuleEntry {
    void* function = nullptr;
    QString problem;
};
ModuleEntry LoadModuleEntry(const QString& programPath, const char* file, const char* entry);

template <typename Module>
LoadedModule<Module> LoadModule(const QString& programPath, const char* file, const char* entry) {
    const ModuleEntry found = LoadModuleEntry(programPath, file, entry);
    if (found.function == nullptr) return {nullptr, found.problem};
    // dlsym gives the entry's address as an object pointer.
    return {reinterpret_cast<const Module* (*)()>(found.function)(), QString()};
}

}  // namespace kalvenrum
