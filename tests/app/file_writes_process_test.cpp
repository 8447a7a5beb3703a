// The built program's files under kills and concurrent runs, and its streams:
// a report killed at any moment leaves the old file or the new one, whole;
// reports and copies written side by side are each whole; a name that stands
// for a stream is written in place, appended to where the shell appends.
#include "tests/support/fifo.h"

#include "core/export/report.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

const QByteArray kProgram = QByteArrayLiteral(KALVENRUM_PROGRAM);

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Starts the program in folder with the arguments; standard output goes to
// the descriptor out (or a file of the folder), standard error to a file of
// the folder. The pid, or -1.
pid_t Start(const QString& folder, const std::vector<std::string>& arguments, int out = -1) {
    std::vector<std::string> argv{kProgram.toStdString()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray where = QFile::encodeName(folder);
    const QByteArray outPath = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".out")));
    const QByteArray errPath = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".err")));
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, where.constData());
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunToEnd(const QString& folder, const std::vector<std::string>& arguments, int out = -1) {
    const pid_t pid = Start(folder, arguments, out);
    return pid < 0 ? -1 : Wait(pid);
}

// Waits (at most 30 s) until the condition holds or the process has ended;
// whether the process still runs.
bool WaitUntil(pid_t pid, const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        if (condition()) return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        sched_yield();
    }
    return true;
}

// The temporary files beside the target, and their sizes.
QList<qint64> TemporarySizes(const QString& folder) {
    QList<qint64> sizes;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (info.fileName().contains(QStringLiteral(".kalvenrum-tmp-"))) sizes << info.size();
    }
    return sizes;
}

// A calendar without its DTSTAMP lines, which carry the time of the run.
QByteArray WithoutStamps(const QByteArray& bytes) {
    QByteArray out;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.startsWith("DTSTAMP:")) out += line + '\n';
    }
    return out;
}

const std::vector<std::string> kLongReport{"--birth",  "05-03-75", "--date", "21-06-97",
                                           "--report", "T.PRN",    "--days", "36500"};

// kill -9 at moments spread over the whole run (before the name is checked,
// while the temporary file is written, around the rename): the report file is
// always the old one or the new one, byte for byte.
TEST(FileWritesProcess, KilledReportLeavesTheOldFileOrTheNewOneWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("T.PRN"));
    ASSERT_EQ(RunToEnd(dir.path(), kLongReport), 0);
    const QByteArray written = Read(target);
    ASSERT_GT(written.size(), 1'000'000);
    QByteArray old;
    for (int i = 0; i < 4600; ++i) old += "x";
    old += "\r\nold report\r\n";

    std::mt19937 random(std::random_device{}());
    int oldSeen = 0, newSeen = 0, midway = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        Put(target, old);
        for (const QFileInfo& leftover : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (leftover.fileName().contains(QStringLiteral(".kalvenrum-tmp-"))) QFile::remove(leftover.filePath());
        }
        const pid_t pid = Start(dir.path(), kLongReport);
        ASSERT_GT(pid, 0);
        // The moment: at once, once a temporary file is there, once it holds
        // a random part of the report, or once the report has replaced the
        // old file; then a random number of yields more.
        const qint64 part = std::uniform_int_distribution<qint64>(0, written.size())(random);
        switch (round % 4) {
        case 0: break;
        case 1: WaitUntil(pid, [&] { return !TemporarySizes(dir.path()).isEmpty(); }); break;
        case 2:
            WaitUntil(pid, [&] {
                for (const qint64 size : TemporarySizes(dir.path())) {
                    if (size >= part) return true;
                }
                return false;
            });
            break;
        case 3: WaitUntil(pid, [&] { return QFileInfo(target).size() != old.size(); }); break;
        }
        for (int n = std::uniform_int_distribution<int>(0, 2000)(random); n > 0; --n) sched_yield();
        kill(pid, SIGKILL);
        Wait(pid);
        const QByteArray now = Read(target);
        if (!TemporarySizes(dir.path()).isEmpty()) ++midway;
        if (now == old) {
            ++oldSeen;
        } else {
            ASSERT_EQ(now.size(), written.size());
            ASSERT_TRUE(now == written);
            ++newSeen;
        }
    }
    // The kills fell before the rename, while a temporary file was being
    // written (it is left for the next start to clean), and after the rename.
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(midway, 0);
    EXPECT_GT(newSeen, 0);
}

// Reports of one name and their converted copies written side by side: every
// report and every copy is whole.
TEST(FileWritesProcess, ConcurrentReportsAndCopiesAreEachWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::string> once{"--birth", "05-03-75", "--date",     "21-06-97", "--report", "R.PRN",
                                        "--days",  "36500",    "--standard", "latin2",   "--dest",   "C.TXT"};
    ASSERT_EQ(RunToEnd(dir.path(), once), 0);
    const QByteArray report = Read(dir.filePath(QStringLiteral("R.PRN")));
    const QByteArray copy = Read(dir.filePath(QStringLiteral("C.TXT")));
    ASSERT_GT(copy.size(), 1'000'000);

    std::vector<pid_t> running;
    for (int i = 0; i < 8; ++i) {
        std::vector<std::string> args = once;
        args.back() = "C" + std::to_string(i) + ".TXT";
        running.push_back(Start(dir.path(), args));
    }
    for (const pid_t pid : running) EXPECT_EQ(Wait(pid), 0);
    EXPECT_TRUE(Read(dir.filePath(QStringLiteral("R.PRN"))) == report);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Read(dir.filePath(QStringLiteral("C%1.TXT").arg(i))) == copy);
    }
    EXPECT_EQ(TemporarySizes(dir.path()), QList<qint64>());
}

// /dev/stdout, /dev/fd/1 and the user's own link to /dev/stdout: a file
// opened for appending (>>) as standard output keeps its earlier lines and
// gets the calendar after them; a FIFO gets it in place.
TEST(FileWritesProcess, StreamsAreWrittenInPlaceAndAppendedTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::string> calendar{"--birth", "05-03-75", "--date", "21-06-97", "--critical", "--ics"};
    ASSERT_EQ(RunToEnd(dir.path(),
                       [&] {
                           auto a = calendar;
                           a.push_back("-");
                           return a;
                       }()),
              0);
    const QByteArray ics = Read(dir.filePath(QStringLiteral(".out")));
    ASSERT_TRUE(ics.startsWith("BEGIN:VCALENDAR"));
    // /dev/stdout itself is named only through a link of the test's own: a
    // writer that wrongly replaced the name would replace that link, never
    // the system's. /dev/fd/1 lies in /proc, where nothing can be replaced.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/stdout"), dir.filePath(QStringLiteral("moje-wyjscie"))));
    const std::string ownStdout = QFile::encodeName(dir.filePath(QStringLiteral("moje-wyjscie"))).toStdString();

    const QString log = dir.filePath(QStringLiteral("cal.log"));
    for (const char* name : {"/dev/fd/1", "moje-wyjscie"}) {
        SCOPED_TRACE(name);
        Put(log, "earlier line\n");
        const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        auto args = calendar;
        args.push_back(name);
        EXPECT_EQ(RunToEnd(dir.path(), args, fd), 0) << Read(dir.filePath(QStringLiteral(".err"))).toStdString();
        ::close(fd);
        const QByteArray now = Read(log);
        EXPECT_TRUE(now.startsWith("earlier line\nBEGIN:VCALENDAR")) << now.left(80).toStdString();
        EXPECT_TRUE(WithoutStamps(now).contains(WithoutStamps(ics)));
        EXPECT_EQ(TemporarySizes(dir.path()), QList<qint64>());
    }

    // The converted copy to /dev/stdout (and its UTF-8 form): appended after
    // the earlier line, the report itself a file of its own.
    for (const char* standard : {"latin2", "utf8"}) {
        SCOPED_TRACE(standard);
        const std::vector<std::string> copy{"--birth", "05-03-75", "--date",     "21-06-97", "--report", "T",
                                            "--days",  "3",        "--standard", standard,   "--dest"};
        auto toFile = copy;
        toFile.push_back("C.TXT");
        ASSERT_EQ(RunToEnd(dir.path(), toFile), 0);
        const QByteArray converted = Read(dir.filePath(QStringLiteral("C.TXT")));
        ASSERT_FALSE(converted.isEmpty());
        Put(log, "earlier line\n");
        const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        auto toStream = copy;
        toStream.push_back(ownStdout);
        EXPECT_EQ(RunToEnd(dir.path(), toStream, fd), 0) << Read(dir.filePath(QStringLiteral(".err"))).toStdString();
        ::close(fd);
        EXPECT_TRUE(Read(log).startsWith("earlier line\n" + converted)) << Read(log).left(120).toStdString();
    }

    // A FIFO as standard output: what the reader gets is the calendar.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(kalvenrum::testing::MakeFifo(fifo));
    const int readFd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readFd, 0);
    const int writeFd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writeFd, 0);
    ::fcntl(readFd, F_SETFL, 0);
    auto args = calendar;
    args.push_back(ownStdout);
    const pid_t pid = Start(dir.path(), args, writeFd);
    ::close(writeFd);
    QByteArray got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(readFd, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    ::close(readFd);
    EXPECT_EQ(Wait(pid), 0);
    EXPECT_TRUE(WithoutStamps(got) == WithoutStamps(ics));
    EXPECT_TRUE(QFileInfo(fifo).exists());
}

// A device (here a FIFO with a reader) that another writer holds for its
// report: the command line's report is refused with its own words, status 1,
// and writes nothing into it.
TEST(FileWritesProcess, ReportToADeviceAnotherWriterHoldsIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("FIFO.PRN"));
    ASSERT_TRUE(kalvenrum::testing::MakeFifo(fifo));
    kalvenrum::testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    kalvenrum::ReportFile held;
    ASSERT_EQ(held.Create(fifo, QStringLiteral("pierwszy")), kalvenrum::FileErrorKind::None);
    const std::vector<std::string> report{"--birth",  "05-03-75", "--date", "21-06-97",
                                          "--report", "FIFO.PRN", "--days", "3"};
    EXPECT_EQ(RunToEnd(dir.path(), report), 1);
    const QByteArray err = Read(dir.filePath(QStringLiteral(".err")));
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("Inny program właśnie zapisuje ten plik.")))
        << err.toStdString();
    EXPECT_FALSE(err.contains("Niepoprawna nazwa pliku"));
    EXPECT_EQ(reader.ReadAvailable(), QByteArray("pierwszy\r\n"));
    held.Close();
}

}  // namespace
