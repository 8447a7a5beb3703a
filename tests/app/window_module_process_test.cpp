// The window module is found beside the real program whatever the bytes of
// its folder's name and however long its path: the built program and module
// put into such folders draw the chart, which needs the module.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

const QByteArray kProgram = QByteArrayLiteral(KALVENRUM_PROGRAM);

QByteArray FolderOf(const QByteArray& path) { return path.left(path.lastIndexOf('/')); }

// The file at from as the name `name` in the folder open as folderFd: a hard
// link where the file system allows it, a copy otherwise.
bool PlaceFile(const QByteArray& from, int folderFd, const char* name) {
    if (::linkat(AT_FDCWD, from.constData(), folderFd, name, 0) == 0) return true;
    QFile source(QFile::decodeName(from));
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = source.readAll();
    const int fd = ::openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    if (fd < 0) return false;
    const bool whole = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && whole;
}

// Runs ./kalvenrum with the arguments in the folder open as folderFd, as a
// shell that is in that folder runs it; the exit status, -1 on failure.
int RunInFolder(int folderFd, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"./kalvenrum"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addfchdir_np(&actions, folderFd);
    pid_t pid = -1;
    int status = 0;
    const bool started = posix_spawn(&pid, "./kalvenrum", &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Removes the folder `name` in the folder open as parentFd with all it holds,
// by descriptors (a path too long for the system is no obstacle).
void RemoveTree(int parentFd, const char* name) {
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string child = entry->d_name;
        if (child == "." || child == "..") continue;
        if (entry->d_type == DT_DIR) {
            RemoveTree(fd, child.c_str());
        } else {
            ::unlinkat(fd, child.c_str(), 0);
        }
    }
    ::closedir(folder);
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

TEST(WindowModuleProcess, FoundBesideTheProgramInAnyFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray module = FolderOf(kProgram) + "/kalvenrum-window.so";
    const struct {
        const char* how;
        int depth;         // folders made one in another
        std::string name;  // each folder's name
    } cases[] = {
        {"a name that is not UTF-8", 1, "pomoc-\xbf\xf3\xb3w"},
        {"a path longer than 4096 bytes", 22, std::string(200, 'd')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        int folderFd = ::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folderFd, 0);
        std::size_t length = static_cast<std::size_t>(dir.path().size());
        for (int i = 0; i < c.depth; ++i) {
            ASSERT_EQ(::mkdirat(folderFd, c.name.c_str(), 0700), 0);
            const int inner = ::openat(folderFd, c.name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(folderFd);
            ASSERT_GE(inner, 0);
            folderFd = inner;
            length += 1 + c.name.size();
        }
        if (c.depth > 1) ASSERT_GT(length, 4096u);
        ASSERT_TRUE(PlaceFile(kProgram, folderFd, "kalvenrum"));
        ASSERT_TRUE(PlaceFile(module, folderFd, "kalvenrum-window.so"));

        EXPECT_EQ(RunInFolder(folderFd, {"--birth=05-03-75", "--date=21-06-97", "--chart", "w.svg"}), 0);
        struct stat st {};
        EXPECT_EQ(::fstatat(folderFd, "w.svg", &st, 0), 0);
        EXPECT_GT(st.st_size, 1000);
        ::close(folderFd);
        const int top = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        RemoveTree(top, c.name.c_str());
        ::close(top);
    }
}

}  // namespace
