// Writing files safely on a POSIX system: every writer of the program goes
// through here.
//
// - Nothing blocks on opening: a file is opened with O_NONBLOCK, which is
//   cleared again once a device or FIFO has opened, so a slow printer is
//   waited for while writing. A FIFO without a reader is a device that does
//   not answer.
// - A symbolic link that another user planted in a folder others may write
//   (such as /tmp, sticky or not) is not followed, whatever the machine's own
//   setting, at any step of the path: a link there is followed only when it
//   belongs to the user, to the folder's owner or to root. The user's own
//   links are followed; at most 40 links on one path.
// - A stream of the program's own (/dev/stdout, /dev/stderr, /dev/fd/N, or a
//   link to them) is written in place through the descriptor it names: an
//   output appended to (>>) is appended to, and nothing is renamed over it.
// - A file is replaced whole or not at all: the new content goes to a
//   temporary file beside it (.NAME.kalvenrum-tmp-XXXXXX), every write and
//   the close are checked, the file reaches the disk, then it is renamed over
//   the old one. It keeps the owner, group and mode of the file it replaces,
//   or the write fails; a file the user may not write is not replaced. A
//   hard link's other names keep the old content. A temporary file is removed
//   on every failure; one a killed program left is removed by
//   RemoveLeftovers.
#pragma once

#include "core/export/file_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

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

// The name a write to path reaches: every symbolic link on the path
// followed, each checked by the link rule above (BadName when a link is
// refused, or when there are more than kMaxLinks). The name returned holds no
// link, or its first missing part and what follows it, or it names a stream
// of the program's own (StreamDescriptor).
inline constexpr int kMaxLinks = 40;
FileErrorKind ResolveForWriting(const QByteArray& path, QByteArray& target);

// The descriptor a resolved name stands for (/proc/<our pid>/fd/N), or -1.
int StreamDescriptor(const QByteArray& target);
// Whether a resolved name is written in place: a stream of ours, a device or
// a FIFO (anything that exists and is neither a regular file nor a folder).
bool WrittenInPlace(const QByteArray& target);

// The temporary file beside target: ".NAME" + kTemporaryMark + six characters.
inline constexpr char kTemporaryMark[] = ".kalvenrum-tmp-";
QByteArray TemporaryPattern(const QByteArray& target);
// Whether a file name is one of those temporary files.
bool IsTemporaryName(QByteArrayView name);
// Removes the temporary files of the user's that a killed writer left in
// folder: those no running writer holds, untouched for more than 10 s before
// now. The number removed.
int RemoveLeftovers(const QByteArray& folder, std::int64_t now);
// The same in the folder a write to path would reach.
int RemoveLeftoversBeside(const QString& path, std::int64_t now);

// Checks that the file at path (the end of its links) could be replaced,
// without changing it: the checks of ReplaceFile, and a temporary file beside
// it that takes sample (so a full disk is found: the write fails), removed
// again at once without reaching the disk.
FileErrorKind CheckReplaceable(const QString& path, QByteArrayView sample);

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
    // is refused as Busy. On a file system without locks, and on a stream of
    // ours, the file is written unlocked.
    FileErrorKind LockExclusive();
    FileErrorKind Write(QByteArrayView bytes) const { return WriteAll(fd_, bytes); }
    // Closes; the kind of a failure of the close.
    FileErrorKind Close();

    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The name opened (the end of its links).
    const QByteArray& name() const { return name_; }

    // Whether it is a stream of the program's own, written in place.
    bool IsStream() const { return stream_; }

private:
    int fd_ = -1;
    QByteArray name_;
    bool stream_ = false;
};

// Replaces the file at path (the end of its links) with bytes, whole or not
// at all, as described above; creates it when missing (with the mode 0666
// less the umask), not its folder.
FileErrorKind ReplaceFile(const QString& path, QByteArrayView bytes);
// The same with the content in two parts, written one after the other (so a
// large content need not be copied to put a head before it).
FileErrorKind ReplaceFile(const QString& path, QByteArrayView head, QByteArrayView rest);

// Writes bytes to path: a stream, a device or a FIFO in place, any other file
// through ReplaceFile.
FileErrorKind WriteWholeFile(const QString& path, QByteArrayView bytes);

}  // namespace kalvenrum::posix
