// Tests of read-only files and folders run where file modes count: the tests
// may run as root, which ignores them.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kalvenrum::testing {

// Runs body in a child process in which root is an ordinary user (nobody),
// so that a read-only file or folder is read-only to it too. Returns the
// child's exit code; -1 when it did not end by itself.
inline int InChildWithoutRoot(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace kalvenrum::testing
