// The real platform services of the window model: the system clock, text
// measurement with the window's fonts, the window's frame, message boxes and
// the single-instance lock.
#pragma once

#include "app/platform/help_editor.h"
#include "app/platform/instance_lock.h"
#include "shell/platform.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kalvenrum {

// Where a window of outer size goes, asked for at: there, unless it does
// not fit the screen's available area; then so that its title bar and the
// close button at its right end lie in the area (its right edge at the
// area's right edge, its top at the area's top), the rest cut off.
QPoint ReachablePosition(QPoint at, QSize outer, const QRect& available);

class QtPlatform : public Platform {
public:
    struct Options {
        QString programPath;    // empty: the running program's file
        QString lockDirectory;  // empty: the user's runtime folder (or one of its own in temp)
        // When set, message boxes are handed to it instead of being shown
        // (tests fail on a box they did not expect).
        std::function<void(const QString& text, const QString& title, BoxIcon icon)> messageBox;
        // When set, the conversion dialog and the yes/no boxes are handed to
        // these instead of being shown.
        std::function<void(StandardDialog&)> standardDialog;
        std::function<bool(const QString& text, const QString& title)> yesNo;
        // When set, the dialog Użytkownicy is handed to it instead of being
        // shown.
        std::function<void(PersonsDialog&)> personsDialog;
        // When set, called with the wait box for the spooler once it is
        // shown (tests press its keys).
        std::function<void(QWidget* waitBox)> printWaitShown;

        // ----- Reference images -----
        // When set, the date the window takes for today instead of the clock's.
        std::optional<DayNumber> today;
    };
    QtPlatform();
    explicit QtPlatform(Options options);
    ~QtPlatform() override;

    // The main window whose frame the window services report and move.
    void SetWindow(QWidget* window) { window_ = window; }
    // Called by Repaint: brings the widgets up to the model and paints them.
    std::function<void()> onRepaint;
    // Called by RepaintProgress (Repaint when not set).
    std::function<void()> onProgress;
    // Called by Quit before the event loop is asked to end.
    std::function<void()> onQuit;
    bool quitRequested() const { return quitRequested_; }
    // Called in the event loop when the help file's editor, once started,
    // failed at once (HelpEditor::onFailed).
    std::function<void()> onEditorFailed;
    // The window has moved. Once the desktop has put its frame around it, a
    // window that was centred while it had none is centred with its frame.
    void WindowMoved();

    DayNumber Today() const override;
    QString ProgramPath() const override;
    SizeTwips TextSize(const QString& text, const FontSpec& font) const override;
    SizeTwips WindowOuterSize() const override;
    SizeTwips ScreenSize() const override;
    PointTwips WindowPosition() const override;
    void MoveWindow(PointTwips topLeft) override;
    std::vector<RectTwips> ScreenAreas() const override;
    // Not on Wayland, where the compositor places every window.
    bool CanPlaceWindow() const override;
    void Repaint() override;
    void RepaintProgress() override;
    void MessageBox(const QString& text, const QString& title, BoxIcon icon) override;
    SingleInstance AcquireSingleInstance() override;
    bool IsMinimized() const override;
    void RestoreWindow() override;
    void SetTopmost(bool topmost) override;
    void Quit() override;
    // $HOME (else the user's home folder of the password database), and
    // $XDG_CONFIG_HOME or ~/.config.
    QString HomeFolder() const override;
    QString ConfigFolder() const override;

    // ===== Conversion dialog (app/view/standard_view.cpp) ========================
    void RunStandardDialog(StandardDialog& dialog) override;
    bool AskYesNo(const QString& text, const QString& title) override;
    void Beep() override;
    // PRN's document typeset by the window module's PDF writer; a wait for
    // the spooler of more than a moment shows a box that Escape (or its
    // button) and the program's end stop.
    PrintSetup Printing() override;

    // ===== List of persons (app/view/persons_view.cpp) ==============================
    void RunPersonsDialog(PersonsDialog& dialog) override;

    // The lock file's path (per user).

    // The help file's editor (help_editor.h).
    EditorStart StartEditor(const QString& filePath) override;
    void CloseEditor() override;
    const HelpEditor& helpEditor() const { return helpEditor_; }

private:
    Options options_;
    QPointer<QWidget> window_;
    InstanceLock lock_;
    bool quitRequested_ = false;
    // Where the window was centred before it had a frame, until it has one.
    std::optional<QPoint> centredUnframed_;
    // The window has been framed once: a frame that makes it too large for
    // the screen has been taken into account.
    bool framed_ = false;
    HelpEditor helpEditor_;
};

}  // namespace kalvenrum
