#include "app/platform/help_editor.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

extern char** environ;

namespace kalvenrum {

std::optional<QStringList> SplitLikeShell(QStringView text) {
    QStringList words;
    QString word;
    bool inWord = false;  // a word has begun (quotes alone make an empty one)
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (blank(c)) {
            if (inWord) words << std::exchange(word, QString());
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'\\') {
            if (++i == text.size()) return std::nullopt;  // a backslash with nothing to keep
            if (text[i] != u'\n') word += text[i];        // a backslash and a line end join lines
        } else if (c == u'\'') {
            const qsizetype close = text.indexOf(u'\'', i + 1);
            if (close < 0) return std::nullopt;
            word += text.sliced(i + 1, close - i - 1);
            i = close;
        } else if (c == u'"') {
            for (++i;; ++i) {
                if (i == text.size()) return std::nullopt;
                if (text[i] == u'"') break;
                // Within double quotes a backslash keeps only these.
                if (text[i] == u'\\' && i + 1 < text.size() && QStringView(u"$`\"\\\n").contains(text[i + 1])) {
                    if (text[++i] != u'\n') word += text[i];
                } else {
                    word += text[i];
                }
            }
        } else {
            word += c;
        }
    }
    if (inWord) words << word;
    return words;
}

QStringList EditorCommand(const QString& configured, const QString& file) {
    const std::optional<QStringList> words = SplitLikeShell(configured);
    // A quote left open names no program: nothing is guessed.
    if (!words) return {};
    QStringList command = *words;
    if (command.isEmpty()) command << QString::fromLatin1(kDesktopOpener);
    command << file;
    return command;
}

HelpEditor::HelpEditor() {
    watch_.setInterval(100);
    watch_.callOnTimeout([this] { Watch(); });
}

// Editors still running when the program ends without its exit sequence are
// asked to end as well.
HelpEditor::~HelpEditor() { CloseAll(); }

namespace {

// The program file the name stands for, empty when there is none to start.
QString Executable(const QString& name) {
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

}  // namespace

// The process started is reaped here once it has ended, so it does not count
// as a zombie.
bool HelpEditor::Runs(Started& started) {
    if (!started.reaped) {
        int status = 0;
        pid_t got = 0;
        while ((got = ::waitpid(started.group, &status, WNOHANG)) < 0 && errno == EINTR) {}
        if (got == started.group || (got < 0 && errno == ECHILD)) {
            started.reaped = true;
            started.status = got == started.group ? status : 0;
        }
    }
    return ::kill(-started.group, 0) == 0 || errno == EPERM;
}

void HelpEditor::Watch() {
    bool failed = false;
    for (Started& s : started_) {
        if (!s.watched) continue;
        Runs(s);
        if (s.reaped) {
            s.watched = false;
            failed = failed || (WIFEXITED(s.status) && WEXITSTATUS(s.status) != 0);
        } else if (s.since.elapsed() > kFailureWindowMs) {
            s.watched = false;  // it runs: the editor is up
        }
    }
    if (std::none_of(started_.begin(), started_.end(), [](const Started& s) { return s.watched; })) watch_.stop();
    if (failed && onFailed) onFailed();
}

Platform::EditorStart HelpEditor::Start(const QString& file) {
    // Editors that have ended are forgotten.
    std::erase_if(started_, [](Started& s) { return !s.watched && !Runs(s); });

    QStringList command = EditorCommand(qEnvironmentVariable(kEditorVariable), file);
    if (command.isEmpty()) return Platform::EditorStart::NotFound;
    const QString program = Executable(command.takeFirst());
    if (program.isEmpty()) return Platform::EditorStart::NotFound;

    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : std::as_const(command)) words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Nothing reads our standard input through it; its output goes where
    // ours goes.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A group of its own, so that closing reaches the editor an opener runs.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // Returns once the program runs, with the error of a fork or an exec
    // that failed.
    const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOMEM || error == EAGAIN) return Platform::EditorStart::NoMemory;
    if (error != 0) return Platform::EditorStart::NotFound;
    Started started{pid, {}};
    started.since.start();
    started_.push_back(started);
    watch_.start();
    return Platform::EditorStart::Started;
}

void HelpEditor::CloseAll() {
    watch_.stop();
    for (Started& s : started_) {
        if (Runs(s)) ::kill(-s.group, SIGTERM);
    }
    started_.clear();
}

int HelpEditor::Running() const {
    int n = 0;
    for (Started& s : started_) n += Runs(s);
    return n;
}

}  // namespace kalvenrum
