#include "core/io/posix_file.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include <dirent.h>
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

// Whether a link may be followed: not when another user planted it in a
// folder others may write, unless it is the folder owner's or root's.
FileErrorKind CheckLink(const QByteArray& folderName, const struct stat& link) {
    if (link.st_uid == ::geteuid() || link.st_uid == 0) return FileErrorKind::None;
    struct stat folder {};
    if (::stat(folderName.constData(), &folder) != 0) return LastFileError();
    const bool shared = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (shared && link.st_uid != folder.st_uid) return FileErrorKind::BadName;
    return FileErrorKind::None;
}

bool AllDigits(QByteArrayView text) {
    if (text.isEmpty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The descriptor behind /proc/PID/fd/N or /proc/PID/task/TID/fd/N; the pid in
// *pid.
int ProcDescriptor(const QByteArray& name, long long* pid) {
    if (!name.startsWith("/proc/")) return -1;
    const QList<QByteArray> parts = name.mid(6).split('/');
    const bool direct = parts.size() == 3 && parts[1] == "fd";
    const bool task = parts.size() == 5 && parts[1] == "task" && AllDigits(parts[2]) && parts[3] == "fd";
    if ((!direct && !task) || !AllDigits(parts[0]) || !AllDigits(parts.last()) || parts.last().size() > 9) return -1;
    *pid = parts[0].size() > 18 ? -1 : parts[0].toLongLong();
    return parts.last().toInt();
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

// The checks before a name that is no link (or does not exist) is replaced.
FileErrorKind CheckTarget(const QByteArray& target, struct stat& old, bool& exists) {
    exists = ::lstat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return LastFileError();
    if (!exists) return FileErrorKind::None;
    if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(old.st_mode)) return Fail(EINVAL);
    // A rename needs only the folder's permission: the file's own is asked
    // here, as a write in place would ask it.
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) return LastFileError();
    return FileErrorKind::None;
}

// A temporary file made beside target and locked, so that no cleaning of
// leftovers takes it while it is written; -1 and errno on failure.
int MakeTemporary(const QByteArray& target, QByteArray& temporary) {
    temporary = TemporaryPattern(target);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd >= 0) (void)ActiveFileCalls().flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

// The replacement of a name that is no link (or does not exist).
FileErrorKind ReplaceResolved(const QByteArray& target, QByteArrayView head, QByteArrayView rest = {}) {
    const FileCalls& calls = ActiveFileCalls();
    struct stat old {};
    bool exists = false;
    if (const FileErrorKind kind = CheckTarget(target, old, exists); kind != FileErrorKind::None) return kind;
    const QByteArray folder = FolderOf(target);
    QByteArray temporary;
    const int fd = MakeTemporary(target, temporary);
    if (fd < 0) return LastFileError();

    FileErrorKind kind = WriteAll(fd, head);
    if (kind == FileErrorKind::None) kind = WriteAll(fd, rest);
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
    step([&] { return calls.rename(temporary.constData(), target.constData()); });
    if (kind != FileErrorKind::None) ::unlink(temporary.constData());
    // Closed only now: until the rename its lock keeps the temporary file
    // from the cleaning of leftovers.
    const FileErrorKind closed = CloseFile(fd);
    if (kind != FileErrorKind::None) return kind;
    if (closed != FileErrorKind::None) return closed;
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
    if (path.isEmpty()) return Fail(ENOENT);
    // A name that ends in a slash names a folder.
    if (path.endsWith('/')) return Fail(EISDIR);
    // The parts still to walk, the next one last; done holds no link.
    QList<QByteArray> rest;
    const auto push = [&rest](const QByteArray& text) {
        const QList<QByteArray> parts = text.split('/');
        for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
            if (!it->isEmpty() && *it != ".") rest.append(*it);
        }
    };
    QByteArray done = path.startsWith('/') ? QByteArrayLiteral("/") : QByteArray();
    push(path);
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeLast();
        const QByteArray folder = done.isEmpty() ? QByteArrayLiteral(".") : done;
        const QByteArray name = done.isEmpty() ? part : done.endsWith('/') ? done + part : done + '/' + part;
        if (StreamDescriptor(name) >= 0) {
            if (!rest.isEmpty()) return Fail(ENOTDIR);
            target = name;
            return FileErrorKind::None;
        }
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0) {
            if (errno != ENOENT) return LastFileError();
            // The first missing part: what follows is the name as given.
            target = name;
            while (!rest.isEmpty()) target += '/' + rest.takeLast();
            return FileErrorKind::None;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = name;
            continue;
        }
        if (++links > kMaxLinks) return Fail(ELOOP);
        if (const FileErrorKind kind = CheckLink(folder, st); kind != FileErrorKind::None) return kind;
        QByteArray text;
        if (!ReadLink(name, text)) return LastFileError();
        if (text.isEmpty()) return Fail(ENOENT);
        if (text.startsWith('/')) done = QByteArrayLiteral("/");
        push(text);
    }
    target = done.isEmpty() ? QByteArrayLiteral(".") : done;
    return FileErrorKind::None;
}

int StreamDescriptor(const QByteArray& target) {
    long long pid = -1;
    const int fd = ProcDescriptor(target, &pid);
    return fd >= 0 && pid == static_cast<long long>(::getpid()) ? fd : -1;
}

bool WrittenInPlace(const QByteArray& target) {
    if (StreamDescriptor(target) >= 0) return true;
    struct stat st {};
    return ::lstat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) &&
           !S_ISLNK(st.st_mode);
}

QByteArray TemporaryPattern(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    // Within the longest file name (255 bytes) with the mark and the six characters.
    constexpr qsizetype kLongest = 255 - 1 - qsizetype(sizeof kTemporaryMark - 1) - 6;
    const QByteArray base = target.mid(slash + 1).left(kLongest);
    return FolderOf(target) + "/." + base + kTemporaryMark + "XXXXXX";
}

bool IsTemporaryName(QByteArrayView name) {
    constexpr qsizetype kMark = sizeof kTemporaryMark - 1;
    return name.size() >= 1 + kMark + 6 && name.front() == '.' &&
           name.sliced(name.size() - 6 - kMark, kMark) == QByteArrayView(kTemporaryMark, kMark);
}

int RemoveLeftovers(const QByteArray& folder, std::int64_t now) {
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (dir == nullptr) return 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || now - static_cast<std::int64_t>(st.st_mtime) <= 10) {
            continue;
        }
        // A writer that runs holds its temporary file locked.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dirFd, entry->d_name, 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

// ===== WriteFile ===========================================================

WriteFile::~WriteFile() {
    if (fd_ >= 0) (void)CloseFile(fd_);
}

WriteFile::WriteFile(WriteFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), stream_(other.stream_) {}

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) (void)CloseFile(fd_);
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        stream_ = other.stream_;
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
    if (const int stream = StreamDescriptor(target); stream >= 0) {
        // The descriptor itself, its position and append mode shared, as the
        // shell's redirection made it.
        const int status = ::fcntl(stream, F_GETFL);
        if (status < 0) return LastFileError();
        if ((status & O_ACCMODE) == O_RDONLY) return Fail(EBADF);
        const int fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) return LastFileError();
        fd_ = fd;
        name_ = target;
        stream_ = true;
        return FileErrorKind::None;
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
    stream_ = false;
    return FileErrorKind::None;
}

FileErrorKind WriteFile::LockExclusive() {
    // A stream's description is the shell's: it is not locked.
    if (stream_) return FileErrorKind::None;
    int locked;
    do {
        locked = ActiveFileCalls().flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return FileErrorKind::None;
    if (errno == EWOULDBLOCK) return FileErrorKind::Busy;
    // A file system that keeps no locks: written as before there were any.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return FileErrorKind::None;
    return LastFileError();
}

FileErrorKind WriteFile::Close() {
    if (fd_ < 0) return FileErrorKind::None;
    return CloseFile(std::exchange(fd_, -1));
}

// ===== Whole files =========================================================

FileErrorKind ReplaceFile(const QString& path, QByteArrayView bytes) { return ReplaceFile(path, bytes, {}); }

FileErrorKind ReplaceFile(const QString& path, QByteArrayView head, QByteArrayView rest) {
    if (path.contains(QChar(0))) return Fail(EINVAL);
    QByteArray target;
    if (const FileErrorKind kind = ResolveForWriting(QFile::encodeName(path), target); kind != FileErrorKind::None) {
        return kind;
    }
    return ReplaceResolved(target, head, rest);
}

int RemoveLeftoversBeside(const QString& path, std::int64_t now) {
    QByteArray target;
    if (path.isEmpty() || path.contains(QChar(0)) ||
        ResolveForWriting(QFile::encodeName(path), target) != FileErrorKind::None) {
        return 0;
    }
    return RemoveLeftovers(FolderOf(target), now);
}

FileErrorKind CheckReplaceable(const QString& path, QByteArrayView sample) {
    if (path.contains(QChar(0))) return Fail(EINVAL);
    QByteArray target;
    if (const FileErrorKind kind = ResolveForWriting(QFile::encodeName(path), target); kind != FileErrorKind::None) {
        return kind;
    }
    struct stat old {};
    bool exists = false;
    if (const FileErrorKind kind = CheckTarget(target, old, exists); kind != FileErrorKind::None) return kind;
    QByteArray temporary;
    const int fd = MakeTemporary(target, temporary);
    if (fd < 0) return LastFileError();
    // A full disk or a file size limit fails the write itself: a file that
    // is removed at once need not reach the disk.
    FileErrorKind kind = WriteAll(fd, sample);
    ::unlink(temporary.constData());
    const FileErrorKind closed = CloseFile(fd);
    return kind != FileErrorKind::None ? kind : closed;
}

FileErrorKind WriteWholeFile(const QString& path, QByteArrayView bytes) {
    if (path.contains(QChar(0))) return Fail(EINVAL);
    QByteArray target;
    if (const FileErrorKind kind = ResolveForWriting(QFile::encodeName(path), target); kind != FileErrorKind::None) {
        return kind;
    }
    if (!WrittenInPlace(target)) return ReplaceResolved(target, bytes);
    // A stream, a device or a FIFO takes the bytes as they come.
    WriteFile file;
    FileErrorKind kind = file.Open(QFile::decodeName(target), 0);
    if (kind == FileErrorKind::None) kind = file.LockExclusive();
    if (kind == FileErrorKind::None) kind = file.Write(bytes);
    const FileErrorKind closed = file.Close();
    return kind != FileErrorKind::None ? kind : closed;
}

}  // namespace kalvenrum::posix
