// Another user's symbolic link planted in a sticky folder that everybody may
// write (as in /tmp), pointing at a file of a third party. Only root can give
// a link to another user: elsewhere Plant() is false and the test skips.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum::testing {

class PlantedLink {
public:
    static constexpr uid_t kOther = 65534;

    // The shared folder with the link `name` in it, pointing at the victim.
    bool Plant(const QString& name) {
        if (::geteuid() != 0 || !dir_.isValid()) return false;
        shared = dir_.filePath(QStringLiteral("shared"));
        victim = dir_.filePath(QStringLiteral("victim"));
        link = shared + QLatin1Char('/') + name;
        QFile file(victim);
        if (!QDir().mkdir(shared) || ::chmod(QFile::encodeName(shared).constData(), 01777) != 0 ||
            !file.open(QIODevice::WriteOnly) || file.write(kVictimBytes) != kVictimBytes.size()) {
            return false;
        }
        file.close();
        return QFile::link(victim, link) && ::lchown(QFile::encodeName(link).constData(), kOther, kOther) == 0;
    }
    QByteArray VictimBytes() const {
        QFile file(victim);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    inline static const QByteArray kVictimBytes = "another user's file\n";
    QString shared, victim, link;

private:
    QTemporaryDir dir_;
};

}  // namespace kalvenrum::testing
