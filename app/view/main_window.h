// The main window Okienko on the screen: the window model over the real
// platform, rendered by the form view.
#pragma once

#include "app/platform/qt_platform.h"
#include "app/view/form_view.h"
#include "shell/window_model.h"

#include <memory>

namespace kalvenrum {

// The model's event API as the form view calls it.
class ModelEvents : public FormEvents {
public:
    explicit ModelEvents(WindowModel& model) : model_(model) {}

    void MouseDown(const Control& c, int button, int shift, int x, int y) override {
        model_.MouseDown(c, button, shift, x, y);
    }
    void MouseUp(const Control& c, int button, int shift, int x, int y) override { model_.MouseUp(c, button, shift, x, y); }
    void MouseMove(const Control& c, int button, int shift, int x, int y) override {
        model_.MouseMove(c, button, shift, x, y);
    }
    void DoubleClick(const Control& c) override { model_.DoubleClick(c); }
    void Click(const Control& c) override { model_.Click(c); }
    void SetButtonValue(const Control& button, bool pressed) override { model_.SetButtonValue(button, pressed); }
    void TextChanged(const Control& box, const QString& text) override { model_.TextChanged(box, text); }
    void KeyDown(const Control* target, int key, int shift) override { model_.KeyDown(target, key, shift); }
    void KeyPress(const Control* target, int& ch) override { model_.KeyPress(target, ch); }
    void KeyUp(const Control* target, int key, int shift) override { model_.KeyUp(target, key, shift); }
    void CloseRequest(bool fromUser) override { model_.CloseRequest(fromUser); }
    void Timer(const Control&) override { model_.Timer(); }
    FocusState Focus() const override {
        return {model_.focus(), model_.answerSelection().start, model_.answerSelection().length, model_.focusRequest()};
    }
    const chart::StrokeList* Drawing(const Control& surface) const override {
        return &surface == &model_.form().Wykres ? &model_.wykresDrawing() : nullptr;
    }
    int DrawingRevision(const Control&) const override { return model_.wykresDrawingRevision(); }

private:
    WindowModel& model_;
};

class MainWindow {
public:
    explicit MainWindow(QtPlatform::Options options = {});
    ~MainWindow();

    // Start-up: false when the program must end at once (another instance).
    bool Load();

    WindowModel& model() { return *model_; }
    FormView& view() { return *view_; }
    QtPlatform& platform() { return *platform_; }

    // The widget of a control of the window.
    QWidget* WidgetOf(const Control& c) const { return view_->WidgetOf(c); }

private:
    // The keys for what only the mouse reached: the pop-up help of each
    // readout in turn, the days until the cycles meet again, the help file,
    // the notices, and the last announcement once more. A pop-up put up by
    // a key goes at the next key.
    bool KeyCommand(QKeyEvent* e);
    void HoldNextHelpStep();
    void OpenHelpFile();
    void Hold(const Control& c, int button, int shift);
    const Control* held_ = nullptr;
    int step_ = -1;

    // Each part refers to the ones before it: the model to the platform, the
    // events to the model, the view's widgets to the model's controls and to
    // the events. So they are built in this order and the destructor ends
    // them in the reverse one, the view first.
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<WindowModel> model_;
    std::unique_ptr<ModelEvents> events_;
    std::unique_ptr<FormView> view_;
};

// Every control of the window in the layout's order.
std::vector<const Control*> ControlsOf(const Okienko& form);

}  // namespace kalvenrum
