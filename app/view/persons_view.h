// The dialog Użytkownicy on the screen: the dialog model's form drawn by the
// generic form view, shown modally over the main window.
#pragma once

#include "app/view/dialog_view.h"
#include "shell/persons/persons_dialog.h"

#include <vector>

namespace kalvenrum {

// Every control of the dialog in the layout's order.
std::vector<const Control*> ControlsOf(const Uzytkownicy& form);

template <>
struct DialogFace<PersonsDialog> {
    static constexpr int kClientWidth = kUzytkownicyClientWidth;
    static constexpr int kClientHeight = kUzytkownicyClientHeight;
    static constexpr const char* kCaption = kUzytkownicyCaption;
    // Its buttons get mnemonics; the slots, named by the persons, none.
    static bool HasMnemonic(const Control& c) { return c.design && c.design->kind == ControlKind::PushButton; }
    static std::vector<const Control*> Controls(const Uzytkownicy& form) { return ControlsOf(form); }
    // The name is selected whole, so that typing replaces it.
    static FormEvents::FocusState Focus(const PersonsDialog& d) {
        const bool field = d.focus == &d.form().Text1;
        const int length = field ? int(d.form().Text1.caption.size()) : 0;
        return {d.focus, 0, length, d.focusRequest};
    }
};

using PersonsEvents = DialogEvents<PersonsDialog>;
using PersonsView = DialogView<PersonsDialog>;

}  // namespace kalvenrum
