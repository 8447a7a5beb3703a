/*
 * Looks in two places derived from the program's folder, in order, and the first file that exists
 * decides the result: a module beside the program that fails to load is reported, and the
 * installed one is not tried.
 */
#include "app/cli/window_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace kalvenrum {

LoadedWindowModule LoadWindowModule(const QString& programPath) {
    const QDir folder = QFileInfo(programPath).dir();
    const QString candidates[] = {
        folder.filePath(QLatin1String(kWindowModuleFile)),
        folder.filePath(QStringLiteral("../" KALVENRUM_MODULE_DIR "/") + QLatin1String(kWindowModuleFile)),
    };
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;
        // RTLD_NOW binds the functions here, so an unresolved one becomes a message instead of
        // ending the process later.
        void* handle = dlopen(QFile::encodeName(QDir::cleanPath(path)).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return {nullptr, QString::fromLocal8Bit(dlerror())};
        const auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(handle, kWindowModuleEntry));
        if (entry == nullptr) return {nullptr, QString::fromLocal8Bit(dlerror())};
        return {entry(), QString()};
    }
    return {nullptr,
            QStringLiteral("Brak pliku %1 obok programu %2").arg(QLatin1String(kWindowModuleFile), programPath)};
}

}  // namespace kalvenrum
