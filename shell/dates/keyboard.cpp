// The keyboard commands of the main window and of the chart surface. Keys
// that stand for a button press it, so they run exactly its click.
#include "shell/window_model.h"

#include "shell/keys.h"

namespace kalvenrum {

struct WindowModel::KeyTable {
    // The keys of every screen, the chart surface included: Alt+F4, Alt+P,
    // Alt+S, Alt+D, F1, F5 and F8. True when the key was one of them.
    static bool EveryScreenKeyDown(WindowModel& m, int key, int shift);
};

bool WindowModel::KeyTable::EveryScreenKeyDown(WindowModel& m, int key, int shift) {
    Okienko& form = m.form;
    if (shift == keys::kAlt) {
        switch (key) {
        case keys::F(4):
            // Leave the summary or chart screen, then ask before quitting.
            m.PressButton(form.OKBtnKom);
            m.PressButton(form.WyjscieBtn);
            return true;
        case 'P': m.PressButton(form.PomocBtn); return true;
        case 'S': m.PressButton(form.PodsumujBtn); return true;
        case 'D': m.ShowForecast(); return true;
        default: break;
        }
    }
    switch (key) {
    case keys::F(1): m.PressButton(form.PomocBtn); return true;
    case keys::F(5): m.PressButton(form.PodsumujBtn); return true;
    case keys::F(8): m.ShowForecast(); return true;
    default: return false;
    }
}

void WindowModel::WindowKeyDown(int key, int shift) {
    // While the exit question waits for Tak or Nie, no command runs.
    if (form.TakBtn.visible) return;
    if (KeyTable::EveryScreenKeyDown(*this, key, shift)) return;

    // The summary screen is up while its forecast line is shown.
    const bool summary = form.PodsumujLabelD.visible;
    if (key == 'K' ? shift == keys::kAlt : key == keys::F(6)) {
        // Only while the summary offers the chart.
        if (summary && form.WykresBtn.visible) PressButton(form.WykresBtn);
        return;
    }
    // The rest belongs to the readout screen only.
    if (summary) return;

    if (shift == keys::kAlt) {
        switch (key) {
        case 'U': PressButton(form.D1Btn); return;
        case 'B': PressButton(form.D2Btn); return;
        case 'Z': PressButton(form.DzisBtn); return;
        case 'L': PressButton(form.DoPlikuBtn); return;
        case 'C': ClearReadout(); return;
        case 'W': PressButton(form.WyjscieBtn); return;
        case 'O': ShowPersonsDialog(); return;  // the list of persons
        default: break;
        }
    }
    switch (key) {
    case keys::F(2): PressButton(form.D1Btn); break;
    case keys::F(3): PressButton(form.D2Btn); break;
    case keys::F(4): PressButton(form.DzisBtn); break;
    case keys::F(7): PressButton(form.DoPlikuBtn); break;
    case keys::F(9): ClearReadout(); break;
    // This desktop does not open a system menu on F10, so pressing the exit
    // button is all the key needs to do.
    case keys::F(10): PressButton(form.WyjscieBtn); break;
    case keys::F(11): SavePerson(); break;
    case keys::F(12): LoadPerson(); break;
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

// The chart surface has the keyboard focus: the keys of every screen only,
// also while the exit question is open.
void WindowModel::ChartKeyDown(int key, int shift) { KeyTable::EveryScreenKeyDown(*this, key, shift); }

}  // namespace kalvenrum
