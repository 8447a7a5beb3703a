#include "export/report.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum {
namespace {

// errno of the last call as a kind; EINTR never reaches here.
FileErrorKind LastErrorKind() { return FileErrorKindOf(errno); }

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

// ===== Files ================================================================

FileErrorKind CreateReportFile(const QString& path, const QString& headerLine) {
    // A name with a NUL in it would name another file to the system.
    if (path.contains(QChar(0))) return FileErrorKind::BadName;
    const QByteArray name = QFile::encodeName(path);
    // Not blocking on the opening: a named pipe without a reader is a device
    // that does not answer, not a reason to hang the window.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return LastErrorKind();
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const QByteArray line = ToWindows1250(headerLine) + "\r\n";
    (void)WriteAll(fd, line.constData(), line.size());  // a failure here is not reported
    ::close(fd);
    return FileErrorKind::None;
}

FileErrorKind AppendReportFile(const QString& path, const QByteArray& bytes) {
    if (path.contains(QChar(0))) return FileErrorKind::BadName;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return LastErrorKind();
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FileErrorKind kind = FileErrorKind::None;
    if (!WriteAll(fd, bytes.constData(), bytes.size())) kind = LastErrorKind();
    if (::close(fd) != 0 && kind == FileErrorKind::None && errno != EINTR) kind = LastErrorKind();
    return kind;
}

ReportAppend AppendReportTable(const QString& path, const QString& headerLine, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray written = bytes;
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        // Gone since the header was written (a folder on the way may be gone
        // too: then the kind says so). Only a file of our own is made.
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd >= 0) written.prepend(ToWindows1250(headerLine) + "\r\n");
    }
    if (fd < 0) return {LastErrorKind(), false};
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    ReportAppend result;
    if (!WriteAll(fd, written.constData(), written.size())) result.kind = LastErrorKind();
    if (::close(fd) != 0 && result.kind == FileErrorKind::None && errno != EINTR) result.kind = LastErrorKind();
    return result;
}

void DeleteReportFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(name.constData());
}

}  // namespace kalvenrum
