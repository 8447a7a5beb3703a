#include "shell/persons/user_folders.h"

#include <QDir>

namespace kalvenrum {

QString ConfigFolderFrom(const QString& xdgConfigHome, const QString& home) {
    // A relative $XDG_CONFIG_HOME is no folder of this user's: it is ignored.
    if (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)) return xdgConfigHome;
    if (home.isEmpty()) return {};
    return QDir(home).filePath(QStringLiteral(".config"));
}

}  // namespace kalvenrum
