#include "core/export/conversion_file.h"

#include "core/export/conversion.h"
#include "core/export/printer.h"
#include "core/io/posix_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace kalvenrum {

namespace {

// The source read whole; a source that is no regular file (a device, a FIFO)
// has no report to read and is not waited for.
FileErrorKind ReadSource(const QByteArray& path, QByteArray& out) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return posix::LastFileError();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileErrorKind::Other;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const FileErrorKind kind = posix::LastFileError();
            ::close(fd);
            return kind;
        }
        if (n == 0) break;
        out.append(buffer, n);
    }
    ::close(fd);
    return FileErrorKind::None;
}

// A device takes the bytes as they come; it is never created. It is held as
// the report holds it: a report still going there is not mixed into.
FileErrorKind WriteDevice(const QString& path, const QByteArray& bytes) {
    posix::WriteFile device;
    FileErrorKind kind = device.Open(path, 0);
    if (kind == FileErrorKind::None) kind = device.LockExclusive();
    if (kind == FileErrorKind::None) kind = device.Write(bytes);
    const FileErrorKind closed = device.Close();
    return kind != FileErrorKind::None ? kind : closed;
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

FileErrorKind WriteConvertedCopy(const QString& source, const QString& destination, int standard,
                                 const PrintSetup& printing) {
    // A name with a NUL in it would name another file to the system.
    if (source.contains(QChar(0)) || destination.contains(QChar(0))) return FileErrorKindOf(EINVAL);
    QByteArray text;
    if (const FileErrorKind kind = ReadSource(QFile::encodeName(source), text); kind != FileErrorKind::None) {
        return kind;
    }
    const QByteArray converted = ConvertText(text, standard);

    if (PrinterPort(destination) != 0) {
        return PrintConvertedReport(text, converted, destination, QFileInfo(source).fileName(), printing);
    }
    if (IsDevicePath(destination)) {
        const FileErrorKind kind = WriteDevice(destination, converted);
        if (kind == FileErrorKind::None || kind == FileErrorKind::Busy) return kind;
        return FileErrorKind::DeviceIoError;
    }
    if (destination.isEmpty()) return FileErrorKindOf(ENOENT);
    // The source itself (by any spelling, through a link too) and any other
    // file alike: replaced only once the copy is whole.
    return posix::WriteWholeFile(destination, converted);
}

}  // namespace kalvenrum
