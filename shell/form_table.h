// What every form of controls has in common: one table whose entries each
// carry a member and its design, the form made from it, and a control found
// by its name.
#pragma once

#include "shell/control.h"

#include <array>
#include <span>
#include <string_view>

namespace kalvenrum {

template <typename Form>
struct FormEntry {
    const char* name;  // the member's own name
    Control Form::*member;
    ControlDesign design;
};

// An entry of a form's table from the member's name and its design: the name
// the design gives must be the member's (FormTableIsSound), so no entry can
// pair a control with another one's design.
#define KALVENRUM_CONTROL(Form, member, ...) \
    ::kalvenrum::FormEntry<Form> { #member, &Form::member, __VA_ARGS__ }

// Every design is named after its member, and every container comes before
// the controls it holds (the first entry is the root, in no container).
template <typename Form, std::size_t N>
constexpr bool FormTableIsSound(const std::array<FormEntry<Form>, N>& entries) {
    if (N == 0 || entries[0].design.container != nullptr) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (std::string_view(entries[i].name) != std::string_view(entries[i].design.name)) return false;
        if (i == 0) continue;
        if (entries[i].design.container == nullptr) return false;
        bool containerBefore = false;
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(entries[j].name) == std::string_view(entries[i].design.container)) {
                containerBefore = true;
            }
        }
        if (!containerBefore) return false;
    }
    return true;
}

// The form as the layout puts it up: every control from its design, z set to
// its index in the table.
template <typename Form>
Form MakeForm(std::span<const FormEntry<Form>> entries) {
    Form form;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Control& c = form.*(entries[i].member);
        c = MakeControl(entries[i].design);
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
template <typename Form>
const Control* FindFormControl(const Form& form, std::span<const FormEntry<Form>> entries, std::string_view name) {
    for (const FormEntry<Form>& e : entries) {
        if (name == e.name) return &(form.*(e.member));
    }
    return nullptr;
}

}  // namespace kalvenrum
