// The conversion dialog Standard as data: one Control per named control, the
// table of (name, member) the view iterates, and the dialog's constants.
// Geometry is in twips, relative to the container.
#pragma once

#include "shell/control.h"
#include "shell/form_table.h"

#include <span>
#include <string_view>

namespace kalvenrum {

inline constexpr const char* kStandardCaption = "Standard polskich znaków";
inline constexpr int kStandardClientWidth = 6240;
inline constexpr int kStandardClientHeight = 2775;

struct Standard {
    Control Panel3D1;  // the background of the whole client area

    // Source and destination.
    Control Label1, Panel3D2, Text1;
    Control Label2, Panel3D3, Text2;
    Control Command3D1;  // Konwersja

    // The target standard: one group of option buttons.
    Control Panel3D4, Label3, Panel3D5;
    Control Option3D5, Option3D6, Option3D7;  // Latin 2, Mazovia, without Polish letters
};

using StandardEntry = FormEntry<Standard>;
using StandardMember = Control Standard::*;

// Every control of the dialog, containers before their children.
std::span<const StandardEntry> StandardControls();

// The dialog as the layout puts it up.
Standard MakeStandard();

// The control of that name, nullptr when there is none.
Control* FindControl(Standard& form, std::string_view name);
const Control* FindControl(const Standard& form, std::string_view name);

}  // namespace kalvenrum
