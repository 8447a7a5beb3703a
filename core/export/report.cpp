#include "core/export/report.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum {

// ===== Files ================================================================

namespace {

QByteArray HeaderBytes(const QString& headerLine) { return ToWindows1250(headerLine) + "\r\n"; }

// Opens the file for appending and takes its lock; flags add to O_APPEND.
FileErrorKind OpenLocked(posix::WriteFile& file, const QString& path, int flags) {
    FileErrorKind kind = file.Open(path, O_APPEND | flags);
    if (kind == FileErrorKind::None) kind = file.LockExclusive();
    if (kind != FileErrorKind::None) (void)file.Close();
    return kind;
}

}  // namespace

FileErrorKind ReportFile::Create(const QString& path, const QString& headerLine) {
    Close();
    // Emptied only once the lock is ours: a report another writer is writing
    // stays whole.
    FileErrorKind kind = OpenLocked(file_, path, O_CREAT);
    if (kind == FileErrorKind::None) kind = file_.Truncate();
    if (kind != FileErrorKind::None) {
        Close();
        return kind;
    }
    path_ = path;
    (void)file_.Write(HeaderBytes(headerLine));  // a failure here is not reported
    return FileErrorKind::None;
}

ReportAppend ReportFile::AppendTable(const QString& headerLine, const QByteArray& bytes) {
    QByteArray header;
    if (file_.StillNamedBy(path_)) {
        // The table is appended as if the file were opened anew: a file made
        // read-only since its header refuses it.
        if (::faccessat(AT_FDCWD, QFile::encodeName(path_).constData(), W_OK, AT_EACCESS) != 0) {
            const FileErrorKind kind = posix::LastFileError();
            Close();
            return {kind, false};
        }
    } else {
        // Gone since the header was written (a folder on the way may be gone
        // too: then the kind says so), or another file in its place.
        (void)file_.Close();
        FileErrorKind kind = OpenLocked(file_, path_, 0);
        if (kind == FileErrorKind::PathNotFound) {
            // Only a file of our own is made.
            kind = OpenLocked(file_, path_, O_CREAT | O_EXCL);
            if (kind == FileErrorKind::None) header = HeaderBytes(headerLine);
        }
        if (kind != FileErrorKind::None) return {kind, false};
    }
    Append result;
    if (!header.isEmpty()) result.kind = file_.Write(header);
    if (result.kind == FileErrorKind::None) result.kind = file_.Write(bytes);
    const FileErrorKind closed = file_.Close();
    if (result.kind == FileErrorKind::None) result.kind = closed;
    return result;
}

void ReportFile::Delete() {
    const QByteArray name = QFile::encodeName(path_);
    struct stat st {};
    if (file_.StillNamedBy(path_) && ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::unlink(name.constData());
    }
    Close();
}

void ReportFile::Close() { (void)file_.Close(); }

FileErrorKind CreateReportFile(const QString& path, const QString& headerLine) {
    ReportFile file;
    return file.Create(path, headerLine);
}

FileErrorKind AppendReportFile(const QString& path, const QByteArray& bytes) {
    posix::WriteFile file;
    FileErrorKind kind = OpenLocked(file, path, 0);
    if (kind != FileErrorKind::None) return kind;
    kind = file.Write(bytes);
    const FileErrorKind closed = file.Close();
    return kind != FileErrorKind::None ? kind : closed;
}

}  // namespace kalvenrum
