// The single-instance lock between processes: held while its holder runs,
// free the moment the holder dies, whatever it leaves in the file.
#include "instance_lock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvenrum {
namespace {

TEST(InstanceLock, HeldByAnotherProcessUntilItDies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kalvenrum.lock"));

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        InstanceLock lock;
        const char ok = lock.TryLock(path) ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1)
            _exit(1);
        pause();  // killed below, never ends on its own
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    InstanceLock mine;
    EXPECT_FALSE(mine.TryLock(path));
    EXPECT_FALSE(mine.IsLocked());

    // A holder that is killed has no chance to tidy up; its lock goes anyway.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(mine.TryLock(path));
    EXPECT_TRUE(mine.IsLocked());
    EXPECT_TRUE(mine.TryLock(path));  // taking it again is no second lock

    InstanceLock second;
    EXPECT_FALSE(second.TryLock(path));
    close(ready[0]);
    close(ready[1]);
}

TEST(InstanceLock, FolderThatCannotHoldTheFileRefuses)
{
    InstanceLock lock;
    EXPECT_FALSE(lock.TryLock(QStringLiteral("/nonexistent-folder/kalvenrum.lock")));
    EXPECT_FALSE(lock.IsLocked());
}

}  // namespace
}  // namespace kalvenrum
