#include "core/io/posix_file.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum::posix {
namespace {

const FileCalls kSystemCalls{
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
    [](int fd) { return ::fsync(fd); },
    [](int fd) { return ::close(fd); },
    [](const char* from, const char* to) { return ::rename(from, to); },
    [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); },
    [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
    [](int fd, int operation) { return ::flock(fd, operation); },
};

FileCalls& Calls() {
    static FileCalls calls = kSystemCalls;
    return calls;
}

// The text of a symbolic link, whatever its length.
bool ReadLink(const QByteArray& name, QByteArray& text) {
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(name.constData(), buffer.data(), static_cast<size_t>(buffer.size()));
        if (n < 0) return false;
        if (n < buffer.size()) {
            text = buffer.left(n);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Whether the link may be followed: not when another user planted it in a
// sticky folder that everybody may write, unless the folder is that user's.
FileErrorKind CheckLink(const QByteArray& name, const struct stat& link) {
    struct stat folder {};
    if (::stat(FolderOf(name).constData(), &folder) != 0) return LastFileError();
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    if (shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid) return FileErrorKind::BadName;
    return FileErrorKind::None;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

FileErrorKind Fail(int error) { return FileErrorKindOf(error); }

// While it lives, a FIFO whose reader has gone fails a write with EPIPE
// instead of ending the program with SIGPIPE.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        pendingBefore_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeHeld() {
        // The signal of our own write is taken back; one from elsewhere stays.
        if (broken && !pendingBefore_) {
            const timespec none{};
            while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {}
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

    bool broken = false;

private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool pendingBefore_ = false;
};

// The replacement of a name that is no link (or does not exist).
FileErrorKind ReplaceResolved(const QByteArray& target, QByteArrayView bytes, const char* tempPrefix) {
    const FileCalls& calls = ActiveFileCalls();
    struct stat old {};
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return LastFileError();
    if (exists) {
        if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
        if (!S_ISREG(old.st_mode)) return Fail(EINVAL);
        // A rename needs only the folder's permission: the file's own is
        // asked here, as a write in place would ask it.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) return LastFileError();
    }
    const QByteArray folder = FolderOf(target);
    QByteArray temporary = folder + '/' + tempPrefix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return LastFileError();

    FileErrorKind kind = WriteAll(fd, bytes);
    // Each step runs only while all before it went well.
    const auto step = [&kind](auto call) {
        if (kind == FileErrorKind::None && call() != 0) kind = LastFileError();
    };
    if (exists) {
        // The owner first: a change of owner clears the set-id bits of the mode.
        struct stat made {};
        step([&] { return ::fstat(fd, &made); });
        if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
            step([&] { return calls.fchown(fd, old.st_uid, old.st_gid); });
        }
        step([&] { return calls.fchmod(fd, old.st_mode & 07777); });
    } else {
        step([&] { return calls.fchmod(fd, NewFileMode()); });
    }
    step([&] { return calls.fsync(fd); });
    const FileErrorKind closed = CloseFile(fd);
    if (kind == FileErrorKind::None) kind = closed;
    step([&] { return calls.rename(temporary.constData(), target.constData()); });
    if (kind != FileErrorKind::None) {
        ::unlink(temporary.constData());
        return kind;
    }
    // The rename itself reaches the disk with the folder.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        (void)calls.fsync(folderFd);
        (void)calls.close(folderFd);
    }
    return FileErrorKind::None;
}

}  // namespace

const FileCalls& SystemFileCalls() { return kSystemCalls; }

QByteArray FolderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return name.left(slash);
}
const FileCalls& ActiveFileCalls() { return Calls(); }

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(Calls()) { Calls() = calls; }
ScopedFileCalls::~ScopedFileCalls() { Calls() = previous_; }

FileErrorKind LastFileError() { return FileErrorKindOf(errno); }

FileErrorKind WriteAll(int fd, QByteArrayView bytes) {
    const FileCalls& calls = ActiveFileCalls();
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    SigpipeHeld sigpipe;
    while (left > 0) {
        const ssize_t n = calls.write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            sigpipe.broken = error == EPIPE;
            return Fail(error);
        }
        if (n == 0) return Fail(EIO);  // a device that takes nothing more
        data += n;
        left -= n;
    }
    return FileErrorKind::None;
}

FileErrorKind CloseFile(int fd) {
    // Linux lets go of the descriptor even when the close is interrupted: it
    // is not closed again.
    if (ActiveFileCalls().close(fd) != 0 && errno != EINTR) return LastFileError();
    return FileErrorKind::None;
}

FileErrorKind ResolveForWriting(const QByteArray& path, QByteArray& target) {
    QByteArray name = path;
    for (int hops = 0;; ++hops) {
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        if (hops == 40) return Fail(ELOOP);
        if (const FileErrorKind kind = CheckLink(name, link); kind != FileErrorKind::None) return kind;
        QByteArray text;
        if (!ReadLink(name, text)) return LastFileError();
        name = text.startsWith('/') ? text : FolderOf(name) + '/' + text;
    }
    target = name;
    return FileErrorKind::None;
}

// ===== WriteFile ===========================================================

WriteFile::~WriteFile() {
    if (fd_ >= 0) (void)CloseFile(fd_);
}

WriteFile::WriteFile(WriteFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) (void)CloseFile(fd_);
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

FileErrorKind WriteFile::Open(const QString& path, int flags, mode_t mode) {
    if (fd_ >= 0) (void)Close();
    // A name with a NUL in it would name another file to the system.
    if (path.contains(QChar(0))) return Fail(EINVAL);
    QByteArray target;
    if (const FileErrorKind kind = ResolveForWriting(QFile::encodeName(path), target); kind != FileErrorKind::None) {
        return kind;
    }
    // The end of the links was checked: a link put there since is not followed.
    const int all = flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    int fd;
    do {
        fd = ActiveFileCalls().open(target.constData(), all, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastFileError();
    // Not blocking was for the opening only: a printer that is slow to take
    // the bytes is waited for.
    if (const int now = ::fcntl(fd, F_GETFL); now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    fd_ = fd;
    name_ = target;
    return FileErrorKind::None;
}

FileErrorKind WriteFile::LockExclusive() {
    int locked;
    do {
        locked = ActiveFileCalls().flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return FileErrorKind::None;
    // Another writer holds it: to the user that is a file that cannot be written.
    if (errno == EWOULDBLOCK) return FileErrorKind::BadName;
    // A file system that keeps no locks: written as before there were any.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return FileErrorKind::None;
    return LastFileError();
}

FileErrorKind WriteFile::Truncate() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return LastFileError();
    if (!S_ISREG(st.st_mode)) return FileErrorKind::None;
    int result;
    do {
        result = ::ftruncate(fd_, 0);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? FileErrorKind::None : LastFileError();
}

FileErrorKind WriteFile::Close() {
    if (fd_ < 0) return FileErrorKind::None;
    return CloseFile(std::exchange(fd_, -1));
}

bool WriteFile::StillNamedBy(const QString& path) const {
    struct stat mine {
    }, named{};
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// ===== Whole files =========================================================

FileErrorKind ReplaceFile(const QString& path, QByteArrayView bytes, const char* tempPrefix) {
    if (path.contains(QChar(0))) return Fail(EINVAL);
    QByteArray target;
    if (const FileErrorKind kind = ResolveForWriting(QFile::encodeName(path), target); kind != FileErrorKind::None) {
        return kind;
    }
    return ReplaceResolved(target, bytes, tempPrefix);
}

FileErrorKind WriteWholeFile(const QString& path, QByteArrayView bytes, const char* tempPrefix) {
    if (path.contains(QChar(0))) return Fail(EINVAL);
    QByteArray target;
    if (const FileErrorKind kind = ResolveForWriting(QFile::encodeName(path), target); kind != FileErrorKind::None) {
        return kind;
    }
    struct stat st {};
    const bool special = ::lstat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if (!special) return ReplaceResolved(target, bytes, tempPrefix);
    // A device or FIFO takes the bytes as they come.
    WriteFile file;
    if (const FileErrorKind kind = file.Open(QFile::decodeName(target), 0); kind != FileErrorKind::None) return kind;
    const FileErrorKind written = file.Write(bytes);
    const FileErrorKind closed = file.Close();
    return written != FileErrorKind::None ? written : closed;
}

}  // namespace kalvenrum::posix
