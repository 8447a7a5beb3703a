#include "export/conversion_file.h"

#include "export/conversion.h"
#include "export/printer.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum {

namespace {

// A failure and the errno it came with.
struct Failure {
    int error = 0;
    explicit operator bool() const { return error != 0; }
};

Failure ReadAll(const QByteArray& path, QByteArray& out) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {errno};
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return {e};
        }
        if (n == 0) break;
        out.append(buffer, n);
    }
    if (::close(fd) != 0) return {errno};
    return {};
}

Failure WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return {errno};
        }
        p += n;
        left -= n;
    }
    return {};
}

// Opens with flags, writes everything, closes; the first failure wins.
Failure WriteFile(const QByteArray& path, int flags, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), flags | O_WRONLY | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return {errno};
    Failure failed = WriteAll(fd, bytes);
    if (::close(fd) != 0 && !failed) failed = {errno};
    return failed;
}

// The new content written to a file beside target, which then takes the
// target's place; the target is untouched when anything fails.
Failure ReplaceFile(const QByteArray& target, const QByteArray& bytes) {
    struct stat st {};
    if (::stat(target.constData(), &st) != 0) return {errno};
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return {errno};
    Failure failed = WriteAll(fd, bytes);
    if (!failed && ::fchmod(fd, st.st_mode & 07777) != 0) failed = {errno};
    if (!failed && ::fsync(fd) != 0) failed = {errno};
    if (::close(fd) != 0 && !failed) failed = {errno};
    if (!failed && ::rename(temp.constData(), target.constData()) != 0) failed = {errno};
    if (failed) ::unlink(temp.constData());
    return failed;
}

bool SameFile(const QByteArray& a, const QByteArray& b) {
    struct stat sa {}, sb {};
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

QByteArray ConvertText(const QByteArray& text, int standard) {
    const ByteMap map = ConversionMap(standard, LoadConversionTables());
    // Every line is written back with its CR LF: the text as it is, and a
    // last line without one gets it. CR and LF are no Polish letter, so the
    // map goes over the whole text in one pass.
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append(text);
    if (!out.isEmpty() && !out.endsWith("\r\n")) out.append("\r\n", 2);
    ApplyMap(out, map);
    return out;
}

FileErrorKind WriteConvertedCopy(const QString& source, const QString& destination, int standard) {
    // A name with a NUL in it would name another file to the system.
    if (source.contains(QChar(0)) || destination.contains(QChar(0))) return FileErrorKindOf(EINVAL);
    const QByteArray sourcePath = QFile::encodeName(source);
    const QByteArray destinationPath = QFile::encodeName(destination);
    QByteArray text;
    if (const Failure f = ReadAll(sourcePath, text)) return FileErrorKindOf(f.error);
    const QByteArray converted = ConvertText(text, standard);

    if (const int port = PrinterPort(destination); port != 0) return PrintRaw(converted, port);
    if (IsDevicePath(destination)) {
        if (WriteFile(destinationPath, 0, converted)) return FileErrorKind::DeviceIoError;
        return FileErrorKind::None;
    }
    if (destination.isEmpty()) return FileErrorKindOf(ENOENT);
    if (SameFile(sourcePath, destinationPath)) {
        // Through a symbolic link the file it points to is replaced.
        const QByteArray target = QFile::encodeName(QFileInfo(source).canonicalFilePath());
        return FileErrorKindOf(ReplaceFile(target, converted).error);
    }
    return FileErrorKindOf(WriteFile(destinationPath, O_CREAT | O_TRUNC, converted).error);
}

}  // namespace kalvenrum
