// The layout of the main window, written once: geometry in twips, texts,
// fonts, colours and the visibility at start. The model's initial state and
// the view are both built from this table.
#include "shell/okienko.h"

#include <array>

namespace kalvenrum {
namespace {

// Containers are given by name, so this must be spelled exactly like the first entry of the table;
// a difference stops the build at FormTableIsSound.
constexpr const char* kRoot = "My_prawy";

// The font of every Panel and Label that names none.
constexpr FontSpec kSans{};
// After the face and the size in points come two flags, bold and then italic.
constexpr FontSpec kSansBold{FontFace::MsSansSerif, 8.25, true, false};
constexpr FontSpec kSans975Bold{FontFace::MsSansSerif, 9.75, true, false};
constexpr FontSpec kSans12Bold{FontFace::MsSansSerif, 12, true, false};
constexpr FontSpec kSans135{FontFace::MsSansSerif, 13.5, false, false};
constexpr FontSpec kArial975{FontFace::ArialCe, 9.75, false, false};
constexpr FontSpec kArial975Bold{FontFace::ArialCe, 9.75, true, false};
constexpr FontSpec kCourier105Bold{FontFace::CourierNewCe, 10.5, true, false};
// The one italic font here, used for the summary's footer PodsumujLabelD.
constexpr FontSpec kSerif12BoldItalic{FontFace::MsSerif, 12, true, true};

// Components run from 0 to 255 in the order red, green, blue. This one colours the summary's
// title.
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kBrown{128, 64, 64};
// The background of BelkaUp, the bar inside BelkaDown.
constexpr Rgb kRed{255, 0, 0};

// The modifiers below add to a control's Design (control.h).
constexpr ControlDesign Hidden(ControlDesign s) {
    // Like the other modifiers it changes its own copy and returns it, so calls can be nested.
    // Modifiers that set different fields may be nested in either order; when two set the same
    // field, the outer one wins. They must stay constexpr, or the table and its static_asserts
    // could not be evaluated while compiling.
    s.visible = false;
    return s;
}
// Needed for a control made by a bare Design call without a text, here PytajText; Panel and Label
// take their captions as parameters.
constexpr ControlDesign WithCaption(ControlDesign s, const char* caption) {
    s.caption = caption;
    return s;
}
// Used for the root only, which is made by a bare Design call; Panel always centres and Label has
// a parameter for it.
constexpr ControlDesign WithAlign(ControlDesign s, Align align) {
    s.align = align;
    return s;
}
// Button and Arrow pass through here, so a picture button or an arrow cannot be listed without its
// picture.
constexpr ControlDesign WithPicture(ControlDesign s, Picture picture) {
    s.picture = picture;
    return s;
}
// For the labels that hold longer running text: both halves of the summary, the question and the
// message.
constexpr ControlDesign WithWrap(ControlDesign s) {
    s.wordWrap = true;
    return s;
}
// Only Tessware has it; the boxes around the readouts come from their being panels.
constexpr ControlDesign WithBorder(ControlDesign s) {
    s.border = true;
    return s;
}
// Line uses it for its colour, and Freeware because Label has no colour parameter.
constexpr ControlDesign WithForeground(ControlDesign s, Rgb c) {
    s.foreground = c;
    return s;
}
// For labels, which take no background parameter; a Panel is given its background directly, as
// Inne is.
constexpr ControlDesign WithBackground(ControlDesign s, Rgb c) {
    s.background = c;
    return s;
}
// Timer1 gets 1000, which is one second.
constexpr ControlDesign WithInterval(ControlDesign s, int milliseconds) {
    s.interval = milliseconds;
    return s;
}
// Sets the flag beside the listed rectangle and leaves the rectangle as it is written.
constexpr ControlDesign WithAutoSize(ControlDesign s) {
    s.autoSize = true;
    return s;
}

// A picture button of the root panel.
constexpr ControlDesign Button(const char* name, int left, int top, Picture picture, bool visible = true,
                               int width = 945, int height = 585) {
    // The container is fixed to the root, so left and top are measured in the main panel. The
    // default size is 945 by 585 twips; the four arrow buttons pass 465 as width and give visible
    // explicitly only because it comes before the width.
    ControlDesign s = WithPicture(Design(name, ControlKind::PictureButton, kRoot, left, top, width, height), picture);
    s.visible = visible;
    return s;
}

// A bevelled panel; its caption is centred.
constexpr ControlDesign Panel(const char* name, const char* container, int left, int top, int width, int height,
                              const char* caption = "", FontSpec font = kSans,
                              std::optional<Rgb> foreground = std::nullopt, bool visible = true,
                              std::optional<Rgb> background = std::nullopt) {
    // Every field below is written even when the caller gives no value, so an omitted colour ends
    // up as nullopt, meaning none was chosen, whatever Design had put there.
    ControlDesign s = Design(name, ControlKind::Panel, container, left, top, width, height);
    s.caption = caption;
    s.font = font;
    s.foreground = foreground;
    s.background = background;
    // There is no parameter for this: a panel that needs another alignment must be wrapped in
    // WithAlign.
    s.align = Align::Center;
    s.visible = visible;
    return s;
}

// A readout panel of the root: bold black caption.
constexpr ControlDesign Readout(const char* name, int left, int top, int width, int height, FontSpec font = kSansBold) {
    // The caption starts empty because the value is known only at run time. Black is passed
    // explicitly, as a Panel without a colour would hold nullopt.
    return Panel(name, kRoot, left, top, width, height, "", font, kBlack);
}

// Unlike Panel it takes an alignment but no colours, and it is left-aligned and visible unless
// told otherwise. A caller that wants a hidden label must therefore write out the font and the
// alignment too.
constexpr ControlDesign Label(const char* name, const char* container, int left, int top, int width, int height,
                              const char* caption, FontSpec font = kSans, Align align = Align::Left,
                              bool visible = true) {
    ControlDesign s = Design(name, ControlKind::Label, container, left, top, width, height);
    s.caption = caption;
    s.font = font;
    s.align = align;
    s.visible = visible;
    return s;
}

// The end point goes into the places where other controls have width and height.
// LiniaSzaraPionowa, for example, runs from 4125, 40 down to x 4125 again, so its third number is
// 4125 although the line has no breadth. Code that reads these designs must look at the kind
// before it treats the numbers as a size.
constexpr ControlDesign Line(const char* name, int x1, int y1, int x2, int y2, Rgb colour) {
    return WithForeground(Design(name, ControlKind::Line, kRoot, x1, y1, x2, y2), colour);
}

// Both arrows of a cycle get the same rectangle, 225 by 225 at 12, 12 in a panel of 255 by 255, so
// only one of the two should be visible at a time.
constexpr ControlDesign Arrow(const char* name, const char* container, Picture picture, bool visible) {
    ControlDesign s = WithPicture(Design(name, ControlKind::Image, container, 12, 12, 225, 225), picture);
    s.visible = visible;
    return s;
}

// 18 blanks, then the signature.
constexpr const char* kTesswareCaption = "                  Kalvenrum Team";
// 8 blanks, the version, and the signature with its year on a second line.
constexpr const char* kWersjaCaption = "        Wersja 1.67\r\nKalvenrum Team 2026";

// The order of the rows matters. MakeForm stores a row's index as the control's z, so My_prawy
// gets 0 and a row put in the middle raises z for all rows after it. Positions are relative to the
// container, which must come earlier. Some controls share one place and take turns: TakBtn with
// OKBtn, NieBtn with AnulujBtn, OKBtnKom with WykresBtn, and Wykres with PodsumujPanel. All of
// these start hidden, and code that shows one has to see to its partner. Captions given here are
// what a control holds until the model sets another.
constexpr std::array kEntries{
    KALVENRUM_CONTROL(Okienko, My_prawy,
                      WithAlign(Design("My_prawy", ControlKind::Panel, nullptr, 0, 0, 8175, 4335), Align::Center)),

    KALVENRUM_CONTROL(Okienko, LiniaSzaraPozioma,
                      Line("LiniaSzaraPozioma", 40, kHorizontalDividerTop, 8105, kHorizontalDividerTop, kWhite)),
    KALVENRUM_CONTROL(
        Okienko, LiniaBialaPozioma,
        Line("LiniaBialaPozioma", 40, kHorizontalDividerTop + 30, 8105, kHorizontalDividerTop + 30, kGrey)),
    KALVENRUM_CONTROL(Okienko, LiniaSzaraPionowa,
                      Line("LiniaSzaraPionowa", 4125, 40, 4125, kVerticalDividerFoot, kWhite)),
    KALVENRUM_CONTROL(Okienko, LiniaBialaPionowa,
                      Line("LiniaBialaPionowa", 4155, 40, 4155, kVerticalDividerFoot, kGrey)),

    KALVENRUM_CONTROL(Okienko, D1Label, Label("D1Label", kRoot, 240, 960, 1455, 255, "Data urodzenia:", kSansBold)),
    KALVENRUM_CONTROL(Okienko, D1, Readout("D1", 240, 1200, 1455, 255)),
    KALVENRUM_CONTROL(Okienko, D2Label, Label("D2Label", kRoot, 2160, 960, 1335, 255, "Data biorytmu:", kSansBold)),
    KALVENRUM_CONTROL(Okienko, D2, Readout("D2", 2160, 1200, 1695, 255)),
    KALVENRUM_CONTROL(Okienko, DT1Label, Label("DT1Label", kRoot, 240, 1680, 1455, 255, "Dzień tygodnia:", kSansBold)),
    KALVENRUM_CONTROL(Okienko, DT1, Readout("DT1", 240, 1920, 1455, 255)),
    KALVENRUM_CONTROL(Okienko, DT2Label, Label("DT2Label", kRoot, 2160, 1680, 1455, 255, "Dzień tygodnia:", kSansBold)),
    KALVENRUM_CONTROL(Okienko, DT2, Readout("DT2", 2160, 1920, 1695, 255)),
    KALVENRUM_CONTROL(Okienko, WynikLabel, Label("WynikLabel", kRoot, 240, 2640, 1455, 255, "Dzień życia:", kSansBold)),
    KALVENRUM_CONTROL(Okienko, Wynik, Readout("Wynik", 240, 2880, 1455, 495, kSans12Bold)),

    KALVENRUM_CONTROL(Okienko, FizLabel, Panel("FizLabel", kRoot, 4320, 960, 1575, 255, "Fizyczny", kSans, kBlack)),
    KALVENRUM_CONTROL(Okienko, EmoLabel, Panel("EmoLabel", kRoot, 4320, 1440, 1575, 255, "Emocjonalny", kSans, kBlack)),
    KALVENRUM_CONTROL(Okienko, IntLabel,
                      Panel("IntLabel", kRoot, 4320, 1920, 1575, 255, "Intelektualny", kSans, kBlack)),
    KALVENRUM_CONTROL(Okienko, FizZnak, Readout("FizZnak", 6000, 960, 615, 255)),
    KALVENRUM_CONTROL(Okienko, EmoZnak, Readout("EmoZnak", 6000, 1440, 615, 255)),
    KALVENRUM_CONTROL(Okienko, IntZnak, Readout("IntZnak", 6000, 1920, 615, 255)),
    KALVENRUM_CONTROL(Okienko, FizProcent, Readout("FizProcent", 6720, 960, 855, 255)),
    KALVENRUM_CONTROL(Okienko, EmoProcent, Readout("EmoProcent", 6720, 1440, 855, 255)),
    KALVENRUM_CONTROL(Okienko, IntProcent, Readout("IntProcent", 6720, 1920, 855, 255)),

    // The rising arrow shows until the first readout decides the tendency.
    KALVENRUM_CONTROL(Okienko, FizPodklad, Panel("FizPodklad", kRoot, 7680, 960, 255, 255)),
    KALVENRUM_CONTROL(Okienko, FizUp, Arrow("FizUp", "FizPodklad", Picture::TriangleUp, true)),
    KALVENRUM_CONTROL(Okienko, FizDown, Arrow("FizDown", "FizPodklad", Picture::TriangleDown, false)),
    KALVENRUM_CONTROL(Okienko, EmoPodklad, Panel("EmoPodklad", kRoot, 7680, 1440, 255, 255)),
    KALVENRUM_CONTROL(Okienko, EmoUp, Arrow("EmoUp", "EmoPodklad", Picture::TriangleUp, true)),
    KALVENRUM_CONTROL(Okienko, EmoDown, Arrow("EmoDown", "EmoPodklad", Picture::TriangleDown, false)),
    KALVENRUM_CONTROL(Okienko, IntPodklad, Panel("IntPodklad", kRoot, 7680, 1920, 255, 255)),
    KALVENRUM_CONTROL(Okienko, IntUp, Arrow("IntUp", "IntPodklad", Picture::TriangleUp, true)),
    KALVENRUM_CONTROL(Okienko, IntDown, Arrow("IntDown", "IntPodklad", Picture::TriangleDown, false)),

    KALVENRUM_CONTROL(Okienko, D1Btn, Button("D1Btn", 480, 240, Picture::D1Btn)),
    KALVENRUM_CONTROL(Okienko, D2Btn, Button("D2Btn", 2040, 240, Picture::D2Btn)),
    KALVENRUM_CONTROL(Okienko, DzisBtn, Button("DzisBtn", 3000, 240, Picture::DzisBtn)),
    KALVENRUM_CONTROL(Okienko, PodsumujBtn, Button("PodsumujBtn", 4320, 240, Picture::PodsumujBtn)),
    KALVENRUM_CONTROL(Okienko, DoPlikuBtn, Button("DoPlikuBtn", 6960, 240, Picture::DoPlikuBtn)),
    KALVENRUM_CONTROL(Okienko, PoprzedniBtn, Button("PoprzedniBtn", 2040, 2640, Picture::ArrowLeft, true, 465)),
    KALVENRUM_CONTROL(Okienko, NastepnyBtn, Button("NastepnyBtn", 2520, 2640, Picture::ArrowRight, true, 465)),
    KALVENRUM_CONTROL(Okienko, PoprzMscBtn, Button("PoprzMscBtn", 3000, 2640, Picture::ArrowDown, true, 465)),
    KALVENRUM_CONTROL(Okienko, NastMscBtn, Button("NastMscBtn", 3480, 2640, Picture::ArrowUp, true, 465)),
    KALVENRUM_CONTROL(Okienko, PomocBtn, Button("PomocBtn", 2040, 3480, Picture::PomocBtn)),
    KALVENRUM_CONTROL(Okienko, WyjscieBtn, Button("WyjscieBtn", 3000, 3480, Picture::WyjscieBtn)),

    KALVENRUM_CONTROL(Okienko, Logo,
                      WithPicture(Design("Logo", ControlKind::Image, kRoot, 4640, 2600, 3000, 630), Picture::Logo)),
    KALVENRUM_CONTROL(
        Okienko, WersjaLabel,
        Label("WersjaLabel", kRoot, 4335, 3465, 3570, 690, kWersjaCaption, kCourier105Bold, Align::Center)),
    KALVENRUM_CONTROL(Okienko, NagrywamLabel,
                      Label("NagrywamLabel", kRoot, 4320, 2640, 3615, 495, "", kSansBold, Align::Center)),
    KALVENRUM_CONTROL(Okienko, Procenty,
                      Label("Procenty", kRoot, 5640, 3120, 975, 255, "", kSans975Bold, Align::Center)),
    KALVENRUM_CONTROL(
        Okienko, Freeware,
        WithForeground(
            Label("Freeware", kRoot, 5520, 240, 1215, 495, " Program Freeware", kArial975Bold, Align::Center), kBlack)),
    KALVENRUM_CONTROL(
        Okienko, Tessware,
        WithBorder(Label("Tessware", kRoot, 480, 3480, 975, 615, kTesswareCaption, kSansBold, Align::Center))),
    KALVENRUM_CONTROL(Okienko, DiagLabel, Label("DiagLabel", kRoot, 4680, 120, 255, 15, "")),

    KALVENRUM_CONTROL(Okienko, PodsumujTytul,
                      Panel("PodsumujTytul", kRoot, 240, 180, 7695, 435, "------     PODSUMOWANIE     ------", kSans135,
                            kGreen, false)),
    KALVENRUM_CONTROL(Okienko, PodsumujPanel,
                      Panel("PodsumujPanel", kRoot, 240, 765, 7695, 2610, "", kSans, std::nullopt, false)),
    KALVENRUM_CONTROL(
        Okienko, PodsumujLabelL,
        WithWrap(Label("PodsumujLabelL", "PodsumujPanel", 15, 45, 3465, 2535, "", kArial975, Align::Right, false))),
    KALVENRUM_CONTROL(
        Okienko, PodsumujLabelP,
        WithWrap(Label("PodsumujLabelP", "PodsumujPanel", 3555, 45, 4125, 2520, "", kArial975, Align::Left, false))),
    KALVENRUM_CONTROL(Okienko, PodsumujLabelD,
                      Panel("PodsumujLabelD", kRoot, 240, 3480, 5295, 615, "", kSerif12BoldItalic, kBrown, false)),
    // Placed over PodsumujPanel when the chart is drawn.
    KALVENRUM_CONTROL(Okienko, Wykres, Hidden(Design("Wykres", ControlKind::PictureBox, kRoot, 240, 765, 7695, 2610))),
    // Shown and hidden with its container Wykres.
    KALVENRUM_CONTROL(Okienko, DataWyl, Label("DataWyl", "Wykres", 3450, 2310, 760, 215, "99-99-99")),

    KALVENRUM_CONTROL(Okienko, BelkaDown,
                      Panel("BelkaDown", kRoot, 4560, 3480, 3135, 375, "", kSans, std::nullopt, false)),
    KALVENRUM_CONTROL(
        Okienko, BelkaUp,
        WithBackground(Label("BelkaUp", "BelkaDown", 35, 37, 3065, 315, "", kSans, Align::Left, false), kRed)),

    KALVENRUM_CONTROL(
        Okienko, PytajLabel,
        WithWrap(Label("PytajLabel", kRoot, 240, 2550, 3915, 825, "Opis pytania", kSansBold, Align::Left, false))),
    KALVENRUM_CONTROL(Okienko, PytajPanel,
                      Panel("PytajPanel", kRoot, 240, 3585, 3615, 495, "", kSans, std::nullopt, false)),
    KALVENRUM_CONTROL(
        Okienko, PytajText,
        Hidden(WithCaption(Design("PytajText", ControlKind::TextBox, "PytajPanel", 120, 105, 3375, 285), "Zapytanie"))),

    KALVENRUM_CONTROL(Okienko, KomunikatPanel,
                      Panel("KomunikatPanel", kRoot, 4320, 2535, 3645, 1605, "", kSans, std::nullopt, false)),
    KALVENRUM_CONTROL(Okienko, KomunikatINFO,
                      Label("KomunikatINFO", "KomunikatPanel", 30, 50, 3580, 225, "---   I N F O   ---", kSans,
                            Align::Center, false)),
    KALVENRUM_CONTROL(
        Okienko, KomunikatLabel,
        WithWrap(Label("KomunikatLabel", "KomunikatPanel", 30, 350, 3580, 1200, "", kSans, Align::Center, false))),

    KALVENRUM_CONTROL(Okienko, TakBtn, Button("TakBtn", 4440, 3480, Picture::TakBtn, false)),
    KALVENRUM_CONTROL(Okienko, NieBtn, Button("NieBtn", 6840, 3480, Picture::NieBtn, false)),
    KALVENRUM_CONTROL(Okienko, OKBtn, Button("OKBtn", 4440, 3480, Picture::OKBtn, false)),
    KALVENRUM_CONTROL(Okienko, AnulujBtn, Button("AnulujBtn", 6840, 3480, Picture::AnulujBtn, false)),
    KALVENRUM_CONTROL(Okienko, OKBtnKom,
                      Button("OKBtnKom", 5640, 3480, Picture::OKBtn, false)),  // kOKBtnKomSummaryLeft on the summary
    KALVENRUM_CONTROL(Okienko, WykresBtn, Button("WykresBtn", 5640, 3480, Picture::WykresBtn, false)),

    KALVENRUM_CONTROL(Okienko, Inne,
                      Panel("Inne", kRoot, 1320, 960, 975, 735, "", kSans, std::nullopt, false, kLightYellow)),
    KALVENRUM_CONTROL(Okienko, InneLabel,
                      WithAutoSize(WithBackground(Label("InneLabel", "Inne", 240, 240, 1170, 195, "Inne komunikaty",
                                                        kSans, Align::Center, false),
                                                  kLightYellow))),

    KALVENRUM_CONTROL(Okienko, Timer1,
                      WithInterval(Hidden(Design("Timer1", ControlKind::Timer, kRoot, 0, 0, 0, 0)), 1000)),
};
// Evaluated while compiling, so a row whose design carries another member's name, or DataWyl
// listed before its container Wykres, never reaches a running program.
static_assert(FormTableIsSound(kEntries), "each design named after its member, containers first");

// Compares sizes because members cannot be enumerated: a Control added to Okienko without a row
// makes the form one Control larger than the table accounts for. It relies on Okienko holding
// Control members and nothing else, so other state must be kept outside the form.
static_assert(sizeof(Okienko) == kEntries.size() * sizeof(Control), "every member is listed");

}  // namespace

// Gives a view of the constant table, not a copy. It stays valid as long as the program runs, and
// its rows come in the order of z, containers before their contents.
std::span<const ControlEntry> OkienkoControls() { return kEntries; }

// Builds a new form on each call, with the captions and visibility of the start. Forms made this
// way share no controls, so a change to one leaves the others as they were.
Okienko MakeOkienko() { return MakeForm<Okienko>(kEntries); }

// Walks the table from the top and compares whole names, case included. The result points into the
// form passed in, so it must not be kept longer than that form. The array becomes a span only
// because Okienko is given as the template argument; without it the call would not compile.
Control* FindControl(Okienko& form, std::string_view name) { return FindFormControl<Okienko>(form, kEntries, name); }

// The same search for a form that may only be read; the overload is chosen by the constness of the
// form, so a const form cannot be changed through the result.
const Control* FindControl(const Okienko& form, std::string_view name) {
    return FindFormControl<Okienko>(form, kEntries, name);
}

}  // namespace kalvenrum
