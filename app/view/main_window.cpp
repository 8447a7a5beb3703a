#include "app/view/main_window.h"

#include "shell/accessible_texts.h"
#include "shell/cycle_table.h"
#include "shell/keys.h"
#include "shell/okienko.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace kalvenrum {

std::vector<const Control*> ControlsOf(const Okienko& form) { return ControlsOfForm<Okienko>(form, OkienkoControls()); }

namespace {

// The readouts whose pop-up help Alt+H shows, one after another: the dates,
// the day of life, each cycle's name, rating, percentage and arrows, the
// notices.
constexpr std::array<CyclePart, 5> kCycleHelpParts{
    &CycleControls::label, &CycleControls::znak, &CycleControls::procent, &CycleControls::up, &CycleControls::down,
};
constexpr auto kHelpSteps = [] {
    std::array<OkienkoMember, 7 + kCycleCount * kCycleHelpParts.size()> steps{};
    std::size_t n = 0;
    for (OkienkoMember m : {&Okienko::D1, &Okienko::DT1, &Okienko::D2, &Okienko::DT2, &Okienko::Wynik}) steps[n++] = m;
    for (const CycleControls& c : kCycleControls) {
        for (CyclePart p : kCycleHelpParts) steps[n++] = c.*p;
    }
    steps[n++] = &Okienko::Freeware;
    steps[n++] = &Okienko::Tessware;
    return steps;
}();

bool IsModifierKey(int key) {
    return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta;
}

// The keys the exit question takes: Enter and Escape, and Alt+R, which says
// the last announcement again.
bool ExitQuestionKey(int key, Qt::KeyboardModifiers m) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
           (key == Qt::Key_R && m == Qt::AltModifier);
}

}  // namespace

MainWindow::MainWindow(QtPlatform::Options options)
    : platform_(std::make_unique<QtPlatform>(std::move(options))),
      model_(std::make_unique<WindowModel>(*platform_)),
      events_(std::make_unique<ModelEvents>(*model_)),
      view_(std::make_unique<FormView>(ControlsOf(model_->form()), *events_,
                                       QSize(TwipsToPixels(kOkienkoClientWidth), TwipsToPixels(kOkienkoClientHeight)),
                                       QString::fromUtf8(kOkienkoCaption))) {
    const Okienko& form = model_->form();
    view_->accessibleText = [&form](const Control& c) { return AccessibleTextOf(form, c); };
    view_->announcements = [this] { return AnnouncementsOf(*model_); };
    platform_->SetWindow(view_.get());
    platform_->onRepaint = [this] { view_->SyncAndPaint(); };
    platform_->onProgress = [this] { view_->SyncProgress(); };
    // Once the model has decided to end the program, the window may close.
    platform_->onQuit = [this] { view_->AllowClose(); };
    view_->onMoved = [this] { platform_->WindowMoved(); };
    platform_->onEditorFailed = [this] {
        model_->EditorFailed();
        view_->Sync();
    };
    view_->keyHook = [this](QKeyEvent* e) { return KeyCommand(e); };
}

// The pop-up help of the next readout shown, after the last one Alt+H held.
void MainWindow::HoldNextHelpStep() {
    const Okienko& form = model_->form();
    const int n = int(kHelpSteps.size());
    for (int i = 1; i <= n; ++i) {
        const Control& c = form.*kHelpSteps[std::size_t((step_ + i) % n)];
        if (c.visible && c.enabled) {
            step_ = (step_ + i) % n;
            Hold(c, keys::kLeftButton, 0);
            return;
        }
    }
}

// The help file opens from the instructions, as their right click.
void MainWindow::OpenHelpFile() {
    const Okienko& form = model_->form();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!form.InneLabel.visible) events_->SetButtonValue(form.PomocBtn, true);
        events_->MouseDown(form.InneLabel, keys::kRightButton, 0, 0, 0);
        if (form.InneLabel.visible) break;
    }
}

void MainWindow::Hold(const Control& c, int button, int shift) {
    events_->MouseDown(c, button, shift, 0, 0);
    held_ = &c;
}

bool MainWindow::KeyCommand(QKeyEvent* e) {
    if (e->isAutoRepeat() && held_) return true;
    // The pop-up of the last key goes as a release of the mouse would take it.
    if (held_) {
        const Control* held = std::exchange(held_, nullptr);
        events_->MouseUp(*held, keys::kLeftButton, 0, 0, 0);
    }
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    const Okienko& form = model_->form();
    // The exit question takes its keys alone: any other key that is not a
    // modifier says again what is asked.
    if (form.TakBtn.visible && !IsModifierKey(e->key()) && !ExitQuestionKey(e->key(), m)) {
        view_->Announce(form.KomunikatLabel.caption.simplified());
        return false;
    }
    if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier)) {
        step_ = e->key() == Qt::Key_Alt || e->key() == Qt::Key_Shift ? step_ : -1;
        return false;
    }
    const int shift = (m & Qt::ShiftModifier) ? keys::kShift : 0;
    switch (e->key()) {
    case Qt::Key_H: HoldNextHelpStep(); return true;
    case Qt::Key_J: Hold(form.Wynik, keys::kLeftButton, shift); return true;
    case Qt::Key_F: Hold(form.Freeware, keys::kLeftButton, 0); return true;
    case Qt::Key_V: Hold(form.WersjaLabel, keys::kLeftButton, 0); return true;
    case Qt::Key_G: Hold(form.Logo, keys::kLeftButton, shift); return true;
    case Qt::Key_T: OpenHelpFile(); return true;
    case Qt::Key_R: view_->Announce(view_->LastAnnouncement()); return true;
    default: return false;
    }
}

MainWindow::~MainWindow() {
    view_->keyHook = nullptr;
    platform_->onRepaint = nullptr;
    platform_->onProgress = nullptr;
    platform_->onQuit = nullptr;
    platform_->onEditorFailed = nullptr;
    view_->onMoved = nullptr;
    platform_->SetWindow(nullptr);
    // The widgets hold the model's controls, the model the platform.
    view_.reset();
    events_.reset();
    model_.reset();
}

bool MainWindow::Load() {
    const bool ok = model_->Load();
    // The widgets take over the model's state even when loading returns false.
    view_->Sync();
    return ok;
}

}  // namespace kalvenrum
