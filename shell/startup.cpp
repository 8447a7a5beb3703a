// Start-up, the close request and the exit sequence of the main window.
#include "window_model.h"

#include <QtMath>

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

    paths = CompanionPathsFor(platform_.ProgramPath());

    // Centred on the screen until the profile keeps a position of its own.
    const SizeTwips screen = platform_.ScreenSize();
    const SizeTwips outer = platform_.WindowOuterSize();
    platform_.MoveWindow({qRound((screen.width - outer.width) / 2.0),
                          qRound((screen.height - outer.height) / 2.0)});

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
    platform_.CloseEditor();  // the help file's editor, when it still runs
    platform_.Quit();
}

}  // namespace kalvenrum
