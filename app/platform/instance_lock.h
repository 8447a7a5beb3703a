// The single-instance lock: an advisory lock (flock) on a file in a folder
// only the user may write. The kernel lets go of it when the process ends,
// however it ends, so a lock left by a program that died never stands in the
// way, and taking it costs a few system calls (no write to disk waited for).
// A folder that is not safe (another user's, one others may write, a link)
// holds no lock: the next place is tried, and where none is safe the program
// does not start.
#pragma once

#include <QString>
#include <QStringList>

namespace kalvenrum {

enum class InstanceLockResult {
    Locked,         // ours now (or already)
    HeldByAnother,  // a running copy has it
    NoSafePlace,    // no folder of the user's own could hold it
};

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock file (InstanceLockFileName()) in folder, which must be a
    // folder of the user's own that nobody else may write, reached by no
    // link. The file is opened without following a link and never emptied.
    InstanceLockResult TryLock(const QString& folder);
    // The lock in the runtime folder (XDG_RUNTIME_DIR) when it is safe,
    // otherwise in kalvenrum-<uid>/ of the first temporary folder where that
    // is safe (TMPDIR, then /tmp for an empty name), made with mode 0700 when
    // missing, otherwise in the first of the fallback folders (the
    // configuration folder, the home folder) that is safe. NoSafePlace when
    // none is.
    InstanceLockResult TryLockForUser(const QString& runtimeFolder, const QStringList& temporaryFolders,
                                      const QStringList& fallbackFolders = {});

private:
    int fd_ = -1;
};

// "kalvenrum-<uid>.lock".
QString InstanceLockFileName();
// The folder of the user's own in the temporary folder (empty: /tmp).
QString PrivateTemporaryFolder(const QString& temporaryFolder);

}  // namespace kalvenrum
