// The window model's event API: the dispatch of keys, mouse events and
// picture-button clicks to the handlers, the timer and the text box.
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"
#include "shell/cycle_table.h"
#include "shell/help_texts.h"
#include "shell/keys.h"
#include "shell/persons/person_store.h"

namespace kalvenrum {

WindowModel::WindowModel(Platform& platform)
    : form_(MakeOkienko()), platform_(platform), topZ_(static_cast<int>(OkienkoControls().size())) {}

void WindowModel::BringToFront(Control& c) { c.z = ++topZ_; }

Control* WindowModel::Own(const Control& c) {
    for (const ControlEntry& e : OkienkoControls()) {
        if (&(form_.*e.member) == &c) return &(form_.*e.member);
    }
    return nullptr;
}

// ===== Keyboard =============================================================

void WindowModel::KeyDown(const Control* focusTarget, int key, int shift) {
    if (focusTarget == nullptr) {
        WindowKeyDown(key, shift);
    } else if (focusTarget == &form_.Wykres) {
        ChartKeyDown(key, shift);
    }
    // The answer box handles its own keys.
}

void WindowModel::KeyPress(const Control* focusTarget, int& ch) {
    if (focusTarget == &form_.PytajText) {
        if (ch == keys::kEscape) {
            ch = 0;
            // The answer box keeps the focus when the window is asked to close
            // during a question: Esc there says Nie to the exit question first.
            PressButton(exitQuestion_ ? form_.NieBtn : form_.AnulujBtn);
        } else if (ch == keys::kEnter && question_.has_value()) {
            ch = 0;
            PressButton(form_.OKBtn);
        }
        return;
    }
    if (focusTarget != nullptr && focusTarget != &form_.Wykres) return;

    // The window itself, and the chart surface, which answers the same way.
    if (ch == keys::kEnter) {
        ch = 0;
        HideHelpIfShowing();
        HideMessage();
        if (form_.TakBtn.visible) PressButton(form_.TakBtn);
        if (form_.OKBtnKom.visible) PressButton(form_.OKBtnKom);
    } else if (ch == keys::kEscape) {
        ch = 0;
        HideHelpIfShowing();
        if (form_.AnulujBtn.visible) PressButton(form_.AnulujBtn);
        if (form_.NieBtn.visible) PressButton(form_.NieBtn);
    }
}

void WindowModel::KeyUp(const Control* focusTarget, int key, int shift) {
    if (focusTarget != nullptr && focusTarget != &form_.Wykres) return;
    // Letting go of the key that holds the forecast up hides it.
    if (shift == keys::kAlt && key == 'D') {
        HideHelpIfShowing();
        screen_.forecastShown = false;
    }
    if (key == keys::F(8)) {
        HideHelpIfShowing();
        screen_.forecastShown = false;
    }
}

// ===== Mouse ================================================================

// What a mouse press on a control does. A press that may put up the pop-up
// has a release that takes it down again, as has a readout with a help text
// of its own; a press on the pop-up itself decides whether it stays.
struct WindowModel::MouseTable {
    struct MousePress {
        OkienkoMember control;
        void (*press)(WindowModel& m, int button, int shift);
        bool releaseHidesHelp = true;
    };

    // The readouts' standard press: a help text unless right button or the instructions are up.
    static void StandardPress(WindowModel& m, int button, const QString& text) {
        if (button == keys::kRightButton || m.screen_.helpMode) return;
        m.ShowHelp(text);
    }

    static void RatingLegendPress(WindowModel& m, int button, int) {
        if (button == keys::kRightButton || m.screen_.helpMode) return;
        m.screen_.legendShown = true;
        m.ShowHelp(RatingLegend());
    }

    // The right button saves the person, any other explains the label.
    static void TesswarePress(WindowModel& m, int button, int) {
        if (button == keys::kRightButton) {
            m.SavePerson();
        } else {
            m.ShowHelp(TesswareHelpText());
        }
    }

    static const MousePress kMousePresses[12];
    // Every cycle's rating symbol shows the legend of the symbols.
    static const MousePress kRatingPress;

    static const MousePress* MousePressOf(const Okienko& form, const Control& c) {
        for (const MousePress& p : kMousePresses) {
            if (&c == &(form.*p.control)) return &p;
        }
        CyclePart part = nullptr;
        if (CycleOfControl(form, c, &part) != nullptr && part == &CycleControls::znak) return &kRatingPress;
        return nullptr;
    }
};

const WindowModel::MouseTable::MousePress WindowModel::MouseTable::kRatingPress{nullptr, RatingLegendPress};

const WindowModel::MouseTable::MousePress WindowModel::MouseTable::kMousePresses[12] = {
    {&Okienko::PodsumujLabelD, [](WindowModel& m, int, int) { m.ShowHelp(SummaryFooterHelpText()); }},
    {&Okienko::PodsumujTytul, [](WindowModel& m, int, int) { m.ShowForecast(); }},
    {&Okienko::Wykres, [](WindowModel& m, int, int) { m.ShowHelp(ChartLegendText()); }},
    {&Okienko::Wynik, [](WindowModel& m, int button, int shift) { m.ShowCycleEndInfo(button, shift); }},
    {&Okienko::PodsumujLabelL, [](WindowModel& m, int, int) { m.ComputeAge(); }},
    {&Okienko::PodsumujLabelP, [](WindowModel& m, int, int) { m.ComputeAge(); }},
    {&Okienko::Inne, [](WindowModel& m, int button, int) { m.OpenHelpFile(button); }, false},
    {&Okienko::InneLabel, [](WindowModel& m, int button, int) { m.OpenHelpFile(button); }, false},
    {&Okienko::Freeware, [](WindowModel& m, int button, int) { m.FreewarePress(button); }},
    {&Okienko::WersjaLabel, [](WindowModel& m, int button, int) { m.AboutPress(button); }},
    {&Okienko::Logo, [](WindowModel& m, int button, int shift) { m.LogoPress(button, shift); }},
    {&Okienko::Tessware, TesswarePress},
};

void WindowModel::MouseDown(const Control& c, int button, int shift, int x, int y) {
    (void)x;
    (void)y;
    if (!c.visible || !c.enabled || c.design == nullptr) return;
    if (c.design->kind == ControlKind::PictureButton) return;

    if (const MouseTable::MousePress* p = MouseTable::MousePressOf(form_, c)) {
        p->press(*this, button, shift);
    } else if (const QString text = ReadoutHelpText(form_, c); !text.isEmpty()) {
        MouseTable::StandardPress(*this, button, text);
    }
}

void WindowModel::MouseUp(const Control& c, int button, int shift, int x, int y) {
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
    if (!c.visible || !c.enabled || c.design == nullptr) return;
    // Every control whose press may put up the pop-up takes it down again.
    const MouseTable::MousePress* p = MouseTable::MousePressOf(form_, c);
    if ((p != nullptr && p->releaseHidesHelp) || !ReadoutHelpText(form_, c).isEmpty()) {
        HideHelpIfShowing();
    }
}

void WindowModel::MouseMove(const Control& c, int button, int shift, int x, int y) {
    (void)button;
    (void)shift;
    if (&c != &form_.Inne && &c != &form_.InneLabel) return;
    if (screen_.helpMode || screen_.forecastShown) return;
    if (x < 0 || x > c.width || y < 0 || y > c.height) return;
    HideHelpIfShowing();
}

void WindowModel::DoubleClick(const Control& c) {
    if (!c.visible || !c.enabled) return;
    if (&c == &form_.Tessware) LoadPerson();
}

void WindowModel::Click(const Control& c) {
    if (!c.visible || !c.enabled) return;
    if (&c == &form_.KomunikatLabel) HideMessage();
}

// ===== Picture buttons ======================================================

void WindowModel::SetButtonValue(const Control& control, bool pressed) {
    Control* button = Own(control);
    if (button == nullptr) return;
    button->pressed = pressed;
    ButtonClick(*button);
}

void WindowModel::ButtonClick(Control& button) {
    if (!button.pressed) return;
    // Springing back raises the click again, which returns at once.
    SetButtonValue(button, false);
    ButtonCommand(button);
}

void WindowModel::ButtonCommand(Control& b) {
    // What a command takes down before it runs: first the pop-up, then the
    // message panel.
    enum class Hides { Nothing, Help, Message, HelpAndMessage };
    struct Command {
        OkienkoMember button;
        Hides hides;
        void (WindowModel::*run)();
    };
    static constexpr Command kCommands[] = {
        {&Okienko::D1Btn, Hides::HelpAndMessage, &WindowModel::AskBirthDate},
        {&Okienko::D2Btn, Hides::HelpAndMessage, &WindowModel::AskComputationDate},
        {&Okienko::DzisBtn, Hides::Message, &WindowModel::GoToToday},
        {&Okienko::PoprzedniBtn, Hides::Message, &WindowModel::PreviousDay},
        {&Okienko::NastepnyBtn, Hides::Message, &WindowModel::NextDay},
        {&Okienko::PoprzMscBtn, Hides::Message, &WindowModel::PreviousMonth},
        {&Okienko::NastMscBtn, Hides::Message, &WindowModel::NextMonth},
        {&Okienko::PodsumujBtn, Hides::Nothing, &WindowModel::SummaryButtonClick},
        {&Okienko::WykresBtn, Hides::Nothing, &WindowModel::ChartButtonClick},
        {&Okienko::WyjscieBtn, Hides::Help, &WindowModel::AskExit},
        {&Okienko::TakBtn, Hides::Nothing, &WindowModel::AnswerExitYes},
        {&Okienko::NieBtn, Hides::Nothing, &WindowModel::AnswerExitNo},
        {&Okienko::OKBtn, Hides::Nothing, &WindowModel::AcceptAnswer},
        {&Okienko::AnulujBtn, Hides::Nothing, &WindowModel::CancelQuestion},
        {&Okienko::DoPlikuBtn, Hides::Nothing, &WindowModel::StartReport},
        {&Okienko::OKBtnKom, Hides::Nothing, &WindowModel::LeaveSummaryScreen},
        {&Okienko::PomocBtn, Hides::Message, &WindowModel::ShowInstructions},
    };
    for (const Command& c : kCommands) {
        if (&b != &(form_.*c.button)) continue;
        if (c.hides == Hides::Help || c.hides == Hides::HelpAndMessage) HideHelpIfShowing();
        if (c.hides == Hides::Message || c.hides == Hides::HelpAndMessage) HideMessage();
        (this->*c.run)();
        return;
    }
}

void WindowModel::AnswerExitYes() {
    if (!exitQuestion_) return;
    exitQuestion_ = false;
    ExitSequence();
}

void WindowModel::AnswerExitNo() {
    if (!exitQuestion_) return;
    exitQuestion_ = false;
    EndYesNo();
    platform_.SetTopmost(false);
}

void WindowModel::LeaveSummaryScreen() {
    if (screen_.view == ViewMode::Chart) {
        screen_.view = ViewMode::Readout;
        form_.Wykres.visible = false;
        // The keyboard goes back to the window with the chart surface.
        focus_ = nullptr;
        ++focusRequest_;
        screen_.chartShown = false;
        RestoreMainScreen();
    } else if (screen_.view == ViewMode::Summary) {
        screen_.view = ViewMode::Readout;
        screen_.chartShown = false;
        RestoreMainScreen();
    }
}

// ===== Text box and timer ===================================================

void WindowModel::TextChanged(const Control& box, const QString& text) {
    if (&box == &form_.PytajText) form_.PytajText.caption = text;
}

void WindowModel::Timer() {
    // The chart surface never stays up outside the chart screen.
    if (!screen_.chartShown) form_.Wykres.visible = false;
}

}  // namespace kalvenrum
