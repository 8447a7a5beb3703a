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
    if (shift == keys::kAlt) {
        switch (key) {
        case keys::F(4):
            // Leave the summary or chart screen, then ask before quitting.
            m.PressButton(m.form_.OKBtnKom);
            m.PressButton(m.form_.WyjscieBtn);
            return true;
        case 'P': m.PressButton(m.form_.PomocBtn); return true;
        case 'S': m.PressButton(m.form_.PodsumujBtn); return true;
        case 'D': m.ShowForecast(); return true;
        default: break;
        }
    }
    switch (key) {
    case keys::F(1): m.PressButton(m.form_.PomocBtn); return true;
    case keys::F(5): m.PressButton(m.form_.PodsumujBtn); return true;
    case keys::F(8): m.ShowForecast(); return true;
    default: return false;
    }
}

void WindowModel::WindowKeyDown(int key, int shift) {
    // While the exit question waits for Tak or Nie, no command runs.
    if (form_.TakBtn.visible) return;
    if (KeyTable::EveryScreenKeyDown(*this, key, shift)) return;

    // The summary screen is up while its forecast line is shown.
    const bool summary = form_.PodsumujLabelD.visible;
    if (key == 'K' ? shift == keys::kAlt : key == keys::F(6)) {
        // Only while the summary offers the chart.
        if (summary && form_.WykresBtn.visible) PressButton(form_.WykresBtn);
        return;
    }
    // The rest belongs to the readout screen only.
    if (summary) return;

    if (shift == keys::kAlt) {
        switch (key) {
        case 'U': PressButton(form_.D1Btn); return;
        case 'B': PressButton(form_.D2Btn); return;
        case 'Z': PressButton(form_.DzisBtn); return;
        case 'L': PressButton(form_.DoPlikuBtn); return;
        case 'C': ClearReadout(); return;
        case 'W': PressButton(form_.WyjscieBtn); return;
        case 'O': ShowPersonsDialog(); return;  // the list of persons
        default: break;
        }
    }
    switch (key) {
    case keys::F(2): PressButton(form_.D1Btn); break;
    case keys::F(3): PressButton(form_.D2Btn); break;
    case keys::F(4): PressButton(form_.DzisBtn); break;
    case keys::F(7): PressButton(form_.DoPlikuBtn); break;
    case keys::F(9): ClearReadout(); break;
    // This desktop does not open a system menu on F10, so pressing the exit
    // button is all the key needs to do.
    case keys::F(10): PressButton(form_.WyjscieBtn); break;
    case keys::F(11): SavePerson(); break;
    case keys::F(12): LoadPerson(); break;
    case keys::kLeft: PressButton(form_.PoprzedniBtn); break;
    case keys::kRight: PressButton(form_.NastepnyBtn); break;
    case keys::kUp: PressButton(form_.NastMscBtn); break;
    case keys::kDown: PressButton(form_.PoprzMscBtn); break;
    case keys::kHome:
        // The today button stays silent without a birth date; the key says so.
        PressButton(form_.DzisBtn);
        Recompute();
        break;
    default: break;
    }
}

// The chart surface has the keyboard focus: the keys of every screen only,
// also while the exit question is open.
void WindowModel::ChartKeyDown(int key, int shift) { KeyTable::EveryScreenKeyDown(*this, key, shift); }

}  // namespace kalvenrum
