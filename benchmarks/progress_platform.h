// The window's services for the report benchmarks: a repaint that reads the
// progress display, as the window does, and a conversion dialog that is left
// as it opens (Escape) or converts to Latin 2.
#pragma once

#include "core/calendar/calendar.h"
#include "shell/export/standard_dialog.h"
#include "shell/okienko.h"
#include "shell/platform.h"
#include "shell/window_model.h"

#include <QString>
#include <QTemporaryDir>

namespace kalvenrum {

class ProgressPlatform final : public Platform {
public:
    explicit ProgressPlatform(QString programPath, bool convert = false)
        : programPath_(std::move(programPath)), convert_(convert) {}
    const Okienko* form = nullptr;
    long repaints = 0;
    long long painted = 0;

    DayNumber Today() const override { return DayNumberOf(2026, 12, 22); }
    QString ProgramPath() const override { return programPath_; }
    SizeTwips TextSize(const QString& text, const FontSpec&) const override {
        return {static_cast<int>(text.size()) * 90, 195};
    }
    SizeTwips WindowOuterSize() const override { return kHeadlessWindowOuterSize; }
    SizeTwips ScreenSize() const override { return kHeadlessScreenSize; }
    PointTwips WindowPosition() const override { return {}; }
    void MoveWindow(PointTwips) override {}
    void Repaint() override {
        ++repaints;
        if (form == nullptr) return;
        painted += form->Procenty.caption.size() + form->BelkaUp.width + form->NagrywamLabel.caption.size();
    }
    void MessageBox(const QString&, const QString&, BoxIcon) override {}
    SingleInstance AcquireSingleInstance() override { return SingleInstance::Only; }
    bool IsMinimized() const override { return false; }
    void RestoreWindow() override {}
    void SetTopmost(bool) override {}
    void Quit() override {}
    void RunStandardDialog(StandardDialog& d) override {
        if (!convert_) return;  // left as it opens: Escape
        d.Click(d.form().Option3D5);
        d.Click(d.form().Command3D1);
    }
    bool AskYesNo(const QString&, const QString&) override { return false; }
    void Beep() override {}
    QString HomeFolder() const override { return {}; }
    QString ConfigFolder() const override { return {}; }

private:
    QString programPath_;
    bool convert_;
};

// A window model on that platform, in a folder of its own, answering its
// questions as the user does: the text typed, then OK.
struct ProgressWindow {
    explicit ProgressWindow(bool convert = false)
        : platform(dir.filePath(QStringLiteral("kalvenrum")), convert), model(platform) {
        model.Load();
        platform.form = &model.form();
    }
    void Answer(const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    ProgressPlatform platform;
    WindowModel model;
};

}  // namespace kalvenrum
