// Start-up, the close request and the exit sequence of the main window.
#include "shell/window_model.h"

#include "core/io/posix_file.h"
#include "core/persons/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>

namespace kalvenrum {

CompanionPaths CompanionPathsFor(const QString& programPath) {
    // Only the file name's extension is replaced: a dot in a folder name does
    // not count, and a name without one gets the extension appended.
    const qsizetype nameStart = programPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = programPath.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= nameStart ? programPath.left(dot + 1) : programPath + QLatin1Char('.');
    return {base + QStringLiteral("INI"), base + QStringLiteral("PRN"), base + QStringLiteral("TXT")};
}

namespace {

// A file of the path's name in other case in the same folder (a profile
// copied from Windows, kalvenrum.ini), when there is none of the exact name.
QString InAnyCase(const QString& path) {
    const QFileInfo exact(path);
    if (path.isEmpty() || exact.exists()) return path;
    const QDir folder = exact.absoluteDir();
    QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(exact.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    }
    return path;
}

}  // namespace

QString InstalledPrefixOf(const QString& programPath) {
    // The install step leaves the marker in the prefix beside bin/.
    const QString prefix = QDir::cleanPath(QFileInfo(programPath).absolutePath() + QStringLiteral("/.."));
    return QFileInfo(QDir(prefix).filePath(QString::fromLatin1(kInstalledMarker))).isFile() ? prefix : QString();
}

CompanionPaths CompanionPathsFor(const QString& programPath, const QString& homeFolder, const QString& configFolder) {
    CompanionPaths paths_ = CompanionPathsFor(programPath);
    if (const QString prefix = InstalledPrefixOf(programPath); !prefix.isEmpty()) {
        // An installed copy writes nothing under its prefix: the profile goes
        // to the user's configuration folder (none when it is unknown), the
        // report proposal to the home folder; the help file is among the
        // prefix's data.
        const QString data = QDir(prefix).filePath(QStringLiteral("share/kalvenrum/"));
        paths_.helpFile = data + QFileInfo(paths_.helpFile).fileName();
        paths_.profile =
            configFolder.isEmpty()
                ? QString()
                : QDir(configFolder).filePath(QStringLiteral("kalvenrum/") + QFileInfo(paths_.profile).fileName());
        paths_.profileInConfigFolder = !paths_.profile.isEmpty();
        const QString report = QFileInfo(paths_.reportDefault).fileName();
        paths_.reportDefault = homeFolder.isEmpty() ? report : QDir(homeFolder).filePath(report);
    }
    paths_.profile = InAnyCase(paths_.profile);
    return paths_;
}

bool WindowModel::Load() {
    screen_.helpMode = false;
    readout_.chartAllowed = true;
    report_.charStandard = 2;
    form_.Timer1.interval = kTimer1IntervalMs;

    switch (platform_.AcquireSingleInstance()) {
    case SingleInstance::Only: break;
    case SingleInstance::AlreadyRunning:
        platform_.MessageBox(QString::fromUtf8("Kalvenrum jest już uruchomiony !!!"),
                             QString::fromUtf8(kOkienkoCaption), BoxIcon::Stop);
        return false;
    case SingleInstance::NoSafePlace:
        // Without the lock a second window could work on the same profile.
        platform_.MessageBox(QString::fromUtf8(kNoSafeLockPlaceText), QString::fromUtf8(kOkienkoCaption),
                             BoxIcon::Stop);
        return false;
    }

    paths_ = CompanionPathsFor(platform_.ProgramPath(), platform_.HomeFolder(), platform_.ConfigFolder());
    // What writes killed midway left where the program writes by default:
    // beside the profile and the report (and its converted copy).
    const std::int64_t now = std::time(nullptr);
    posix::RemoveLeftoversBeside(paths_.profile, now);
    if (posix::FolderOf(QFile::encodeName(paths_.profile)) !=
        posix::FolderOf(QFile::encodeName(paths_.reportDefault))) {
        posix::RemoveLeftoversBeside(paths_.reportDefault, now);
    }
    PlaceWindow();

    ClearReadout();
    return true;
}

void WindowModel::CloseRequest(bool fromUser) {
    // The window itself never closes: the request becomes the exit question.
    HideHelpIfShowing();
    HideMessage();
    if (fromUser && !form_.PodsumujTytul.visible) {
        AskExit();
    } else {
        PressButton(form_.OKBtnKom);  // back to the main screen first
        AskExit();
    }
}

void WindowModel::ExitSequence() {
    ended_ = true;
    SaveWindowPosition();
    platform_.CloseEditor();  // the help file's editor, when it still runs
    platform_.Quit();
}

void WindowModel::EndWithoutQuestion() {
    if (!ended_) ExitSequence();
}

}  // namespace kalvenrum
