// The desktop's editor for plain text, which shows the help text file: the
// editor the user configured, else the desktop's opener. Started with an
// argument list (never through a shell) and not waited for.
#pragma once

#include "platform.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QProcess;

namespace kalvenrum {

// The environment variable that names the user's editor: a program (a name
// looked up in PATH, or a path) and optionally its first arguments, split
// at blanks as a command line is (quotes keep blanks), but never run
// through a shell. The file to open comes as the last argument.
inline constexpr char kEditorVariable[] = "KALVENRUM_EDITOR";
// Without it the desktop's opener shows the file in the application the
// desktop has for plain text.
inline constexpr char kDesktopOpener[] = "xdg-open";

// The program and arguments that open file: configured (the variable's
// value) split into words, or the desktop's opener when it is blank.
QStringList EditorCommand(const QString& configured, const QString& file);

class HelpEditor {
public:
    HelpEditor();
    ~HelpEditor();

    // Starts the editor with the file; waits only until it runs.
    Platform::EditorStart Start(const QString& file);
    // Closes every editor started here that still runs. An opener that has
    // handed the file on and ended leaves an editor that cannot be told
    // apart from the user's own: that one stays.
    void CloseAll();
    // Editors started here that still run.
    int Running() const;  // notices editors that have ended meanwhile

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace kalvenrum
