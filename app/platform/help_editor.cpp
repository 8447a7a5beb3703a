#include "help_editor.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace kalvenrum {

QStringList EditorCommand(const QString& configured, const QString& file)
{
    QStringList command = QProcess::splitCommand(configured);
    if (command.isEmpty())
        command << QString::fromLatin1(kDesktopOpener);
    command << file;
    return command;
}

HelpEditor::HelpEditor() = default;

HelpEditor::~HelpEditor() = default;

namespace {

// The program file the name stands for, empty when there is none to start.
QString Executable(const QString& name)
{
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

// Whether the process has ended, noticed even without the event loop.
bool Ended(QProcess& p)
{
    return p.state() == QProcess::NotRunning || p.waitForFinished(0);
}

}  // namespace

Platform::EditorStart HelpEditor::Start(const QString& file)
{
    // Editors that have ended are forgotten.
    std::erase_if(processes_, [](const std::unique_ptr<QProcess>& p) { return Ended(*p); });

    QStringList command = EditorCommand(qEnvironmentVariable(kEditorVariable), file);
    const QString program = Executable(command.takeFirst());
    if (program.isEmpty())
        return Platform::EditorStart::NotFound;

    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(command);
    process->setStandardInputFile(QProcess::nullDevice());
    // Its output goes where ours goes; nothing fills a pipe nobody reads.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    errno = 0;
    process->start();
    // A fork that fails fails at once, with errno telling why.
    if (process->state() == QProcess::NotRunning) {
        const int error = errno;
        return error == ENOMEM || error == EAGAIN ? Platform::EditorStart::NoMemory
                                                  : Platform::EditorStart::NotFound;
    }
    // Waits until the program runs (or could not be run), not for its end.
    if (!process->waitForStarted(5000) && process->error() == QProcess::FailedToStart)
        return Platform::EditorStart::NotFound;
    processes_.push_back(std::move(process));
    return Platform::EditorStart::Started;
}

void HelpEditor::CloseAll()
{
    for (const std::unique_ptr<QProcess>& p : processes_) {
        if (Ended(*p))
            continue;
        p->terminate();
        if (!p->waitForFinished(2000)) {
            p->kill();
            p->waitForFinished(1000);
        }
    }
    processes_.clear();
}

int HelpEditor::Running() const
{
    int n = 0;
    for (const std::unique_ptr<QProcess>& p : processes_)
        n += !Ended(*p);
    return n;
}

}  // namespace kalvenrum
