// The keyboard commands of the main window and of the chart surface. Keys
// that stand for a button press it, so they run exactly its click.
#include "window_model.h"

#include "keys.h"

namespace kalvenrum {

void WindowModel::WindowKeyDown(int key, int shift) {
    // While the exit question waits for Tak or Nie, no command runs.
    if (form.TakBtn.visible) return;

    // The summary screen is up while its forecast line is shown.
    const bool summary = form.PodsumujLabelD.visible;

    if (shift == keys::kAlt) {
        switch (key) {
        case keys::F(4):
            // Leave the summary or chart screen, then ask before quitting.
            PressButton(form.OKBtnKom);
            PressButton(form.WyjscieBtn);
            return;
        case 'P': PressButton(form.PomocBtn); break;
        case 'S': PressButton(form.PodsumujBtn); break;
        case 'D': ShowForecast(); break;
        case 'K':
            if (summary) PressButton(form.WykresBtn);
            break;
        default:
            if (summary) break;
            switch (key) {
            case 'U': PressButton(form.D1Btn); break;
            case 'B': PressButton(form.D2Btn); break;
            case 'Z': PressButton(form.DzisBtn); break;
            case 'L': PressButton(form.DoPlikuBtn); break;
            case 'C': ClearReadout(); break;
            case 'W': PressButton(form.WyjscieBtn); break;
            default: break;
            }
            break;
        }
    }

    switch (key) {
    case keys::F(1): PressButton(form.PomocBtn); return;
    case keys::F(5): PressButton(form.PodsumujBtn); return;
    case keys::F(8): ShowForecast(); return;
    case keys::F(6):
        if (summary) PressButton(form.WykresBtn);
        return;
    default: break;
    }

    // The rest belongs to the readout screen only.
    if (summary) return;
    switch (key) {
    case keys::F(2): PressButton(form.D1Btn); break;
    case keys::F(3): PressButton(form.D2Btn); break;
    case keys::F(4): PressButton(form.DzisBtn); break;
    case keys::F(7): PressButton(form.DoPlikuBtn); break;
    case keys::F(9): ClearReadout(); break;
    // This desktop does not open a system menu on F10, so pressing the exit
    // button is all the key needs to do.
    case keys::F(10): PressButton(form.WyjscieBtn); break;
    // F11 and F12 store and load the person; the person store comes later.
    case keys::F(11): break;
    case keys::F(12): break;
    case keys::kLeft: PressButton(form.PoprzedniBtn); break;
    case keys::kRight: PressButton(form.NastepnyBtn); break;
    case keys::kUp: PressButton(form.NastMscBtn); break;
    case keys::kDown: PressButton(form.PoprzMscBtn); break;
    case keys::kHome:
        // The today button stays silent without a birth date; the key says so.
        PressButton(form.DzisBtn);
        Recompute();
        break;
    default: break;
    }
}

void WindowModel::ChartKeyDown(int key, int shift) {
    if (shift == keys::kAlt) {
        switch (key) {
        case keys::F(4):
            PressButton(form.OKBtnKom);
            PressButton(form.WyjscieBtn);
            return;
        case 'P': PressButton(form.PomocBtn); break;
        case 'S': PressButton(form.PodsumujBtn); break;
        case 'D': ShowForecast(); break;
        default: break;
        }
    }
    switch (key) {
    case keys::F(1): PressButton(form.PomocBtn); break;
    case keys::F(5): PressButton(form.PodsumujBtn); break;
    case keys::F(8): ShowForecast(); break;
    default: break;
    }
}

}  // namespace kalvenrum
