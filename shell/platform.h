// Everything the window model needs from the world outside it. The view
// implements it with Qt; tests script a fake.
#pragma once

#include "core/calendar/calendar.h"
#include "core/export/printer.h"
#include "shell/control.h"

#include <QString>

#include <vector>

namespace kalvenrum {

struct SizeTwips {
    int width = 0, height = 0;
};
struct PointTwips {
    int x = 0, y = 0;
};
struct RectTwips {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a platform without a display reports (the headless one, and the
// stand-ins of the tests and benchmarks): a screen of 1280 x 720 pixels and
// the window at its layout size in its frame and title bar.
inline constexpr SizeTwips kHeadlessScreenSize{19200, 10800};
inline constexpr SizeTwips kHeadlessWindowOuterSize{8295, 4755};

enum class BoxIcon { Stop, Question, Exclamation };

class StandardDialog;
class PersonsDialog;

enum class SingleInstance {
    Only,            // no other instance runs; the lock is ours
    AlreadyRunning,  // another instance holds the lock
    NoSafePlace,     // no folder of the user's own could hold the lock
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual DayNumber Today() const = 0;
    // Full path of the running program file.
    virtual QString ProgramPath() const = 0;

    // The text's size in the font, lines broken only at line breaks.
    virtual SizeTwips TextSize(const QString& text, const FontSpec& font) const = 0;
    // Outer size of the main window, frame and title bar included.
    virtual SizeTwips WindowOuterSize() const = 0;
    virtual SizeTwips ScreenSize() const = 0;
    virtual PointTwips WindowPosition() const = 0;
    virtual void MoveWindow(PointTwips topLeft) = 0;
    // Every screen's area in the desktop's coordinates (a second monitor
    // beside the first); by default the one screen of ScreenSize.
    virtual std::vector<RectTwips> ScreenAreas() const {
        const SizeTwips screen = ScreenSize();
        return {{0, 0, screen.width, screen.height}};
    }
    // False where the desktop places every window itself (Wayland): the
    // window's position is then neither set nor stored.
    virtual bool CanPlaceWindow() const { return true; }

    // An explicit repaint point: the window shows the model's state now.
    virtual void Repaint() = 0;
    // A repaint point of a long loop that moves only its progress display:
    // a window may show it no more often than its screen refreshes.
    virtual void RepaintProgress() { Repaint(); }

    // A modal box with an OK button.
    virtual void MessageBox(const QString& text, const QString& title, BoxIcon icon) = 0;

    // Whether this is the only running instance (the lock is then held until
    // exit), another runs, or no safe place could hold the lock.
    virtual SingleInstance AcquireSingleInstance() = 0;

    virtual bool IsMinimized() const = 0;
    virtual void RestoreWindow() = 0;
    virtual void SetTopmost(bool topmost) = 0;

    // Ends the program (after the exit sequence).
    virtual void Quit() = 0;

    // ===== The help file's editor ===========================================
    // How starting the editor went.
    enum class EditorStart { Started, NotFound, NoMemory, Failed };
    // Opens the file in the desktop's editor for plain text without waiting
    // for it.
    virtual EditorStart StartEditor(const QString& filePath) {
        (void)filePath;
        return EditorStart::NotFound;
    }
    // At exit: closes an editor started by StartEditor that still runs.
    virtual void CloseEditor() {}

    // ===== Conversion dialog (shell/export/) ================================
    // Runs the dialog modally: returns once it has closed (a scripted run:
    // once its script is done).
    virtual void RunStandardDialog(StandardDialog& dialog) = 0;
    // A modal box with a question icon and the buttons Tak and Nie; true for Tak.
    virtual bool AskYesNo(const QString& text, const QString& title) = 0;
    virtual void Beep() = 0;
    // How a printer port prints: PRN's queue, the typesetting of its
    // document, the wait for the spooler. By default the default queue and
    // no document (PRN then prints only on a raw queue).
    virtual PrintSetup Printing() { return {}; }

    // ===== List of persons, the dialog Użytkownicy (shell/persons/) ========
    // Runs the dialog modally: returns once it has closed (a scripted run:
    // once its script is done). A platform without it leaves the dialog
    // open, which the window takes as Anuluj.
    virtual void RunPersonsDialog(PersonsDialog& dialog) { (void)dialog; }

    // ===== The user's folders (where an installed copy keeps its files) =====
    // The home folder; empty when unknown.
    virtual QString HomeFolder() const = 0;
    // The configuration folder ($XDG_CONFIG_HOME, else ~/.config); empty when
    // unknown.
    virtual QString ConfigFolder() const = 0;
};

}  // namespace kalvenrum
