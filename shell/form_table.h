// What every form of controls has in common: a table of (name, member) and
// a layout table written in the same order, the form made from them, and a
// control found by its name.
#pragma once

#include "shell/control.h"

#include <QtGlobal>

#include <cstring>
#include <span>
#include <string_view>

namespace kalvenrum {

template <typename Form>
struct FormEntry {
    const char* name;
    Control Form::*member;
};

// The form as the layout puts it up: every control from its design, z set to
// its index in the table.
template <typename Form>
Form MakeForm(std::span<const FormEntry<Form>> entries, std::span<const ControlDesign> layout) {
    Form form;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The two tables are written in the same order; a name mismatch would
        // pair a control with another one's layout.
        Q_ASSERT(std::strcmp(entries[i].name, layout[i].name) == 0);
        Control& c = form.*(entries[i].member);
        c = MakeControl(layout[i]);
        c.z = static_cast<int>(i);
    }
    return form;
}

// The control of that name, nullptr when there is none.
template <typename Form>
Control* FindFormControl(Form& form, std::span<const FormEntry<Form>> entries, std::string_view name) {
    for (const FormEntry<Form>& e : entries) {
        if (name == e.name) return &(form.*(e.member));
    }
    return nullptr;
}

}  // namespace kalvenrum
