// The layout of the conversion dialog, written once: geometry in twips,
// texts and kinds. The dialog model and the view are both built from it.
#include "shell/export/standard.h"

#include <array>

namespace kalvenrum {
namespace {

// No caption is passed on, so the text stays as Design leaves it. The root panel gives nullptr as
// its container, the others the name of a panel listed before them.
constexpr ControlDesign Panel(const char* name, const char* container, int left, int top, int width, int height) {
    ControlDesign s = Design(name, ControlKind::Panel, container, left, top, width, height);
    s.align = Align::Center;
    return s;
}

// Changes its own copy and returns it, so it can wrap a Design call inside the constexpr table.
constexpr ControlDesign Centred(ControlDesign s) {
    s.align = Align::Center;
    return s;
}

// Only sets the flag in the design; no text is shortened here.
constexpr ControlDesign ElidedInTheMiddle(ControlDesign s) {
    s.elideMiddle = true;
    return s;
}

// Every text in MS Sans Serif 8.25, the form's default font.
constexpr std::array kEntries{
    KALVENRUM_CONTROL(Standard, Panel3D1, Panel("Panel3D1", nullptr, 0, 0, 6255, 2775)),
    KALVENRUM_CONTROL(Standard, Label1,
                      Design("Label1", ControlKind::Label, "Panel3D1", 360, 240, 2535, 255, "Plik źródłowy ")),
    KALVENRUM_CONTROL(Standard, Panel3D2, Panel("Panel3D2", "Panel3D1", 240, 480, 2775, 495)),
    // A long source path keeps its start and its file name.
    KALVENRUM_CONTROL(Standard, Text1,
                      ElidedInTheMiddle(Design("Text1", ControlKind::Label, "Panel3D2", 120, 120, 2535, 255))),
    KALVENRUM_CONTROL(Standard, Label2,
                      Design("Label2", ControlKind::Label, "Panel3D1", 360, 1200, 2535, 255, "Plik docelowy ")),
    KALVENRUM_CONTROL(Standard, Panel3D3, Panel("Panel3D3", "Panel3D1", 240, 1440, 2775, 495)),
    KALVENRUM_CONTROL(Standard, Text2, Design("Text2", ControlKind::TextBox, "Panel3D3", 120, 120, 2535, 285)),
    KALVENRUM_CONTROL(
        Standard, Command3D1,
        Centred(Design("Command3D1", ControlKind::PushButton, "Panel3D1", 240, 2160, 2775, 375, "Konwersja"))),
    KALVENRUM_CONTROL(Standard, Panel3D4, Panel("Panel3D4", "Panel3D1", 3240, 480, 2775, 2055)),
    KALVENRUM_CONTROL(Standard, Label3,
                      Design("Label3", ControlKind::Label, "Panel3D4", 120, 120, 2535, 255, "Standard docelowy")),
    KALVENRUM_CONTROL(Standard, Panel3D5, Panel("Panel3D5", "Panel3D4", 120, 450, 2535, 1485)),
    KALVENRUM_CONTROL(Standard, Option3D5,
                      Design("Option3D5", ControlKind::OptionButton, "Panel3D5", 105, 210, 1215, 195, "Latin 2")),
    KALVENRUM_CONTROL(Standard, Option3D6,
                      Design("Option3D6", ControlKind::OptionButton, "Panel3D5", 105, 630, 1455, 195, "Mazovia")),
    KALVENRUM_CONTROL(
        Standard, Option3D7,
        Design("Option3D7", ControlKind::OptionButton, "Panel3D5", 120, 1050, 2295, 195, "Bez polskich znaków")),
};
// Checked while compiling: moving Panel3D5 above its container Panel3D4 stops the build.
static_assert(FormTableIsSound(kEntries), "each design named after its member, containers first");

// Counts by size: a fifteenth Control in Standard without a row here would outgrow the 14 rows and
// stop the build.
static_assert(sizeof(Standard) == kEntries.size() * sizeof(Control), "every member is listed");

}  // namespace

// The span points at a constant table that lives as long as the program.
std::span<const StandardEntry> StandardControls() { return kEntries; }

// Each call gives a separate form, with z running from 0 for Panel3D1 to 13 for Option3D7.
Standard MakeStandard() { return MakeForm<Standard>(kEntries); }

// The pointer leads into the caller's form and is good only while that form lives. Standard is
// spelled out as the template argument because an array is not deduced as a span.
Control* FindControl(Standard& form, std::string_view name) { return FindFormControl<Standard>(form, kEntries, name); }

// For a form held const, such as the one StandardDialog::form() hands out.
const Control* FindControl(const Standard& form, std::string_view name) {
    return FindFormControl<Standard>(form, kEntries, name);
}

}  // namespace kalvenrum
