// Start-up, the close request and the exit sequence of the main window.
#include "window_model.h"

#include "persons/user_folders.h"

#include <QDir>
#include <QFileInfo>

namespace kalvenrum {

CompanionPaths CompanionPathsFor(const QString& programPath) {
    // Only the file name's extension is replaced: a dot in a folder name does
    // not count, and a name without one gets the extension appended.
    const qsizetype nameStart = programPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = programPath.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= nameStart ? programPath.left(dot + 1)
                                          : programPath + QLatin1Char('.');
    return {base + QStringLiteral("INI"), base + QStringLiteral("PRN"),
            base + QStringLiteral("TXT")};
}

CompanionPaths CompanionPathsFor(const QString& programPath, const QString& homeFolder,
                                 const QString& configFolder) {
    CompanionPaths paths = CompanionPathsFor(programPath);
    if (FolderWritable(QFileInfo(programPath).absolutePath())) return paths;
    // An installed copy: what the program writes goes to the user's folders.
    if (!configFolder.isEmpty()) {
        paths.profile = QDir(configFolder).filePath(QStringLiteral("kalvenrum/") +
                                                    QFileInfo(paths.profile).fileName());
        paths.profileInConfigFolder = true;
    }
    if (!homeFolder.isEmpty()) {
        paths.reportDefault = QDir(homeFolder).filePath(QFileInfo(paths.reportDefault).fileName());
    }
    return paths;
}

bool WindowModel::Load() {
    HelpMode = 0;
    ChartAllowed = 1;
    CharStandard = 2;
    form.Timer1.interval = kTimer1IntervalMs;

    if (!platform_.AcquireSingleInstance()) {
        platform_.MessageBox(QString::fromUtf8("Kalvenrum jest już uruchomiony !!!"),
                             QString::fromUtf8(kOkienkoCaption), BoxIcon::Stop);
        return false;
    }

    paths = CompanionPathsFor(platform_.ProgramPath(), platform_.HomeFolder(),
                              platform_.ConfigFolder());
    PlaceWindow();

    ClearReadout();
    return true;
}

void WindowModel::CloseRequest(bool fromUser) {
    // The window itself never closes: the request becomes the exit question.
    HideHelpIfShowing();
    HideMessage();
    if (fromUser && !form.PodsumujTytul.visible) {
        AskExit();
    } else {
        PressButton(form.OKBtnKom);  // back to the main screen first
        AskExit();
    }
}

void WindowModel::ExitSequence() {
    SaveWindowPosition();
    platform_.CloseEditor();  // the help file's editor, when it still runs
    platform_.Quit();
}

}  // namespace kalvenrum
