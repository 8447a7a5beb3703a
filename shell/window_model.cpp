// The window model's event API: the dispatch of keys, mouse events and
// picture-button clicks to the handlers, the timer and the text box.
#include "window_model.h"

#include "biorhythm/cycles.h"
#include "help_texts.h"
#include "keys.h"
#include "persons/person_store.h"

namespace kalvenrum {

WindowModel::WindowModel(Platform& platform)
    : form(MakeOkienko()),
      platform_(platform),
      topZ_(static_cast<int>(OkienkoControls().size())) {}

void WindowModel::BringToFront(Control& c) { c.z = ++topZ_; }

// ===== Keyboard =============================================================

void WindowModel::KeyDown(Control* focusTarget, int key, int shift) {
    if (focusTarget == nullptr) {
        WindowKeyDown(key, shift);
    } else if (focusTarget == &form.Wykres) {
        ChartKeyDown(key, shift);
    }
    // The answer box handles its own keys.
}

void WindowModel::KeyPress(Control* focusTarget, int& ch) {
    if (focusTarget == &form.PytajText) {
        if (ch == keys::kEscape) {
            ch = 0;
            // The answer box keeps the focus when the window is asked to close
            // during a question: Esc there says Nie to the exit question first.
            PressButton(YesNoPending == 1 ? form.NieBtn : form.AnulujBtn);
        } else if (ch == keys::kEnter && PendingQuestion() != nullptr) {
            ch = 0;
            PressButton(form.OKBtn);
        }
        return;
    }
    if (focusTarget != nullptr && focusTarget != &form.Wykres) return;

    // The window itself, and the chart surface, which answers the same way.
    if (ch == keys::kEnter) {
        ch = 0;
        HideHelpIfShowing();
        HideMessage();
        if (form.TakBtn.visible) PressButton(form.TakBtn);
        if (form.OKBtnKom.visible) PressButton(form.OKBtnKom);
    } else if (ch == keys::kEscape) {
        ch = 0;
        HideHelpIfShowing();
        if (form.AnulujBtn.visible) PressButton(form.AnulujBtn);
        if (form.NieBtn.visible) PressButton(form.NieBtn);
    }
}

void WindowModel::KeyUp(Control* focusTarget, int key, int shift) {
    if (focusTarget != nullptr && focusTarget != &form.Wykres) return;
    // Letting go of the key that holds the forecast up hides it.
    if (shift == keys::kAlt && key == 'D') {
        HideHelpIfShowing();
        ForecastShown = 0;
    }
    if (key == keys::F(8)) {
        HideHelpIfShowing();
        ForecastShown = 0;
    }
}

// ===== Mouse ================================================================

void WindowModel::StandardPress(int button, const QString& text) {
    if (button == keys::kRightButton || HelpMode == 1) return;
    ShowHelp(text);
}

void WindowModel::MouseDown(Control& c, int button, int shift, int x, int y) {
    (void)x;
    (void)y;
    if (!c.visible || !c.enabled || c.design == nullptr) return;
    if (c.design->kind == ControlKind::PictureButton) return;

    if (&c == &form.FizZnak || &c == &form.EmoZnak || &c == &form.IntZnak) {
        if (button == keys::kRightButton || HelpMode == 1) return;
        LegendShown = 1;
        ShowHelp(RatingLegend());
    } else if (&c == &form.PodsumujLabelD) {
        ShowHelp(SummaryFooterHelpText());
    } else if (&c == &form.PodsumujTytul) {
        ShowForecast();
    } else if (&c == &form.Wykres) {
        ShowHelp(ChartLegendText());
    } else if (&c == &form.Wynik) {
        ShowCycleEndInfo(button, shift);
    } else if (&c == &form.PodsumujLabelL || &c == &form.PodsumujLabelP) {
        ComputeAge();
    } else if (&c == &form.Inne || &c == &form.InneLabel) {
        OpenHelpFile(button);
    } else if (&c == &form.Freeware) {
        FreewarePress(button);
    } else if (&c == &form.WersjaLabel) {
        AboutPress(button);
    } else if (&c == &form.Logo) {
        LogoPress(button, shift);
    } else if (&c == &form.Tessware) {
        // The right button saves the person, any other explains the label.
        if (button == keys::kRightButton) {
            SavePerson();
        } else {
            ShowHelp(TesswareHelpText());
        }
    } else if (const QString text = ReadoutHelpText(c.design->name); !text.isEmpty()) {
        StandardPress(button, text);
    }
}

void WindowModel::MouseUp(Control& c, int button, int shift, int x, int y) {
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
    if (!c.visible || !c.enabled || c.design == nullptr) return;
    // Every control whose press may put up the pop-up takes it down again.
    const bool releases =
        !ReadoutHelpText(c.design->name).isEmpty() || &c == &form.FizZnak || &c == &form.EmoZnak ||
        &c == &form.IntZnak || &c == &form.PodsumujLabelD || &c == &form.PodsumujTytul ||
        &c == &form.Wykres || &c == &form.Wynik || &c == &form.PodsumujLabelL ||
        &c == &form.PodsumujLabelP || &c == &form.Tessware || &c == &form.Freeware ||
        &c == &form.WersjaLabel || &c == &form.Logo;
    if (releases) HideHelpIfShowing();
}

void WindowModel::MouseMove(Control& c, int button, int shift, int x, int y) {
    (void)button;
    (void)shift;
    if (&c != &form.Inne && &c != &form.InneLabel) return;
    if (HelpMode == 1 || ForecastShown == 1) return;
    if (x < 0 || x > c.width || y < 0 || y > c.height) return;
    HideHelpIfShowing();
}

void WindowModel::DoubleClick(Control& c) {
    if (!c.visible || !c.enabled) return;
    if (&c == &form.Tessware) LoadPerson();
}

void WindowModel::Click(Control& c) {
    if (!c.visible || !c.enabled) return;
    if (&c == &form.KomunikatLabel) HideMessage();
}

// ===== Picture buttons ======================================================

void WindowModel::SetButtonValue(Control& button, bool pressed) {
    button.pressed = pressed;
    ButtonClick(button);
}

void WindowModel::ButtonClick(Control& button) {
    if (!button.pressed) return;
    // Springing back raises the click again, which returns at once.
    SetButtonValue(button, false);
    ButtonCommand(button);
}

void WindowModel::ButtonCommand(Control& b) {
    if (&b == &form.D1Btn) {
        HideHelpIfShowing();
        HideMessage();
        AskBirthDate();
    } else if (&b == &form.D2Btn) {
        HideHelpIfShowing();
        HideMessage();
        AskComputationDate();
    } else if (&b == &form.DzisBtn) {
        HideMessage();
        GoToToday();
    } else if (&b == &form.PoprzedniBtn) {
        HideMessage();
        PreviousDay();
    } else if (&b == &form.NastepnyBtn) {
        HideMessage();
        NextDay();
    } else if (&b == &form.PoprzMscBtn) {
        HideMessage();
        PreviousMonth();
    } else if (&b == &form.NastMscBtn) {
        HideMessage();
        NextMonth();
    } else if (&b == &form.PodsumujBtn) {
        SummaryButtonClick();
    } else if (&b == &form.WykresBtn) {
        ChartButtonClick();
    } else if (&b == &form.WyjscieBtn) {
        HideHelpIfShowing();
        AskExit();
    } else if (&b == &form.TakBtn) {
        if (YesNoPending == 1) {
            YesNoPending = 0;
            ExitSequence();
        }
    } else if (&b == &form.NieBtn) {
        if (YesNoPending == 1) {
            YesNoPending = 0;
            EndYesNo();
            platform_.SetTopmost(false);
        }
    } else if (&b == &form.OKBtn) {
        AcceptAnswer();
    } else if (&b == &form.AnulujBtn) {
        CancelQuestion();
    } else if (&b == &form.DoPlikuBtn) {
        StartReport();
    } else if (&b == &form.OKBtnKom) {
        if (ViewMode == 2) {
            ViewMode = 0;
            form.Wykres.visible = false;
            // The keyboard goes back to the window with the chart surface.
            focus = nullptr;
            ++focusRequest;
            ChartShown = 0;
            RestoreMainScreen();
        } else if (ViewMode == 1) {
            ViewMode = 0;
            ChartShown = 0;
            RestoreMainScreen();
        }
    } else if (&b == &form.PomocBtn) {
        HideMessage();
        ShowInstructions();
    }
}

// ===== Text box and timer ===================================================

void WindowModel::TextChanged(Control& box, const QString& text) {
    if (&box == &form.PytajText) box.caption = text;
}

void WindowModel::Timer() {
    // The chart surface never stays up outside the chart screen.
    if (ChartShown == 0) form.Wykres.visible = false;
}

}  // namespace kalvenrum
