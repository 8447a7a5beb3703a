// The layout of the dialog Użytkownicy, written once: geometry in twips,
// texts and kinds, in the manner of the conversion dialog. The dialog model
// and the view are both built from it.
#include "shell/persons/persons_form.h"

#include <QtGlobal>

#include <array>

namespace kalvenrum {
namespace {

constexpr ControlDesign Panel(const char* name, const char* container, int left, int top, int width, int height) {
    ControlDesign s = Design(name, ControlKind::Panel, container, left, top, width, height);
    s.align = Align::Center;
    return s;
}

constexpr ControlDesign Button(const char* name, int top, const char* caption) {
    ControlDesign s = Design(name, ControlKind::PushButton, "Panel3D1", 3840, top, 2160, 375, caption);
    s.align = Align::Center;
    return s;
}

// A slot's option button: one below the other, 330 twips apart.
constexpr ControlDesign Slot(const char* name, int index) {
    return Design(name, ControlKind::OptionButton, "Panel3D2", 120, 150 + index * 330, 3135, 195, "Pusty");
}

// Every text in MS Sans Serif 8.25, the form's default font. The list on the
// left, the name and the three commands on the right; Anuluj ends level with
// the list.
constexpr std::array kEntries{
    KALVENRUM_CONTROL(Uzytkownicy, Panel3D1, Panel("Panel3D1", nullptr, 0, 0, 6240, 3255)),
    KALVENRUM_CONTROL(Uzytkownicy, Panel3D2, Panel("Panel3D2", "Panel3D1", 240, 240, 3375, 2775)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D1, Slot("Option3D1", 0)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D2, Slot("Option3D2", 1)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D3, Slot("Option3D3", 2)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D4, Slot("Option3D4", 3)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D5, Slot("Option3D5", 4)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D6, Slot("Option3D6", 5)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D7, Slot("Option3D7", 6)),
    KALVENRUM_CONTROL(Uzytkownicy, Option3D8, Slot("Option3D8", 7)),
    KALVENRUM_CONTROL(Uzytkownicy, Panel3D3, Panel("Panel3D3", "Panel3D1", 3840, 240, 2160, 495)),
    KALVENRUM_CONTROL(Uzytkownicy, Text1,
                      Design("Text1", ControlKind::TextBox, "Panel3D3", 120, 105, 1920, 285, "Imię Nazwisko")),
    KALVENRUM_CONTROL(Uzytkownicy, Command3D1, Button("Command3D1", 1080, "Zapisz")),
    KALVENRUM_CONTROL(Uzytkownicy, Command3D2, Button("Command3D2", 1620, "Otwórz")),
    KALVENRUM_CONTROL(Uzytkownicy, Command3D3, Button("Command3D3", 2640, "Anuluj")),
};
static_assert(FormTableIsSound(kEntries), "each design named after its member, containers first");

static_assert(sizeof(Uzytkownicy) == kEntries.size() * sizeof(Control), "every member is listed");

constexpr std::array<Control Uzytkownicy::*, kPersonSlots> kSlots{
    &Uzytkownicy::Option3D1, &Uzytkownicy::Option3D2, &Uzytkownicy::Option3D3, &Uzytkownicy::Option3D4,
    &Uzytkownicy::Option3D5, &Uzytkownicy::Option3D6, &Uzytkownicy::Option3D7, &Uzytkownicy::Option3D8,
};

}  // namespace

std::span<const UzytkownicyEntry> UzytkownicyControls() { return kEntries; }

Uzytkownicy MakeUzytkownicy() { return MakeForm<Uzytkownicy>(kEntries); }

Control& SlotOption(Uzytkownicy& form, int slot) {
    Q_ASSERT(slot >= 1 && slot <= kPersonSlots);
    return form.*(kSlots[static_cast<std::size_t>(slot - 1)]);
}

const Control& SlotOption(const Uzytkownicy& form, int slot) {
    Q_ASSERT(slot >= 1 && slot <= kPersonSlots);
    return form.*(kSlots[static_cast<std::size_t>(slot - 1)]);
}

Control* FindControl(Uzytkownicy& form, std::string_view name) {
    return FindFormControl<Uzytkownicy>(form, kEntries, name);
}

const Control* FindControl(const Uzytkownicy& form, std::string_view name) {
    return FindFormControl<Uzytkownicy>(form, kEntries, name);
}

}  // namespace kalvenrum
