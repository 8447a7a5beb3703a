// The conversion dialog Standard on the screen: the dialog model's form drawn
// by the generic form view, shown modally over the main window.
#pragma once

#include "app/view/dialog_view.h"
#include "shell/export/standard_dialog.h"

#include <vector>

namespace kalvenrum {

// Every control of the dialog in the layout's order.
std::vector<const Control*> ControlsOf(const Standard& form);

template <>
struct DialogFace<StandardDialog> {
    static constexpr int kClientWidth = kStandardClientWidth;
    static constexpr int kClientHeight = kStandardClientHeight;
    static constexpr const char* kCaption = kStandardCaption;
    // Its buttons and its options get mnemonics.
    static bool HasMnemonic(const Control& c) {
        return c.design && (c.design->kind == ControlKind::PushButton || c.design->kind == ControlKind::OptionButton);
    }
    static std::vector<const Control*> Controls(const Standard& form) { return ControlsOf(form); }
    // The destination box gets the cursor after its text.
    static FormEvents::FocusState Focus(const StandardDialog& d) {
        const int end = d.focus == &d.form().Text2 ? int(d.form().Text2.caption.size()) : 0;
        return {d.focus, end, 0, d.focusRequest};
    }
};

using StandardEvents = DialogEvents<StandardDialog>;
using StandardView = DialogView<StandardDialog>;

}  // namespace kalvenrum
