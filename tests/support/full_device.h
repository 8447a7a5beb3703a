// A device that is always full, for writers that must write a device
// directly. As root, a node of the test's own in its folder, so that a writer
// that wrongly replaced it would replace that node, never the system's; a
// user who is not root cannot replace anything in /dev, so there the
// system's /dev/full serves.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kalvenrum::testing {

inline QString FullDevice(const QTemporaryDir& dir) {
    if (::geteuid() != 0) return QStringLiteral("/dev/full");
    const QString path = dir.filePath(QStringLiteral("full"));
    if (!QFile::exists(path)) ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7));
    return path;
}

}  // namespace kalvenrum::testing
