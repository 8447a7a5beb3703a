// The file module every writer goes through: writes through interruptions,
// openings that never block, other users' links in sticky folders, whole
// replacements that keep the replaced file's owner and mode, the order of
// fsync and rename.
#include "core/io/posix_file.h"

#include "tests/support/fifo.h"
#include "tests/support/without_root.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum::posix {
namespace {

// Runs the file writers on real files, links and FIFOs in a temporary folder of each test's own.
// Recording supplies write, fsync and rename calls that log to g_seen and then pass on to the
// system; the other globals make a write fail, be interrupted or fall short. ScopedFileCalls puts
// them in place for a scope. The tests then look at the returned kind of error, at contents, mode
// and owner, and at the folder's names, where a forgotten temporary file would show.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    // A text that no test writes, so a file that cannot be opened is told from an empty one.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// An ASSERT that fails here leaves only Put, not the test that called it.
void Put(const QString& path, const QByteArray& bytes, mode_t mode = 0600) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    // Set by chmod, since the umask would take bits from a mode given at creation, and after
    // writing, since 0444 would refuse an ordinary user's open.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Looks at a link itself, not at its target, so that the tests can tell whether a link is still
// one.
struct stat StatOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// The names in the folder, its temporary files included.
QStringList Entries(const QString& folder) {
    // Hidden is needed for temporary names, as the prefix .t- starts with a dot; System brings in
    // the FIFOs.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What the calls of a test saw, in order.
std::vector<std::string> g_seen;
int g_failWriteWith = 0;  // errno of the next write's failure, 0: none
int g_interruptions = 0;  // writes to interrupt before the first byte
size_t g_chunk = 0;       // at most this many bytes a write, 0: all

// The replacements capture nothing, so what they log and what steers them is in the globals. They
// pass on to SystemFileCalls(), not to the calls in place, which would lead back here.
FileCalls Recording() {
    FileCalls calls = SystemFileCalls();
    calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
        if (g_interruptions > 0) {
            --g_interruptions;
            g_seen.push_back("write EINTR");
            errno = EINTR;
            return -1;
        }
        // Such a failure is not logged, and the value stays set: further writes fail too until it
        // is cleared.
        if (g_failWriteWith != 0) {
            errno = g_failWriteWith;
            return -1;
        }
        g_seen.push_back("write");
        // Returns the shortened count, so the caller has to go on from there with the rest.
        return SystemFileCalls().write(fd, data, g_chunk != 0 && size > g_chunk ? g_chunk : size);
    };
    calls.fsync = [](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        // A descriptor does not tell what it belongs to, hence the fstat: the order test has to
        // tell the file's fsync from its folder's.
        g_seen.push_back(S_ISDIR(st.st_mode) ? "fsync folder" : "fsync");
        return SystemFileCalls().fsync(fd);
    };
    calls.rename = [](const char* from, const char* to) {
        g_seen.push_back("rename");
        return SystemFileCalls().rename(from, to);
    };
    return calls;
}

class PosixFile : public ::testing::Test {
protected:
    // The globals outlive a test, so each one starts by clearing what the last one left.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g_seen.clear();
        g_failWriteWith = 0;
        g_interruptions = 0;
        g_chunk = 0;
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString MakeFifo(const char* name) const {
        const QString path = Path(name);
        // Inside this namespace testing means kalvenrum::testing, the support helpers;
        // GoogleTest's own is written ::testing.
        EXPECT_TRUE(testing::MakeFifo(path));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PosixFile, WriteAllGoesOnThroughInterruptionsAndShortWrites) {
    const QString path = Path("out");
    WriteFile file;
    ASSERT_EQ(file.Open(path, O_CREAT | O_TRUNC), FileErrorKind::None);
    // In place only after Open, so the log holds the writes alone.
    ScopedFileCalls calls(Recording());
    g_interruptions = 2;
    g_chunk = 3;
    EXPECT_EQ(file.Write("0123456789"), FileErrorKind::None);
    EXPECT_EQ(file.Close(), FileErrorKind::None);
    EXPECT_EQ(ReadFile(path), "0123456789");
    // Two interruptions use up no data; then ten bytes, at most three at a time, take 3 + 3 + 3 +
    // 1, four writes.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"write EINTR", "write EINTR", "write", "write", "write", "write"}));
}

TEST_F(PosixFile, FifoWithoutReaderIsADeviceThatDoesNotAnswer) {
    const QString fifo = MakeFifo("fifo");
    WriteFile file;
    EXPECT_EQ(file.Open(fifo, O_CREAT | O_TRUNC), FileErrorKind::DeviceUnavailable);
    EXPECT_EQ(WriteWholeFile(fifo, "abc"), FileErrorKind::DeviceUnavailable);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("fifo")});
}

TEST_F(PosixFile, FifoWithReaderIsWrittenDirectlyAndWaitedFor) {
    const QString fifo = MakeFifo("fifo");
    testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    WriteFile file;
    ASSERT_EQ(file.Open(fifo, 0), FileErrorKind::None);
    // Opened without blocking, then blocking again: a slow reader is waited for.
    EXPECT_EQ(::fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0);
    ASSERT_EQ(file.Close(), FileErrorKind::None);

    EXPECT_EQ(WriteWholeFile(fifo, "whole"), FileErrorKind::None);
    EXPECT_EQ(reader.ReadAvailable(), "whole");
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("fifo")});
}

TEST_F(PosixFile, FifoWhoseReaderHasGoneFailsTheWriteAndTheProgramLives) {
    const QString fifo = MakeFifo("fifo");
    testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    WriteFile file;
    ASSERT_EQ(file.Open(fifo, 0), FileErrorKind::None);
    // Closed only after the writer has opened, so that the write fails and not the opening.
    reader.Close();
    EXPECT_EQ(file.Write("abc"), FileErrorKind::DeviceIoError);
    sigset_t pending;
    sigemptyset(&pending);
    ASSERT_EQ(sigpending(&pending), 0);
    // Surviving the write is not enough: a SIGPIPE that was blocked and left pending would strike
    // as soon as it was unblocked.
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(PosixFile, ReplacementKeepsTheModeOfTheReplacedFile) {
    for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0604), mode_t(0664)}) {
        SCOPED_TRACE(mode);
        const QString path = Path("profile.ini");
        Put(path, "old", mode);
        ASSERT_EQ(ReplaceFile(path, "new"), FileErrorKind::None);
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    }
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("profile.ini")});
}

TEST_F(PosixFile, NewFileGetsTheModeOfTheUmask) {
    const mode_t mask = ::umask(027);
    const FileErrorKind kind = ReplaceFile(Path("new.ini"), "x");
    ::umask(mask);
    ASSERT_EQ(kind, FileErrorKind::None);
    EXPECT_EQ(StatOf(Path("new.ini")).st_mode & 07777, mode_t(0640));
}

TEST_F(PosixFile, ReplacementReachesTheDiskBeforeTheRename) {
    const QString path = Path("profile.ini");
    Put(path, "old");
    ScopedFileCalls calls(Recording());
    ASSERT_EQ(ReplaceFile(path, "new"), FileErrorKind::None);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"write", "fsync", "rename", "fsync folder"}));
}

// The check at the name question writes its sample, which finds a full disk,
// and syncs nothing: its file is gone at once. A content in two parts is
// written as one.
TEST_F(PosixFile, CheckSyncsNothingAndTwoPartsMakeOneFile) {
    const QString path = Path("RAPORT.PRN");
    Put(path, "old");
    ScopedFileCalls calls(Recording());
    ASSERT_EQ(CheckReplaceable(path, "head"), FileErrorKind::None);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"write"}));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("RAPORT.PRN")});
    g_seen.clear();
    ASSERT_EQ(ReplaceFile(path, "head\r\n", "table"), FileErrorKind::None);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"write", "write", "fsync", "rename", "fsync folder"}));
    EXPECT_EQ(ReadFile(path), "head\r\ntable");
}

TEST_F(PosixFile, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        int error;
        FileErrorKind kind;
    } cases[] = {{ENOSPC, FileErrorKind::DiskFull}, {EIO, FileErrorKind::DeviceIoError}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const QString path = Path("profile.ini");
        Put(path, "old", 0644);
        ScopedFileCalls calls(Recording());
        g_failWriteWith = c.error;
        EXPECT_EQ(ReplaceFile(path, "new"), c.kind);
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("profile.ini")});
        EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), "rename"), 0);
    }
}

TEST_F(PosixFile, OwnLinkIsFollowedAndStaysALink) {
    const QString target = Path("target.ini");
    const QString link = Path("link.ini");
    Put(target, "old", 0640);
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(ReplaceFile(link, "new"), FileErrorKind::None);
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(StatOf(target).st_mode & 07777, mode_t(0640));
}

TEST_F(PosixFile, ReadOnlyFileIsNotReplaced) {
    const QString path = Path("profile.ini");
    Put(path, "old", 0444);
    // As an ordinary user (root may write any file), in a folder it may
    // write: the rename alone would be allowed.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const int status =
        testing::InChildWithoutRoot([&] { return ReplaceFile(path, "new") == FileErrorKind::BadName ? 0 : 1; });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("profile.ini")});
}

// A link put in the file's place between the check of the links and the
// open (another process racing the writer) is not followed by the open.
TEST_F(PosixFile, LinkPlantedBetweenTheCheckAndTheOpenIsNotFollowed) {
    static QByteArray g_plant, g_victim;
    g_plant = QFile::encodeName(Path("RAPORT.PRN"));
    g_victim = QFile::encodeName(Path("victim"));
    Put(Path("victim"), "victim's");
    FileCalls calls = SystemFileCalls();
    calls.open = [](const char* path, int flags, mode_t mode) {
        if (g_plant == path) {
            ::unlink(path);
            (void)::symlink(g_victim.constData(), path);
        }
        return SystemFileCalls().open(path, flags, mode);
    };
    const ScopedFileCalls racing(calls);
    WriteFile file;
    EXPECT_EQ(file.Open(Path("RAPORT.PRN"), O_CREAT | O_APPEND), FileErrorKind::BadName);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadFile(Path("victim")), "victim's");
}

// A device that takes nothing (a write that returns 0) ends the write as a
// failure of the device, at once, instead of trying for ever.
TEST_F(PosixFile, WriteThatTakesNothingIsADeviceFailure) {
    static int g_writes = 0;
    g_writes = 0;
    FileCalls calls = SystemFileCalls();
    calls.write = [](int, const void*, size_t) -> ssize_t {
        // A second call would mean a retry: it fails so the test ends anyway.
        if (++g_writes > 1) {
            errno = ENOSPC;
            return -1;
        }
        return 0;
    };
    const ScopedFileCalls zero(calls);
    EXPECT_EQ(WriteAll(STDERR_FILENO, "abc"), FileErrorKind::DeviceIoError);
    EXPECT_EQ(g_writes, 1);
    Put(Path("profile.ini"), "old");
    g_writes = 0;
    EXPECT_EQ(ReplaceFile(Path("profile.ini"), "new"), FileErrorKind::DeviceIoError);
    EXPECT_EQ(ReadFile(Path("profile.ini")), "old");
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("profile.ini")});
}

// A chain of the user's own links is followed up to kMaxLinks; one more, or
// a loop, is refused as a bad name and writes nothing.
TEST_F(PosixFile, ChainsOfLinksHaveALimit) {
    Put(Path("end"), "old");
    const auto chain = [&](int links) {
        QString next = Path("end");
        for (int i = 0; i < links; ++i) {
            const QString link = Path(("l" + std::to_string(links) + "-" + std::to_string(i)).c_str());
            EXPECT_TRUE(QFile::link(next, link));
            next = link;
        }
        return next;
    };
    EXPECT_EQ(ReplaceFile(chain(kMaxLinks), "within"), FileErrorKind::None);
    EXPECT_EQ(ReadFile(Path("end")), "within");
    EXPECT_EQ(ReplaceFile(chain(kMaxLinks + 1), "beyond"), FileErrorKind::BadName);
    EXPECT_EQ(ReadFile(Path("end")), "within");
    ASSERT_TRUE(QFile::link(Path("loop-b"), Path("loop-a")));
    ASSERT_TRUE(QFile::link(Path("loop-a"), Path("loop-b")));
    WriteFile file;
    EXPECT_EQ(file.Open(Path("loop-a"), O_CREAT), FileErrorKind::BadName);
    EXPECT_EQ(WriteWholeFile(Path("loop-a"), "x"), FileErrorKind::BadName);
    // A folder on the way counts as well.
    ASSERT_TRUE(QDir().mkdir(Path("folder")));
    ASSERT_TRUE(QFile::link(Path("folder"), Path("to-folder")));
    EXPECT_EQ(ReplaceFile(Path("to-folder") + QStringLiteral("/inside"), "in"), FileErrorKind::None);
    EXPECT_EQ(ReadFile(Path("folder/inside")), "in");
}

// Temporary files are named after their target and found again by that name;
// one that cannot be finished goes at once.
TEST_F(PosixFile, TemporaryFilesShowWhatTheyAre) {
    EXPECT_EQ(TemporaryPattern("/a/b/RAPORT.PRN"), QByteArray("/a/b/.RAPORT.PRN.kalvenrum-tmp-XXXXXX"));
    EXPECT_EQ(TemporaryPattern("KALVO.INI"), QByteArray("./.KALVO.INI.kalvenrum-tmp-XXXXXX"));
    const QByteArray longest(255, 'n');
    EXPECT_EQ(TemporaryPattern("/x/" + longest).size(), 3 + 255);
    const struct {
        const char* name;
        bool temporary;
    } names[] = {
        {".RAPORT.PRN.kalvenrum-tmp-a1B2c3", true},
        {"..kalvenrum-tmp-a1B2c3", true},
        {".kalvenrum-tmp-a1B2c3", false},
        {"RAPORT.PRN.kalvenrum-tmp-a1B2c3", false},
        {".RAPORT.PRN.kalvenrum-tmp-a1B2c", false},
        {".RAPORT.PRN.kalvenrum-tmp-a1B2c3x", false},
        {".RAPORT.PRN", false},
    };
    for (const auto& n : names) EXPECT_EQ(IsTemporaryName(n.name), n.temporary) << n.name;
    ScopedFileCalls calls(Recording());
    g_failWriteWith = ENOSPC;
    EXPECT_EQ(WriteWholeFile(Path("kalendarz.ics"), "BEGIN"), FileErrorKind::DiskFull);
    EXPECT_EQ(CheckReplaceable(Path("kalendarz.ics"), "BEGIN"), FileErrorKind::DiskFull);
    EXPECT_EQ(Entries(dir.path()), QStringList());
}

// Every writer replaces a regular file by a rename: a second name of the
// file (a hard link) keeps the old content, the name written gets the new.
TEST_F(PosixFile, HardLinkKeepsTheOldContent) {
    Put(Path("RAPORT.PRN"), "old");
    ASSERT_EQ(::link(QFile::encodeName(Path("RAPORT.PRN")).constData(), QFile::encodeName(Path("drugi")).constData()),
              0);
    EXPECT_EQ(WriteWholeFile(Path("RAPORT.PRN"), "new"), FileErrorKind::None);
    EXPECT_EQ(ReadFile(Path("RAPORT.PRN")), "new");
    EXPECT_EQ(ReadFile(Path("drugi")), "old");
    EXPECT_EQ(StatOf(Path("drugi")).st_nlink, nlink_t(1));
}

// A stream of the program's own is its descriptor, shared: no rename, the
// position and append mode as the descriptor has them.
TEST_F(PosixFile, OwnStreamIsWrittenThroughItsDescriptor) {
    Put(Path("log"), "earlier\n");
    const int fd = ::open(QFile::encodeName(Path("log")).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const QString name = QStringLiteral("/dev/fd/%1").arg(fd);
    QByteArray target;
    ASSERT_EQ(ResolveForWriting(QFile::encodeName(name), target), FileErrorKind::None);
    EXPECT_EQ(StreamDescriptor(target), fd);
    EXPECT_TRUE(WrittenInPlace(target));
    EXPECT_EQ(WriteWholeFile(name, "first\n"), FileErrorKind::None);
    ASSERT_TRUE(QFile::link(name, Path("moj-link")));
    EXPECT_EQ(WriteWholeFile(Path("moj-link"), "second\n"), FileErrorKind::None);
    EXPECT_EQ(ReadFile(Path("log")), "earlier\nfirst\nsecond\n");
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("log"), QStringLiteral("moj-link")}));
    ::close(fd);
    // A descriptor open for reading only is refused, and one that is not open.
    const int reading = ::open(QFile::encodeName(Path("log")).constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(WriteWholeFile(QStringLiteral("/dev/fd/%1").arg(reading), "x"), FileErrorKind::Other);
    ::close(reading);
    EXPECT_EQ(ReadFile(Path("log")), "earlier\nfirst\nsecond\n");
}

// ----- Other users -----------------------------------------------------------
// These need another user's files: only root can make them.

class OtherUsers : public PosixFile {
protected:
    // The tests of this class run as user 0, so this id is somebody else's; it serves as the group
    // too.
    static constexpr uid_t kOther = 65534;
    void SetUp() override {
        PosixFile::SetUp();
        // A skip in SetUp keeps the test's body from running.
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    }
    void Own(const QString& path, uid_t user, gid_t group) {
        // Changes the owner of a link itself; chown would follow it and change the target's.
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), user, group), 0);
    }
};

TEST_F(OtherUsers, ReplacementKeepsTheOwnerAndGroupOfTheReplacedFile) {
    const QString path = Path("profile.ini");
    Put(path, "old", 0644);
    Own(path, kOther, kOther);
    ASSERT_EQ(ReplaceFile(path, "new"), FileErrorKind::None);
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, kOther);
    EXPECT_EQ(st.st_gid, gid_t(kOther));
    EXPECT_EQ(st.st_mode & 07777, mode_t(0644));
    EXPECT_EQ(ReadFile(path), "new");
}

TEST_F(OtherUsers, OwnerThatCannotBeKeptFailsTheWrite) {
    const QString folder = Path("shared");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = folder + QStringLiteral("/profile.ini");
    Put(path, "old", 0666);  // root's, and anybody may write it
    const int status =
        testing::InChildWithoutRoot([&] { return ReplaceFile(path, "new") == FileErrorKind::BadName ? 0 : 1; });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(StatOf(path).st_uid, uid_t(0));
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("profile.ini")});
}

// Another user's link in a folder others may write is not followed, sticky
// or not, and whether it is the last part of the path or a folder on the way.
TEST_F(OtherUsers, LinkInASharedFolderIsFollowedOnlyWhenItsOwnerMayBeTrusted) {
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t linkOwner;
        uid_t folderOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky shared folder", 01777, kOther, 0, false},
        {"own link in a sticky shared folder", 01777, 0, 0, true},
        {"the folder owner's link", 01777, kOther, kOther, true},
        {"another user's link in a folder that is not sticky", 0777, kOther, 0, false},
        {"another user's link in a folder its group may write", 0775, kOther, 0, false},
        {"another user's link in a sticky folder only its owner writes", 01755, kOther, 0, true},
    };
    for (const bool along : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(along ? "a folder on the way" : "the file itself");
            QTemporaryDir scratch;
            ASSERT_TRUE(scratch.isValid());
            const QString shared = scratch.filePath(QStringLiteral("shared"));
            const QString theirs = scratch.filePath(QStringLiteral("theirs"));
            const QString victim = theirs + QStringLiteral("/RAPORT.PRN");
            ASSERT_TRUE(QDir().mkdir(shared));
            ASSERT_TRUE(QDir().mkdir(theirs));
            ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);
            Own(shared, c.folderOwner, 0);
            Put(victim, "victim's", 0644);
            const QString link = shared + (along ? QStringLiteral("/dir") : QStringLiteral("/RAPORT.PRN"));
            ASSERT_TRUE(QFile::link(along ? theirs : victim, link));
            Own(link, c.linkOwner, c.linkOwner);
            const QString path = along ? link + QStringLiteral("/RAPORT.PRN") : link;

            const FileErrorKind expected = c.followed ? FileErrorKind::None : FileErrorKind::BadName;
            WriteFile file;
            EXPECT_EQ(file.Open(path, O_CREAT | O_APPEND), expected);
            file.Close();
            EXPECT_EQ(ReplaceFile(path, "replaced"), expected);
            EXPECT_EQ(WriteWholeFile(path, "replaced"), expected);
            EXPECT_EQ(ReadFile(victim), c.followed ? "replaced" : "victim's");
            EXPECT_EQ(Entries(theirs), QStringList{QStringLiteral("RAPORT.PRN")});
            EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
        }
    }
}

}  // namespace
}  // namespace kalvenrum::posix
