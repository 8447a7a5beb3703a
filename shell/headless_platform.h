// A platform without a window, for the command-line readout and the
// benchmarks: no lock, no boxes on screen, a fixed window geometry.
#pragma once

#include "shell/platform.h"

#include <QString>

#include <functional>

namespace kalvenrum {

class HeadlessPlatform final : public Platform {
public:
    // boxSink receives the text and the title of every message box.
    using BoxSink = std::function<void(const QString& text, const QString& title)>;
    HeadlessPlatform(const Clock& clock, QString programPath, BoxSink boxSink = {});

    DayNumber Today() const override { return clock_.Today(); }
    QString ProgramPath() const override { return programPath_; }
    // About one average character of the window's 8-point font per character.
    SizeTwips TextSize(const QString& text, const FontSpec& font) const override;
    SizeTwips WindowOuterSize() const override { return kHeadlessWindowOuterSize; }
    SizeTwips ScreenSize() const override { return kHeadlessScreenSize; }
    PointTwips WindowPosition() const override { return position_; }
    void MoveWindow(PointTwips topLeft) override { position_ = topLeft; }
    void Repaint() override {}
    void MessageBox(const QString& text, const QString& title, BoxIcon icon) override;
    SingleInstance AcquireSingleInstance() override { return SingleInstance::Only; }
    bool IsMinimized() const override { return false; }
    void RestoreWindow() override {}
    void SetTopmost(bool) override {}
    void Quit() override {}
    // The user's folders: none unless set (the companion files then stay
    // beside the program, and "~/" in a report name is not expanded). The
    // command line sets the real ones, so it finds the profile the window keeps.
    void SetUserFolders(QString home, QString config) {
        homeFolder_ = std::move(home);
        configFolder_ = std::move(config);
    }
    QString HomeFolder() const override { return homeFolder_; }
    QString ConfigFolder() const override { return configFolder_; }

    // ===== Conversion dialog ================================================
    // What the user does in the dialog; without a script, Escape.
    std::function<void(StandardDialog&)> dialogScript;
    // The answer to a yes/no box; without one, Nie.
    std::function<bool(const QString& text, const QString& title)> yesNoAnswer;
    void RunStandardDialog(StandardDialog& dialog) override;
    bool AskYesNo(const QString& text, const QString& title) override;
    void Beep() override {}
    // How a printer port prints (the command line sets the typesetting, the
    // queue of --printer and its wait).
    PrintSetup printing;
    PrintSetup Printing() override { return printing; }

    // ===== List of persons ==================================================
    // What the user does in the dialog Użytkownicy; without a script, Anuluj.
    std::function<void(PersonsDialog&)> personsScript;
    void RunPersonsDialog(PersonsDialog& dialog) override;

private:
    const Clock& clock_;
    QString programPath_;
    BoxSink boxSink_;
    PointTwips position_;
    QString homeFolder_, configFolder_;
};

}  // namespace kalvenrum
