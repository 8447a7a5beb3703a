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
const std::array kLayout{
    Panel("Panel3D1", nullptr, 0, 0, 6240, 3255),
    Panel("Panel3D2", "Panel3D1", 240, 240, 3375, 2775),
    Slot("Option3D1", 0),
    Slot("Option3D2", 1),
    Slot("Option3D3", 2),
    Slot("Option3D4", 3),
    Slot("Option3D5", 4),
    Slot("Option3D6", 5),
    Slot("Option3D7", 6),
    Slot("Option3D8", 7),
    Panel("Panel3D3", "Panel3D1", 3840, 240, 2160, 495),
    Design("Text1", ControlKind::TextBox, "Panel3D3", 120, 105, 1920, 285, "Imię Nazwisko"),
    Button("Command3D1", 1080, "Zapisz"),
    Button("Command3D2", 1620, "Otwórz"),
    Button("Command3D3", 2640, "Anuluj"),
};

#define KALVENRUM_ENTRY(n) \
    UzytkownicyEntry { #n, &Uzytkownicy::n }
const std::array kEntries{
    KALVENRUM_ENTRY(Panel3D1),   KALVENRUM_ENTRY(Panel3D2),   KALVENRUM_ENTRY(Option3D1),  KALVENRUM_ENTRY(Option3D2),
    KALVENRUM_ENTRY(Option3D3),  KALVENRUM_ENTRY(Option3D4),  KALVENRUM_ENTRY(Option3D5),  KALVENRUM_ENTRY(Option3D6),
    KALVENRUM_ENTRY(Option3D7),  KALVENRUM_ENTRY(Option3D8),  KALVENRUM_ENTRY(Panel3D3),   KALVENRUM_ENTRY(Text1),
    KALVENRUM_ENTRY(Command3D1), KALVENRUM_ENTRY(Command3D2), KALVENRUM_ENTRY(Command3D3),
};
#undef KALVENRUM_ENTRY

static_assert(kLayout.size() == kEntries.size(), "one layout entry per control");
static_assert(sizeof(Uzytkownicy) == kEntries.size() * sizeof(Control), "every member is listed");

constexpr std::array<Control Uzytkownicy::*, kPersonSlots> kSlots{
    &Uzytkownicy::Option3D1, &Uzytkownicy::Option3D2, &Uzytkownicy::Option3D3, &Uzytkownicy::Option3D4,
    &Uzytkownicy::Option3D5, &Uzytkownicy::Option3D6, &Uzytkownicy::Option3D7, &Uzytkownicy::Option3D8,
};

}  // namespace

std::span<const UzytkownicyEntry> UzytkownicyControls() { return kEntries; }

std::span<const ControlDesign> UzytkownicyLayout() { return kLayout; }

Uzytkownicy MakeUzytkownicy() { return MakeForm<Uzytkownicy>(kEntries, kLayout); }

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

}  // namespace kalvenrum
