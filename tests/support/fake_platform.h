// A scriptable stand-in for the platform services: a settable today and
// program path, a deterministic text measure, and a record of every box,
// topmost change, move, repaint and quit.
#pragma once

#include "shell/platform.h"
#include "tests/support/empty_root.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace kalvenrum::testing {

class FakePlatform : public Platform {
public:
    struct Box {
        QString text, title;
        BoxIcon icon;
    };

    // Scripted answers.
    DayNumber today = 36526;  // 01-01-2000
    QString programPath = InEmptyRoot(QStringLiteral("opt/kalvenrum/kalvenrum"));
    bool singleInstance = true;
    bool safeLockPlace = true;  // false: no folder could hold the lock
    bool minimized = false;
    SizeTwips outerSize = kHeadlessWindowOuterSize;
    SizeTwips screenSize = kHeadlessScreenSize;
    // Every screen; empty: the one of screenSize.
    std::vector<RectTwips> screenAreas;
    bool canPlaceWindow = true;  // false: a desktop that places the windows
    // Text measure: charWidth twips per character of the longest line,
    // lineHeight twips per line.
    int charWidth = 6 * 15;
    int lineHeight = 195;
    // The user's folders; empty: unknown.
    QString homeFolder;
    QString configFolder;

    // Recorded calls.
    std::vector<Box> boxes;
    std::vector<bool> topmostCalls;
    std::vector<PointTwips> moves;
    PointTwips position{};
    int repaints = 0;
    int restores = 0;
    int singleInstanceCalls = 0;
    bool quit = false;
    int quitCalls = 0;

    DayNumber Today() const override { return today; }
    QString ProgramPath() const override { return programPath; }

    SizeTwips TextSize(const QString& text, const FontSpec&) const override {
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        qsizetype longest = 0;
        for (const QString& line : lines) longest = std::max(longest, line.size());
        return {static_cast<int>(longest) * charWidth, static_cast<int>(lines.size()) * lineHeight};
    }
    SizeTwips WindowOuterSize() const override { return outerSize; }
    SizeTwips ScreenSize() const override { return screenSize; }
    std::vector<RectTwips> ScreenAreas() const override {
        return screenAreas.empty() ? Platform::ScreenAreas() : screenAreas;
    }
    bool CanPlaceWindow() const override { return canPlaceWindow; }
    PointTwips WindowPosition() const override { return position; }
    void MoveWindow(PointTwips topLeft) override {
        moves.push_back(topLeft);
        position = topLeft;
    }
    // Called at every explicit repaint point, to look at the window then.
    std::function<void()> onRepaint;
    void Repaint() override {
        ++repaints;
        if (onRepaint) onRepaint();
    }
    void MessageBox(const QString& text, const QString& title, BoxIcon icon) override {
        boxes.push_back({text, title, icon});
    }
    SingleInstance AcquireSingleInstance() override {
        ++singleInstanceCalls;
        if (!safeLockPlace) return SingleInstance::NoSafePlace;
        return singleInstance ? SingleInstance::Only : SingleInstance::AlreadyRunning;
    }
    bool IsMinimized() const override { return minimized; }
    void RestoreWindow() override {
        ++restores;
        minimized = false;
    }
    void SetTopmost(bool topmost) override { topmostCalls.push_back(topmost); }
    void Quit() override {
        quit = true;
        ++quitCalls;
    }

    // ===== The help file's editor =====
    EditorStart editorAnswer = EditorStart::Started;
    std::vector<QString> editorStarts;  // the files, one per start
    int editorCloses = 0;
    // Whether the editor had been asked to close before Quit.
    bool editorClosedBeforeQuit = false;
    EditorStart StartEditor(const QString& filePath) override {
        editorStarts.push_back(filePath);
        return editorAnswer;
    }
    void CloseEditor() override {
        ++editorCloses;
        editorClosedBeforeQuit = !quit;
    }

    // ===== Conversion dialog ================================================
    // What the user does in the dialog; without a script the run records
    // itself and leaves the dialog open.
    std::function<void(StandardDialog&)> dialogScript;
    int dialogRuns = 0;
    // Answers to the yes/no boxes in order; Nie once they are used up.
    std::deque<bool> yesNoAnswers;
    struct YesNo {
        QString text, title;
    };
    std::vector<YesNo> yesNoQuestions;
    int beeps = 0;

    void RunStandardDialog(StandardDialog& dialog) override {
        ++dialogRuns;
        if (dialogScript) dialogScript(dialog);
    }
    bool AskYesNo(const QString& text, const QString& title) override {
        yesNoQuestions.push_back({text, title});
        if (yesNoAnswers.empty()) return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }

    // ===== List of persons ==================================================
    // What the user does in the dialog Użytkownicy; without a script the run
    // records itself and leaves the dialog open.
    std::function<void(PersonsDialog&)> personsScript;
    int personsRuns = 0;
    void RunPersonsDialog(PersonsDialog& dialog) override {
        ++personsRuns;
        if (personsScript) personsScript(dialog);
    }

    QString HomeFolder() const override { return homeFolder; }
    QString ConfigFolder() const override { return configFolder; }
};

}  // namespace kalvenrum::testing
