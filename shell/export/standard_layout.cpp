// The layout of the conversion dialog, written once: geometry in twips,
// texts and kinds. The dialog model and the view are both built from it.
#include "shell/export/standard.h"

#include <array>
#include <cstring>

namespace kalvenrum {
namespace {

// A panel with a centred caption and no text. Positions count from the corner of the container:
// Text1 at 120, 120 in Panel3D2, itself at 240, 480 in Panel3D1, ends up at 360, 600 of the form.
// Only the outermost panel passes nullptr as its container.
constexpr ControlDesign Panel(const char* name, const char* container, int left, int top, int width, int height) {
    ControlDesign s = Design(name, ControlKind::Panel, container, left, top, width, height);
    s.align = Align::Center;
    return s;
}

// Takes and returns the design by value, so it can wrap a Design call inside the table.
constexpr ControlDesign Centred(ControlDesign s) {
    s.align = Align::Center;
    return s;
}

constexpr ControlDesign ElidedInTheMiddle(ControlDesign s) {
    s.elideMiddle = true;
    return s;
}

// Every text in MS Sans Serif 8.25, the form's default font.
const std::array kLayout{
    Panel("Panel3D1", nullptr, 0, 0, 6255, 2775),
    Design("Label1", ControlKind::Label, "Panel3D1", 360, 240, 2535, 255, "Plik źródłowy "),
    Panel("Panel3D2", "Panel3D1", 240, 480, 2775, 495),
    // A long source path keeps its start and its file name.
    ElidedInTheMiddle(Design("Text1", ControlKind::Label, "Panel3D2", 120, 120, 2535, 255)),
    Design("Label2", ControlKind::Label, "Panel3D1", 360, 1200, 2535, 255, "Plik docelowy "),
    Panel("Panel3D3", "Panel3D1", 240, 1440, 2775, 495),
    Design("Text2", ControlKind::TextBox, "Panel3D3", 120, 120, 2535, 285),
    Centred(Design("Command3D1", ControlKind::PushButton, "Panel3D1", 240, 2160, 2775, 375, "Konwersja")),
    Panel("Panel3D4", "Panel3D1", 3240, 480, 2775, 2055),
    Design("Label3", ControlKind::Label, "Panel3D4", 120, 120, 2535, 255, "Standard docelowy"),
    Panel("Panel3D5", "Panel3D4", 120, 450, 2535, 1485),
    Design("Option3D5", ControlKind::OptionButton, "Panel3D5", 105, 210, 1215, 195, "Latin 2"),
    Design("Option3D6", ControlKind::OptionButton, "Panel3D5", 105, 630, 1455, 195, "Mazovia"),
    Design("Option3D7", ControlKind::OptionButton, "Panel3D5", 120, 1050, 2295, 195, "Bez polskich znaków"),
};

// Name and member pointer come from one token, so they cannot disagree, and a misspelt name does
// not compile.
#define KALVENRUM_ENTRY(n) \
    StandardEntry { #n, &Standard::n }
// Must keep the order of kLayout: MakeForm pairs the two by index, and its name check is a
// Q_ASSERT, which release builds drop.
const std::array kEntries{
    KALVENRUM_ENTRY(Panel3D1),  KALVENRUM_ENTRY(Label1),    KALVENRUM_ENTRY(Panel3D2), KALVENRUM_ENTRY(Text1),
    KALVENRUM_ENTRY(Label2),    KALVENRUM_ENTRY(Panel3D3),  KALVENRUM_ENTRY(Text2),    KALVENRUM_ENTRY(Command3D1),
    KALVENRUM_ENTRY(Panel3D4),  KALVENRUM_ENTRY(Label3),    KALVENRUM_ENTRY(Panel3D5), KALVENRUM_ENTRY(Option3D5),
    KALVENRUM_ENTRY(Option3D6), KALVENRUM_ENTRY(Option3D7),
};
#undef KALVENRUM_ENTRY

// MakeForm loops over the entries, so a shorter layout would be read past its end.
static_assert(kLayout.size() == kEntries.size(), "one layout entry per control");
// Holds because Standard consists of Control members alone; one added there but not listed here
// makes the struct larger and stops the build.
static_assert(sizeof(Standard) == kEntries.size() * sizeof(Control), "every member is listed");

}  // namespace

std::span<const StandardEntry> StandardControls() { return kEntries; }

std::span<const ControlDesign> StandardLayout() { return kLayout; }

Standard MakeStandard() { return MakeForm<Standard>(kEntries, kLayout); }

// The pointer leads into the form passed in and is good only as long as that form lives.
Control* FindControl(Standard& form, std::string_view name) { return FindFormControl<Standard>(form, kEntries, name); }

}  // namespace kalvenrum
