#include "instance_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace kalvenrum {

InstanceLock::~InstanceLock()
{
    // The file stays: removing it while another start waits on it would let
    // a third one lock a new file beside the second.
    if (fd_ >= 0)
        ::close(fd_);
}

bool InstanceLock::TryLock(const QString& path)
{
    if (fd_ >= 0)
        return true;
    const QByteArray name = QFile::encodeName(path);
    // Close-on-exec: a program started from the window must not hold the lock.
    int fd;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return false;
    }
    // Who holds it, for a person looking at the file.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::write(fd, pid.data(), pid.size());
        (void)written;
    }
    fd_ = fd;
    return true;
}

}  // namespace kalvenrum
