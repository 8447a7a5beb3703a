// The dialog Użytkownicy, the list of eight stored persons, as data: one
// Control per named control, the table of (name, member) the view iterates,
// and the dialog's constants. Geometry is in twips, relative to the container.
#pragma once

#include "shell/control.h"
#include "shell/form_table.h"

#include <span>
#include <string_view>

namespace kalvenrum {

inline constexpr const char* kUzytkownicyCaption = "Użytkownicy";
inline constexpr int kUzytkownicyClientWidth = 6240;
inline constexpr int kUzytkownicyClientHeight = 3255;
inline constexpr int kPersonSlots = 8;

struct Uzytkownicy {
    Control Panel3D1;  // the background of the whole client area

    // The eight slots: one group of option buttons, captioned with the names.
    Control Panel3D2;
    Control Option3D1, Option3D2, Option3D3, Option3D4, Option3D5, Option3D6, Option3D7, Option3D8;

    // The name.
    Control Panel3D3, Text1;

    Control Command3D1;  // Zapisz
    Control Command3D2;  // Otwórz
    Control Command3D3;  // Anuluj
};

using UzytkownicyEntry = FormEntry<Uzytkownicy>;
using UzytkownicyMember = Control Uzytkownicy::*;

// Every control of the dialog, containers before their children.
std::span<const UzytkownicyEntry> UzytkownicyControls();

// The dialog as the layout puts it up.
Uzytkownicy MakeUzytkownicy();

// The option button of slot 1..8.
Control& SlotOption(Uzytkownicy& form, int slot);
const Control& SlotOption(const Uzytkownicy& form, int slot);

// The control of that name, nullptr when there is none.
Control* FindControl(Uzytkownicy& form, std::string_view name);
const Control* FindControl(const Uzytkownicy& form, std::string_view name);

}  // namespace kalvenrum
