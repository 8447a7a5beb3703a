#include "app/platform/instance_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace kalvenrum {
namespace {

// Whether an open file or folder is the user's own and nobody else may write it.
bool OwnAndPrivate(const struct stat& st) {
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

InstanceLock::~InstanceLock() {
    // The file stays: removing it while another start waits on it would let
    // a third one lock a new file beside the second.
    if (fd_ >= 0) ::close(fd_);
}

QString InstanceLockFileName() { return QStringLiteral("kalvenrum-%1.lock").arg(uint(::geteuid())); }

QString PrivateTemporaryFolder(const QString& temporaryFolder) {
    QString base = temporaryFolder.startsWith(u'/') ? temporaryFolder : QStringLiteral("/tmp");
    while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
    if (base != QStringLiteral("/")) base += u'/';
    return base + QStringLiteral("kalvenrum-%1").arg(uint(::geteuid()));
}

InstanceLockResult InstanceLock::TryLock(const QString& folder) {
    if (fd_ >= 0) return InstanceLockResult::Locked;
    if (folder.isEmpty() || folder.contains(QChar(0))) return InstanceLockResult::NoSafePlace;
    // The folder itself, not a link to it, and only the user's.
    int dir;
    do {
        dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (dir < 0 && errno == EINTR);
    if (dir < 0) return InstanceLockResult::NoSafePlace;
    struct stat st {};
    if (::fstat(dir, &st) != 0 || !OwnAndPrivate(st)) {
        ::close(dir);
        return InstanceLockResult::NoSafePlace;
    }
    // Close-on-exec: a program started from the window must not hold the
    // lock. Never emptied: the lock is all that counts, not what the file holds.
    int fd;
    do {
        fd = ::openat(dir, QFile::encodeName(InstanceLockFileName()).constData(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    ::close(dir);
    if (fd < 0) return InstanceLockResult::NoSafePlace;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return InstanceLockResult::NoSafePlace;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? InstanceLockResult::HeldByAnother : InstanceLockResult::NoSafePlace;
    }
    fd_ = fd;
    return InstanceLockResult::Locked;
}

InstanceLockResult InstanceLock::TryLockForUser(const QString& runtimeFolder, const QStringList& temporaryFolders,
                                                const QStringList& fallbackFolders) {
    if (runtimeFolder.startsWith(u'/')) {
        const InstanceLockResult result = TryLock(runtimeFolder);
        if (result != InstanceLockResult::NoSafePlace) return result;
    }
    QStringList places;
    for (const QString& temporary : temporaryFolders) {
        if (const QString own = PrivateTemporaryFolder(temporary); !places.contains(own)) places << own;
    }
    for (const QString& own : places) {
        // Made if missing; one that is there is checked like any other.
        (void)::mkdir(QFile::encodeName(own).constData(), 0700);
        if (const InstanceLockResult result = TryLock(own); result != InstanceLockResult::NoSafePlace) return result;
    }
    for (const QString& folder : fallbackFolders) {
        if (!folder.startsWith(u'/')) continue;
        if (const InstanceLockResult result = TryLock(folder); result != InstanceLockResult::NoSafePlace) return result;
    }
    return InstanceLockResult::NoSafePlace;
}

}  // namespace kalvenrum
