// Writing files safely on a POSIX system: every writer of the program goes
// through here.
//
// - Nothing blocks on opening: a file is opened with O_NONBLOCK, which is
//   cleared again once a device or FIFO has opened, so a slow printer is
//   waited for while writing. A FIFO without a reader is a device that does
//   not answer.
// - A symbolic link that another user planted in a sticky world-writable
//   folder (such as /tmp) is not followed, whatever the machine's own
//   setting: a link is followed there only when it belongs to the user or to
//   the folder's owner. The user's own links are followed.
// - A file is replaced whole or not at all: the new content goes to a
//   temporary file beside it, every write and the close are checked, the
//   file reaches the disk, then it is renamed over the old one. It keeps the
//   owner, group and mode of the file it replaces, or the write fails; a file
//   the user may not write is not replaced.
#pragma once

#include "core/export/file_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

namespace kalvenrum::posix {

// The system calls the writers make, so that a test can watch or fail them.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fchmod)(int fd, mode_t mode);
    int (*flock)(int fd, int operation);
};
// The system's own calls.
const FileCalls& SystemFileCalls();
// The calls in use: the system's, unless a test has put others in place.
const FileCalls& ActiveFileCalls();

// Puts other calls in place while it lives (tests only; one thread).
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(const FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls previous_;
};

// The folder a name lies in: "." for a bare name, "/" for a name at the root.
QByteArray FolderOf(const QByteArray& name);

// The kind of the failure in errno after a failed call.
FileErrorKind LastFileError();

// Writes every byte, through interruptions and short writes.
FileErrorKind WriteAll(int fd, QByteArrayView bytes);
// Closes the descriptor; a failure of the close is a failure of the write.
FileErrorKind CloseFile(int fd);

// The name a write to path reaches: the chain of symbolic links at its end
// followed, each checked by the sticky-folder rule above (BadName when a link
// is refused). The name returned is no link, or does not exist.
FileErrorKind ResolveForWriting(const QByteArray& path, QByteArray& target);

// An open file for writing: closed with the object unless it was released.
class WriteFile {
public:
    WriteFile() = default;
    ~WriteFile();
    WriteFile(WriteFile&& other) noexcept;
    WriteFile& operator=(WriteFile&& other) noexcept;
    WriteFile(const WriteFile&) = delete;
    WriteFile& operator=(const WriteFile&) = delete;

    // Opens path for writing (flags such as O_CREAT, O_APPEND, O_EXCL added
    // to O_WRONLY), without blocking on the opening and by the link rule
    // above. A name with a NUL in it is a bad name.
    FileErrorKind Open(const QString& path, int flags, mode_t mode = 0666);
    // An exclusive advisory lock, not waited for: a file another writer holds
    // is refused as a bad name. On a file system without locks the file is
    // written unlocked.
    FileErrorKind LockExclusive();
    // Empties a regular file (a device or FIFO has nothing to empty).
    FileErrorKind Truncate();
    FileErrorKind Write(QByteArrayView bytes) const { return WriteAll(fd_, bytes); }
    // Closes; the kind of a failure of the close.
    FileErrorKind Close();

    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The name opened (the end of its links).
    const QByteArray& name() const { return name_; }
    // Whether the file opened is still the one path names now.
    bool StillNamedBy(const QString& path) const;

private:
    int fd_ = -1;
    QByteArray name_;
};

// Replaces the file at path (the end of its links) with bytes, whole or not
// at all, as described above; creates it when missing (with the mode 0666
// less the umask), not its folder. The temporary file is named
// tempPrefix + six characters, beside the target.
FileErrorKind ReplaceFile(const QString& path, QByteArrayView bytes, const char* tempPrefix);

// Writes bytes to path: a device or a FIFO directly, any other file through
// ReplaceFile.
FileErrorKind WriteWholeFile(const QString& path, QByteArrayView bytes, const char* tempPrefix);

}  // namespace kalvenrum::posix
