// The single-instance lock: an advisory lock (flock) on a file of the user's
// runtime folder. The kernel lets go of it when the process ends, however it
// ends, so a lock left by a program that died never stands in the way, and
// taking it costs one open and one system call (no write to disk waited for).
#pragma once

#include <QString>

namespace kalvenrum {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when the lock is ours now (or was already); false when another
    // holder has it, or the file cannot be opened.
    bool TryLock(const QString& path);
    bool IsLocked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace kalvenrum
