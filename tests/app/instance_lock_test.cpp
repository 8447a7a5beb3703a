// The single-instance lock between processes: held while its holder runs,
// free the moment the holder dies, whatever it leaves in the file.
#include "app/platform/instance_lock.h"
#include "app/platform/qt_platform.h"
#include "tests/app/application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace kalvenrum {
namespace {

TEST(InstanceLock, HeldByAnotherProcessUntilItDies) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path();

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        InstanceLock lock;
        const char ok = lock.TryLock(path) == InstanceLockResult::Locked ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        pause();  // killed below, never ends on its own
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    InstanceLock mine;
    EXPECT_EQ(mine.TryLock(path), InstanceLockResult::HeldByAnother);

    // A holder that is killed has no chance to tidy up; its lock goes anyway.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(mine.TryLock(path), InstanceLockResult::Locked);
    EXPECT_EQ(mine.TryLock(path), InstanceLockResult::Locked);  // taking it again is no second lock

    InstanceLock second;
    EXPECT_EQ(second.TryLock(path), InstanceLockResult::HeldByAnother);
    close(ready[0]);
    close(ready[1]);
}

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// Folders that are no safe place give no lock.
TEST(InstanceLock, UnsafeFolderHoldsNoLock) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = dir.filePath(QStringLiteral("own"));
    const QString open = dir.filePath(QStringLiteral("open"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(mkdir(Name(own).constData(), 0700), 0);
    ASSERT_EQ(mkdir(Name(open).constData(), 0700), 0);
    ASSERT_EQ(chmod(Name(open).constData(), 0777), 0);
    ASSERT_EQ(symlink(Name(own).constData(), Name(link).constData()), 0);
    const QString group = dir.filePath(QStringLiteral("group"));
    ASSERT_EQ(mkdir(Name(group).constData(), 0700), 0);
    ASSERT_EQ(chmod(Name(group).constData(), 0770), 0);
    // Another user's folder: only root can make one.
    const QString theirs = dir.filePath(QStringLiteral("theirs"));
    ASSERT_EQ(mkdir(Name(theirs).constData(), 0700), 0);
    const bool other = geteuid() == 0 && chown(Name(theirs).constData(), 65534, 65534) == 0;
    const struct {
        QString folder;
        InstanceLockResult result;
    } cases[] = {
        {QStringLiteral("/nonexistent-folder"), InstanceLockResult::NoSafePlace},
        {open, InstanceLockResult::NoSafePlace},   // others may write it
        {group, InstanceLockResult::NoSafePlace},  // its group may write it
        {theirs, other ? InstanceLockResult::NoSafePlace : InstanceLockResult::Locked},
        {link, InstanceLockResult::NoSafePlace},  // a link to a folder is not followed
        {QString(), InstanceLockResult::NoSafePlace},
        {own, InstanceLockResult::Locked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        InstanceLock lock;
        EXPECT_EQ(lock.TryLock(c.folder), c.result);
        // Held only when taken: a second one is refused exactly then.
        InstanceLock second;
        EXPECT_EQ(second.TryLock(c.folder) == InstanceLockResult::HeldByAnother,
                  c.result == InstanceLockResult::Locked);
    }
    EXPECT_EQ(QDir(open).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(group).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    if (other) EXPECT_EQ(QDir(theirs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A link planted as the lock file is not followed, and a file there is never
// emptied: the file it points at keeps what it holds.
TEST(InstanceLock, PlantedLinkOrFileIsNeverTruncated) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString victim = dir.filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious\n");
    }
    const QString folder = dir.filePath(QStringLiteral("run"));
    ASSERT_EQ(mkdir(Name(folder).constData(), 0700), 0);
    const QString lockFile = folder + QLatin1Char('/') + InstanceLockFileName();
    ASSERT_EQ(symlink(Name(victim).constData(), Name(lockFile).constData()), 0);
    InstanceLock lock;
    EXPECT_EQ(lock.TryLock(folder), InstanceLockResult::NoSafePlace);

    ASSERT_TRUE(QFile::remove(lockFile));
    ASSERT_TRUE(QFile::copy(victim, lockFile));
    EXPECT_EQ(lock.TryLock(folder), InstanceLockResult::Locked);
    QFile held(lockFile);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_EQ(held.readAll(), "precious\n");
    QFile original(victim);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), "precious\n");
}

// Without a runtime folder the lock lives in a folder of the user's own in
// the temporary folder, made 0700; a folder of that name that is not safe
// (planted by another user, or open to all) means no lock, not a refusal.
TEST(InstanceLock, WithoutARuntimeFolderAPrivateFolderInTemp) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_EQ(chmod(Name(temp.path()).constData(), 01777), 0);
    const QString own = PrivateTemporaryFolder(temp.path());
    EXPECT_EQ(own, temp.path() + QStringLiteral("/kalvenrum-%1").arg(uint(geteuid())));
    EXPECT_EQ(PrivateTemporaryFolder(QString()), QStringLiteral("/tmp/kalvenrum-%1").arg(uint(geteuid())));

    {
        InstanceLock lock;
        EXPECT_EQ(lock.TryLockForUser(QString(), {temp.path()}), InstanceLockResult::Locked);
        struct stat st {};
        ASSERT_EQ(lstat(Name(own).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, mode_t(0700));
        EXPECT_EQ(st.st_uid, geteuid());
        InstanceLock second;
        EXPECT_EQ(second.TryLockForUser(QString(), {temp.path()}), InstanceLockResult::HeldByAnother);
        // A runtime folder that is no safe place is passed over.
        EXPECT_EQ(second.TryLockForUser(QStringLiteral("/nonexistent-folder"), {temp.path()}),
                  InstanceLockResult::HeldByAnother);
    }
    ASSERT_TRUE(QDir(own).removeRecursively());

    // The name taken first by a folder everybody may write, or by a link.
    ASSERT_EQ(mkdir(Name(own).constData(), 0700), 0);
    ASSERT_EQ(chmod(Name(own).constData(), 0777), 0);
    InstanceLock lock;
    EXPECT_EQ(lock.TryLockForUser(QString(), {temp.path()}), InstanceLockResult::NoSafePlace);
    ASSERT_TRUE(QDir(own).removeRecursively());
    const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
    ASSERT_EQ(mkdir(Name(elsewhere).constData(), 0700), 0);
    ASSERT_EQ(symlink(Name(elsewhere).constData(), Name(own).constData()), 0);
    EXPECT_EQ(lock.TryLockForUser(QString(), {temp.path()}), InstanceLockResult::NoSafePlace);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // A folder of that name of another user: only root can make one.
    if (geteuid() == 0) {
        ASSERT_TRUE(QFile::remove(own));
        ASSERT_EQ(mkdir(Name(own).constData(), 0700), 0);
        ASSERT_EQ(chown(Name(own).constData(), 65534, 65534), 0);
        EXPECT_EQ(lock.TryLockForUser(QString(), {temp.path()}), InstanceLockResult::NoSafePlace);
    }
}

// No runtime folder and no temporary folder (TMPDIR names one that is
// missing and cannot be made, /tmp's private folder taken by a folder open to
// all): the next safe place holds the lock, and where there is none the
// answer says so instead of starting unlocked.
TEST(InstanceLock, FallsBackToASafePlaceOrSaysThereIsNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing/deeper"));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(mkdir(Name(shared).constData(), 0700), 0);
    const QString taken = PrivateTemporaryFolder(shared);
    ASSERT_EQ(mkdir(Name(taken).constData(), 0700), 0);
    ASSERT_EQ(chmod(Name(taken).constData(), 0777), 0);
    const QString config = dir.filePath(QStringLiteral("config"));
    ASSERT_EQ(mkdir(Name(config).constData(), 0700), 0);
    const QString open = dir.filePath(QStringLiteral("open"));
    ASSERT_EQ(mkdir(Name(open).constData(), 0700), 0);
    ASSERT_EQ(chmod(Name(open).constData(), 0777), 0);

    InstanceLock first;
    EXPECT_EQ(first.TryLockForUser(QString(), {missing, shared}, {open, config}), InstanceLockResult::Locked);
    EXPECT_TRUE(QFile::exists(QDir(config).filePath(InstanceLockFileName())));
    InstanceLock second;
    EXPECT_EQ(second.TryLockForUser(QString(), {missing, shared}, {open, config}), InstanceLockResult::HeldByAnother);
    InstanceLock none;
    EXPECT_EQ(none.TryLockForUser(QString(), {missing, shared}, {open}), InstanceLockResult::NoSafePlace);
}

// The window's start: a lock folder that is no safe place refuses the start
// with its own words, never "Kalvenrum jest już uruchomiony !!!" and never
// two windows silently.
TEST(InstanceLock, WindowIsRefusedWhereNoSafePlaceExists) {
    testing::EnsureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(chmod(Name(dir.path()).constData(), 0777), 0);
    QtPlatform::Options options;
    options.lockDirectory = dir.path();
    QtPlatform first(options);
    EXPECT_EQ(first.AcquireSingleInstance(), SingleInstance::NoSafePlace);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace kalvenrum
