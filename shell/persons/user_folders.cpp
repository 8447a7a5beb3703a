#include "persons/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace kalvenrum {

QString ConfigFolderFrom(const QString& xdgConfigHome, const QString& home) {
    // A relative $XDG_CONFIG_HOME is no folder of this user's: it is ignored.
    if (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)) return xdgConfigHome;
    if (home.isEmpty()) return {};
    return QDir(home).filePath(QStringLiteral(".config"));
}

bool FolderWritable(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // Creating a file there needs writing and searching the folder; access()
    // also knows a read-only file system.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

}  // namespace kalvenrum
