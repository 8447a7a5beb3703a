#include "core/export/report.h"

#include <QFile>

#include <fcntl.h>
#include <cerrno>

namespace kalvenrum {

// ===== Files ================================================================

namespace {

QByteArray HeaderBytes(const QString& headerLine) { return ToWindows1250(headerLine) + "\r\n"; }

}  // namespace

FileErrorKind ReportFile::Create(const QString& path, const QString& headerLine) {
    Close();
    if (path.contains(QChar(0))) return FileErrorKindOf(EINVAL);
    QByteArray target;
    if (const FileErrorKind kind = posix::ResolveForWriting(QFile::encodeName(path), target);
        kind != FileErrorKind::None) {
        return kind;
    }
    if (!posix::WrittenInPlace(target)) {
        const FileErrorKind kind = posix::CheckReplaceable(path, HeaderBytes(headerLine));
        if (kind != FileErrorKind::None) return kind;
        path_ = path;
        pending_ = true;
        inPlace_ = false;
        return FileErrorKind::None;
    }
    // A device is never made: opened as it is, then locked.
    FileErrorKind kind = file_.Open(QFile::decodeName(target), O_APPEND);
    if (kind == FileErrorKind::None) kind = file_.LockExclusive();
    if (kind != FileErrorKind::None) {
        Close();
        return kind;
    }
    path_ = path;
    inPlace_ = true;
    (void)file_.Write(HeaderBytes(headerLine));  // a failure here is not reported
    return FileErrorKind::None;
}

FileErrorKind ReportFile::AppendTable(const QString& headerLine, const QByteArray& bytes) {
    if (pending_) {
        pending_ = false;
        // Checked again as it is now: its links, its mode and its folder may
        // have changed since the file-name question.
        return posix::ReplaceFile(path_, HeaderBytes(headerLine), bytes);
    }
    if (!file_.IsOpen()) return FileErrorKindOf(EBADF);
    const FileErrorKind written = file_.Write(bytes);
    const FileErrorKind closed = file_.Close();
    return written != FileErrorKind::None ? written : closed;
}

void ReportFile::Close() {
    pending_ = false;
    (void)file_.Close();
}

}  // namespace kalvenrum
