// The built program run as a whole process, as a shell or a script runs it:
// the arguments as raw bytes, the command found through PATH or a link, the
// libraries it opens, and what it writes on standard error.
#include "tests/support/full_device.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <string>
#include <vector>

extern char** environ;

namespace {

const QString kProgram = QStringLiteral(KALVENRUM_PROGRAM);

struct ProcessRun {
    int status = -1;
    QByteArray out, err;
};

// Runs argv (argv[0] is looked up in PATH when it has no slash) in folder,
// with the environment changed by `set` ("NAME=value") and without the
// variables named in `unset`; standard output goes to a file of the folder,
// or to the device `output` (opened for writing only) when given.
ProcessRun RunProcess(const std::vector<std::string>& argv, const QString& folder,
                      const std::vector<std::string>& set = {}, const std::vector<std::string>& unset = {},
                      const char* output = nullptr) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = false;
        for (const std::string& u : unset) drop = drop || name == u;
        for (const std::string& s : set) drop = drop || name == s.substr(0, s.find('='));
        if (!drop) environment.push_back(entry);
    }
    environment.insert(environment.end(), set.begin(), set.end());
    std::vector<char*> envp, args;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);

    const QByteArray outPath = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".out")));
    const QByteArray errPath = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".err")));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output != nullptr) {
        posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray where = QFile::encodeName(folder);
    posix_spawn_file_actions_addchdir_np(&actions, where.constData());
    // The PATH lookup uses the child's PATH, as a shell would.
    std::string path;
    for (const std::string& s : set) {
        if (s.rfind("PATH=", 0) == 0) path = s.substr(5);
    }
    std::string file = argv[0];
    if (file.find('/') == std::string::npos && !path.empty()) file = path + "/" + file;
    pid_t pid = 0;
    ProcessRun run;
    if (posix_spawn(&pid, file.c_str(), &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    QFile out(QString::fromLocal8Bit(outPath)), err(QString::fromLocal8Bit(errPath));
    if (out.open(QIODevice::ReadOnly)) run.out = out.readAll();
    if (err.open(QIODevice::ReadOnly)) run.err = err.readAll();
    QFile::remove(out.fileName());
    QFile::remove(err.fileName());
    return run;
}

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The program and its modules copied into a folder of their own.
QString CopyProgramInto(const QString& folder) {
    QDir().mkpath(folder);
    const QString program = QDir(folder).filePath(QStringLiteral("kalvenrum"));
    EXPECT_TRUE(QFile::copy(kProgram, program));
    for (const QString& module : {QStringLiteral("kalvenrum-window.so"), QStringLiteral("kalvenrum-notify.so")}) {
        EXPECT_TRUE(QFile::copy(QFileInfo(kProgram).dir().filePath(module), QDir(folder).filePath(module)));
    }
    return program;
}

// A name that is not UTF-8 would become another file's name: a usage error
// that says so, and nothing written.
TEST(CommandLineProcess, ANameThatIsNotUtf8IsAUsageError) {
    QTemporaryDir dir;
    for (const std::string option : {"--report", "--chart", "--person"}) {
        SCOPED_TRACE(option);
        const ProcessRun run = RunProcess({Local(kProgram), "--birth=05-03-75", option, "r\xff\xfe"}, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_TRUE(run.err.startsWith("Argument nie jest poprawnym tekstem UTF-8: r\\xFF\\xFE\n")) << run.err.data();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    }
    {
        // Control characters beside the bad bytes are escaped too.
        const ProcessRun run =
            RunProcess({Local(kProgram), "--birth=05-03-75", "--chart", "\x1b[2J\xff.png"}, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.startsWith("Argument nie jest poprawnym tekstem UTF-8: \\x1B[2J\\xFF.png\n"))
            << run.err.data();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    }
    // A name in UTF-8 is the file's name, byte for byte.
    const ProcessRun run = RunProcess({Local(kProgram), "--birth=05-03-75", "--report", "\xc5\xbc\x61k"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err.data();
    EXPECT_TRUE(
        QFile::exists(dir.filePath(QString::fromUtf8("\xc5\xbb"
                                                     "AK.PRN"))));
}

// --person reads the profile beside the program's real file, whatever name
// the command was typed as: found through PATH, or through a link in
// another folder, and started from a third.
TEST(CommandLineProcess, ThePersonIsFoundBesideTheRealProgram) {
    QTemporaryDir dir;
    const QString program = CopyProgramInto(dir.filePath(QStringLiteral("prog")));
    QFile profile(dir.filePath(QStringLiteral("prog/kalvenrum.INI")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\nOsoba=ANNA NOWAK\r\n");
    profile.close();
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../prog/kalvenrum"), dir.filePath(QStringLiteral("bin/kalvenrum"))));
    const std::vector<std::string> home{"HOME=" + Local(dir.filePath(QStringLiteral("elsewhere"))),
                                        "XDG_CONFIG_HOME=" + Local(dir.filePath(QStringLiteral("elsewhere")))};
    struct Case {
        const char* how;
        std::string command;
        std::vector<std::string> set;
    } cases[] = {
        {"through PATH", "kalvenrum", {"PATH=" + Local(dir.filePath(QStringLiteral("bin")))}},
        {"through a link", Local(dir.filePath(QStringLiteral("bin/kalvenrum"))), {}},
        {"as itself", Local(program), {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.set.insert(c.set.end(), home.begin(), home.end());
        const ProcessRun run = RunProcess({c.command, "--person", "Anna Nowak", "--date=21-06-97"},
                                          dir.filePath(QStringLiteral("elsewhere")), c.set);
        EXPECT_EQ(run.status, 0) << run.err.data();
        EXPECT_TRUE(run.out.startsWith("Data urodzenia: 15-06-75, Niedziela\n")) << run.out.data();
    }
}

// The modes of the command line as a script runs them, each ending well.
std::vector<std::vector<std::string>> TextModes(const QString& folder) {
    const std::string report = Local(QDir(folder).filePath(QStringLiteral("raport")));
    return {
        {"--birth=05-03-75", "--date=21-06-97"},
        {"--birth=05-03-75", "--date=21-06-97", "--json"},
        {"--birth=05-03-75", "--date=21-06-97", "--json", "--days=3"},
        {"--birth=05-03-75", "--date=21-06-97", "--critical"},
        {"--birth=05-03-75", "--date=21-06-97", "--critical", "--json"},
        {"--birth=05-03-75", "--date=21-06-97", "--report", report, "--days=40", "--standard=latin2"},
        {"--birth=05-03-75", "--date=21-06-97", "--report", report, "--days=40", "--standard=utf8"},
        {"--birth=1975-03-05", "--date=1997-06-21", "--critical", "--ics", "-"},
        {"--birth=05-03-75", "--date=21-06-97", "--best=3"},
        {"--birth=05-03-75", "--date=21-06-97", "--worst=3", "--days=60"},
        {"--birth=05-03-75", "--date=21-06-97", "--compare=15-06-75", "--json-lines"},
        // Nothing to send (tests/e2e/notify_e2e.py watches a sending one).
        {"--birth=05-03-75", "--date=19-09-97", "--notify", "--ahead=0"},
        {"--help"},
        {"--version"},
    };
}

// The text modes open neither Qt Gui nor Qt Widgets, nor Qt's D-Bus module;
// the chart does open the GUI (it draws its label with Qt's fonts), which
// shows the watch sees them.
TEST(CommandLineProcess, TheTextModesOpenNoGuiLibrary) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    ASSERT_FALSE(strace.isEmpty()) << "strace is missing (scripts/ensure-packages installs it)";
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("openat.log"));
    const auto opened = [&](std::vector<std::string> args) {
        args.insert(args.begin(),
                    {Local(strace), "-f", "-qq", "-e", "trace=openat,open", "-o", Local(log), Local(kProgram)});
        // A leak checker cannot work under a tracer; the other tests run it.
        const ProcessRun run = RunProcess(args, dir.path(), {"ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(run.status, 0) << run.err.data();
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const std::vector<std::string>& mode : TextModes(dir.path())) {
        SCOPED_TRACE(mode.back());
        const QByteArray calls = opened(mode);
        EXPECT_TRUE(calls.contains("libQt6Core.so")) << calls.left(2000).data();
        EXPECT_FALSE(calls.contains("libQt6Gui.so"));
        EXPECT_FALSE(calls.contains("libQt6Widgets.so"));
        EXPECT_FALSE(calls.contains("kalvenrum-window.so"));
        EXPECT_FALSE(calls.contains("libQt6DBus.so"));
        EXPECT_FALSE(calls.contains("kalvenrum-notify.so"));
    }
    const QByteArray chart =
        opened({"--birth=05-03-75", "--date=21-06-97", "--chart=" + Local(dir.filePath(QStringLiteral("w.png")))});
    EXPECT_TRUE(chart.contains("kalvenrum-window.so"));
    EXPECT_TRUE(chart.contains("libQt6Gui.so"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("w.png"))));
}

// Nothing of Qt's own on standard error: not the warning of an unset
// XDG_RUNTIME_DIR, not for the chart either, which starts Qt's GUI.
TEST(CommandLineProcess, NothingOfQtOnStandardError) {
    QTemporaryDir dir;
    std::vector<std::vector<std::string>> modes = TextModes(dir.path());
    modes.push_back({"--birth=05-03-75", "--date=21-06-97", "--chart=" + Local(dir.filePath(QStringLiteral("w.png"))),
                     "--scale=2"});
    for (const std::vector<std::string>& mode : modes) {
        SCOPED_TRACE(mode.back());
        std::vector<std::string> args = mode;
        args.insert(args.begin(), Local(kProgram));
        const ProcessRun run = RunProcess(args, dir.path(), {"QT_QPA_PLATFORM=xcb"}, {"XDG_RUNTIME_DIR", "DISPLAY"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, QByteArray());
    }
}

// "--chart -" is the PNG on standard output, byte for byte the file's, and
// .svg the SVG: the window module draws both.
TEST(CommandLineProcess, TheChartOnStandardOutputAndAsSvg) {
    QTemporaryDir dir;
    const std::string png = Local(dir.filePath(QStringLiteral("w.png")));
    ASSERT_EQ(RunProcess({Local(kProgram), "--birth=05-03-75", "--date=21-06-97", "--chart", png}, dir.path()).status,
              0);
    const ProcessRun out =
        RunProcess({Local(kProgram), "--birth=05-03-75", "--date=21-06-97", "--chart", "-"}, dir.path());
    EXPECT_EQ(out.status, 0) << out.err.data();
    EXPECT_EQ(out.err, QByteArray());
    QFile file(dir.filePath(QStringLiteral("w.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.out.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(out.out, file.readAll());

    const ProcessRun svg = RunProcess({Local(kProgram), "--birth=05-03-75", "--date=21-06-97", "--chart",
                                       Local(dir.filePath(QStringLiteral("w.svg")))},
                                      dir.path());
    EXPECT_EQ(svg.status, 0) << svg.err.data();
    QFile svgFile(dir.filePath(QStringLiteral("w.svg")));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = svgFile.readAll();
    EXPECT_TRUE(bytes.contains("<svg") && bytes.contains("#800080")) << bytes.left(200).data();
}

// Output that cannot be written (standard output on a full disk) is a
// failure with a word on standard error, not a success.
TEST(CommandLineProcess, AFullStandardOutputIsAFailure) {
    QTemporaryDir dir;
    const QByteArray full = QFile::encodeName(kalvenrum::testing::FullDevice(dir));
    for (const std::vector<std::string>& mode : TextModes(dir.path())) {
        SCOPED_TRACE(mode.back());
        if (mode.back() == "--ahead=0") continue;  // nothing to print
        std::vector<std::string> args = mode;
        args.insert(args.begin(), Local(kProgram));
        const ProcessRun run = RunProcess(args, dir.path(), {}, {}, full.constData());
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.endsWith("Nie mogę zapisać na standardowe wyjście\n")) << run.err.data();
    }
}

// A reader that goes away (| head -c1): as cat and grep, the program ends
// on SIGPIPE without a word; started with SIGPIPE ignored, the closed pipe
// is a failure to write standard output, told on one line with status 1.
TEST(CommandLineProcess, AReaderThatGoesAway) {
    QTemporaryDir dir;
    const QByteArray errPath = QFile::encodeName(dir.filePath(QStringLiteral("err")));
    const std::vector<std::vector<std::string>> modes = {
        {"--birth=05-03-75", "--json", "--days=36500"},
        {"--birth=05-03-75", "--json-lines", "--days=36500"},
        {"--birth=05-03-75", "--critical", "--days=36500"},
        {"--birth=05-03-75", "--critical", "--days=36500", "--ics=-"},
    };
    for (const bool ignored : {false, true}) {
        for (const std::vector<std::string>& mode : modes) {
            SCOPED_TRACE(mode[1] + (ignored ? " SIGPIPE ignored" : ""));
            int pipeEnds[2];
            ASSERT_EQ(pipe(pipeEnds), 0);
            close(pipeEnds[0]);  // the reader has gone before the first byte
            std::vector<std::string> copy = mode;
            copy.insert(copy.begin(), Local(kProgram));
            std::vector<char*> args;
            for (std::string& a : copy) args.push_back(a.data());
            args.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
            posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // The disposition the child starts with: default, or ignored
            // (an ignored signal stays ignored across exec).
            posix_spawnattr_t attributes;
            posix_spawnattr_init(&attributes);
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            struct sigaction before {};
            struct sigaction ignore {};
            ignore.sa_handler = ignored ? SIG_IGN : SIG_DFL;
            sigaction(SIGPIPE, &ignore, &before);
            if (!ignored) {
                posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
                posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
            }
            pid_t pid = 0;
            const int spawned = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
            sigaction(SIGPIPE, &before, nullptr);
            posix_spawn_file_actions_destroy(&actions);
            posix_spawnattr_destroy(&attributes);
            close(pipeEnds[1]);
            ASSERT_EQ(spawned, 0);
            int status = 0;
            waitpid(pid, &status, 0);
            QFile err(QString::fromLocal8Bit(errPath));
            ASSERT_TRUE(err.open(QIODevice::ReadOnly));
            const QByteArray said = err.readAll();
            if (ignored) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
                EXPECT_EQ(said, "Nie mogę zapisać na standardowe wyjście\n");
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
                EXPECT_EQ(said, QByteArray());
            }
        }
    }
}

// Without a graphical session (over ssh, on a console) the window is not
// started: one Polish line names the text modes, status 1, instead of Qt's
// abort; also where the compositor named cannot be reached.
TEST(CommandLineProcess, WithoutAGraphicalSessionTheWindowSaysSoOnOneLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string runtime = Local(dir.path());
    struct Case {
        const char* what;
        std::vector<std::string> set;
    };
    const Case cases[] = {
        {"no display named", {}},
        {"X11 asked for by name", {"QT_QPA_PLATFORM=xcb"}},
        {"X11 asked for by name, its display not reachable", {"QT_QPA_PLATFORM=xcb", "DISPLAY=:65530"}},
        {"a compositor that is not there",
         {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=kalvenrum-no-such-compositor", "XDG_RUNTIME_DIR=" + runtime}},
    };
    const QByteArray line =
        QString::fromUtf8("Okno programu wymaga sesji graficznej; tryby tekstowe opisuje kalvenrum --help\n").toUtf8();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessRun run = RunProcess({Local(kProgram)}, dir.path(), c.set,
                                          {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, line);
        EXPECT_EQ(run.out, QByteArray());
    }
}

// A window module that cannot be loaded is told once, on one line: the chart
// was not drawn, and no false word about writing its file.
TEST(CommandLineProcess, WithoutItsWindowModuleTheChartSaysSoOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("kalvenrum"));
    ASSERT_TRUE(QFile::copy(kProgram, program));
    for (const char* target : {"-", "w.png"}) {
        SCOPED_TRACE(target);
        const ProcessRun run =
            RunProcess({Local(program), "--birth=05-03-75", "--date=21-06-97", "--chart", target}, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.data();
        EXPECT_TRUE(run.err.contains("kalvenrum-window.so")) << run.err.data();
        EXPECT_FALSE(run.err.contains(QString::fromUtf8("Nie mogę zapisać").toUtf8())) << run.err.data();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("w.png"))));
    }
}

}  // namespace
