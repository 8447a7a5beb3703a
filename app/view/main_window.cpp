#include "app/view/main_window.h"

#include "shell/accessible_texts.h"
#include "shell/okienko.h"

namespace kalvenrum {

std::vector<Control*> ControlsOf(Okienko& form) { return ControlsOfForm<Okienko>(form, OkienkoControls()); }

MainWindow::MainWindow(QtPlatform::Options options)
    : platform_(std::make_unique<QtPlatform>(std::move(options))),
      model_(std::make_unique<WindowModel>(*platform_)),
      events_(std::make_unique<ModelEvents>(*model_)),
      view_(std::make_unique<FormView>(ControlsOf(model_->form), *events_,
                                       QSize(TwipsToPixels(kOkienkoClientWidth), TwipsToPixels(kOkienkoClientHeight)),
                                       QString::fromUtf8(kOkienkoCaption))) {
    Okienko& form = model_->form;
    view_->accessibleText = [&form](const Control& c) { return AccessibleTextOf(form, c); };
    platform_->SetWindow(view_.get());
    platform_->onRepaint = [this] { view_->SyncAndPaint(); };
    platform_->onProgress = [this] { view_->SyncProgress(); };
    // Once the model has decided to end the program, the window may close.
    platform_->onQuit = [this] { view_->AllowClose(); };
    view_->onMoved = [this] { platform_->WindowMoved(); };
}

MainWindow::~MainWindow() {
    platform_->onRepaint = nullptr;
    platform_->onProgress = nullptr;
    platform_->onQuit = nullptr;
    view_->onMoved = nullptr;
    platform_->SetWindow(nullptr);
    // The widgets hold the model's controls, the model the platform.
    view_.reset();
    events_.reset();
    model_.reset();
}

bool MainWindow::Load() {
    const bool ok = model_->Load();
    view_->Sync();
    return ok;
}

}  // namespace kalvenrum
