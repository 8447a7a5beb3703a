// The desktop's editor for plain text, which shows the help text file: the
// editor the user configured, else the desktop's opener. Started with an
// argument list (never through a shell) in a process group of its own, and
// not waited for.
#pragma once

#include "shell/platform.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

#include <functional>
#include <optional>
#include <vector>

namespace kalvenrum {

// The environment variable that names the user's editor: a program (a name
// looked up in PATH, or a path) and optionally its first arguments, split
// into words as a shell splits them (single and double quotes, backslashes),
// but never run through a shell: nothing is expanded. The file to open comes
// as the last argument.
inline constexpr char kEditorVariable[] = "KALVENRUM_EDITOR";
// Without it the desktop's opener shows the file in the application the
// desktop has for plain text.
inline constexpr char kDesktopOpener[] = "xdg-open";

// The words of text as a POSIX shell splits them, without any expansion:
// blanks separate words; a backslash keeps the next character; single quotes
// keep everything up to the next one; double quotes keep everything up to
// the next one but a backslash before $, `, ", \ or a line end. nullopt
// when a quote is left open or a backslash ends the text.
std::optional<QStringList> SplitLikeShell(QStringView text);

// The program and arguments that open file: configured (the variable's
// value) split into words, or the desktop's opener when it is blank; empty
// when the value cannot be split.
QStringList EditorCommand(const QString& configured, const QString& file);

class HelpEditor {
public:
    HelpEditor();
    ~HelpEditor();

    HelpEditor(const HelpEditor&) = delete;
    HelpEditor& operator=(const HelpEditor&) = delete;

    // Starts the editor with the file; returns once it runs (or could not
    // be run).
    Platform::EditorStart Start(const QString& file);
    // Called in the event loop when a program started here ends with a
    // failure status soon after its start (kFailureWindowMs): the
    // desktop's opener found no program for the file ("xdg-open: no method
    // available"), or the editor could not open it.
    std::function<void()> onFailed;
    static constexpr int kFailureWindowMs = 10000;
    // Asks every editor started here that still runs to end (SIGTERM to its
    // process group: the opener and the editor it runs, which a desktop
    // without an opener of its own keeps waiting for). Waits for none of
    // them: the program ends at once, and an editor that takes its time or
    // stays is left to the user, never killed.
    void CloseAll();
    // Editors started here of which some process still runs.
    int Running() const;
    // Whether a program started here is still watched for a failure.
    bool Watching() const { return watch_.isActive(); }

private:
    struct Started {
        pid_t group;  // the process started, which leads its group
        QElapsedTimer since;
        bool reaped = false;
        int status = 0;  // waitpid's, once reaped
        bool watched = true;
    };
    // Whether any process of the editor's group still runs; the process
    // started is reaped (its status kept) once it has ended.
    static bool Runs(Started& started);
    void Watch();

    mutable std::vector<Started> started_;
    QTimer watch_;
};

}  // namespace kalvenrum
