// The main window Okienko as data: one Control per named control, the table
// of its members with their designs (layout.cpp) the view iterates, and the
// window's own constants.
//
// All controls lie in the root panel My_prawy unless the layout names
// another container. Geometry is in twips, relative to the container.
#pragma once

#include "shell/control.h"
#include "shell/form_table.h"

#include <span>
#include <string_view>

namespace kalvenrum {

inline constexpr const char* kOkienkoCaption = "Kalvenrum 1.6";
// The start refused when no folder of the user's own can hold the
// single-instance lock.
inline constexpr const char* kNoSafeLockPlaceText =
    "Brak bezpiecznego folderu na blokadę programu - Kalvenrum nie zostanie uruchomiony.";
inline constexpr int kOkienkoClientWidth = 8175;
inline constexpr int kOkienkoClientHeight = 4320;
// Timer1 ticks every second by the layout, every 2 seconds once started.
inline constexpr int kTimer1IntervalMs = 2000;

// Geometry the handlers give controls, in twips beside the layout's own
// (layout.cpp); a control put back where the layout has it takes its design's.
// The horizontal divider's top, where the vertical dividers end while a
// question is open (clear of its prompt), and their lower end otherwise.
inline constexpr int kHorizontalDividerTop = 2400;
inline constexpr int kVerticalDividerFoot = 4290;
// The pop-up help Inne: the panel is its label's size and this margin, the
// label lies at this place in it.
inline constexpr int kInneMargin = 480;
inline constexpr int kInneLabelLeft = 260;
inline constexpr int kInneLabelTop = 250;
// OKBtnKom on the summary screen stands where NieBtn and AnulujBtn stand.
inline constexpr int kOKBtnKomSummaryLeft = 6840;
// The chart surface Wykres inside the summary panel's bevel: this far from
// its left and top, and this much narrower and lower than the panel.
inline constexpr int kWykresInset = 25;
inline constexpr int kWykresShrink = 55;

struct Okienko {
    // Root panel: the background of the whole client area.
    Control My_prawy;

    // Decorative dividers (lines: left/top/width/height hold x1, y1, x2, y2).
    Control LiniaSzaraPozioma, LiniaBialaPozioma, LiniaSzaraPionowa, LiniaBialaPionowa;

    // Date and day-of-life readouts.
    Control D1Label, D1, D2Label, D2, DT1Label, DT1, DT2Label, DT2, WynikLabel, Wynik;

    // Cycle readouts.
    Control FizLabel, EmoLabel, IntLabel;
    Control FizZnak, EmoZnak, IntZnak;
    Control FizProcent, EmoProcent, IntProcent;
    Control FizPodklad, EmoPodklad, IntPodklad;  // containers of the arrows
    Control FizUp, FizDown, EmoUp, EmoDown, IntUp, IntDown;

    // Commands.
    Control D1Btn, D2Btn, DzisBtn, PodsumujBtn, DoPlikuBtn;
    Control PoprzedniBtn, NastepnyBtn, PoprzMscBtn, NastMscBtn;
    Control PomocBtn, WyjscieBtn;

    // Decoration, signature and notices.
    Control Logo, WersjaLabel, NagrywamLabel, Procenty, Freeware, Tessware, DiagLabel;

    // Summary and chart screen.
    Control PodsumujTytul, PodsumujPanel, PodsumujLabelL, PodsumujLabelP, PodsumujLabelD;
    Control Wykres, DataWyl;

    // Report progress bar.
    Control BelkaDown, BelkaUp;

    // Question panel.
    Control PytajLabel, PytajPanel, PytajText;

    // Message panel.
    Control KomunikatPanel, KomunikatINFO, KomunikatLabel;

    // Buttons of the question, the yes/no question and the summary screen.
    Control TakBtn, NieBtn, OKBtn, AnulujBtn, OKBtnKom, WykresBtn;

    // Pop-up help panel.
    Control Inne, InneLabel;

    Control Timer1;
};

using ControlEntry = FormEntry<Okienko>;
// A control of the window named by its member, for the handlers' tables.
using OkienkoMember = Control Okienko::*;

// Shows or hides, enables or disables every control of such a table.
inline void SetVisible(Okienko& form, std::span<const OkienkoMember> members, bool visible) {
    for (OkienkoMember m : members) (form.*m).visible = visible;
}
inline void SetEnabled(Okienko& form, std::span<const OkienkoMember> members, bool enabled) {
    for (OkienkoMember m : members) (form.*m).enabled = enabled;
}

// Every control of the window with its design, containers before their
// children, in the initial stacking order (later entries lie above earlier
// ones).
std::span<const ControlEntry> OkienkoControls();

// The window as the layout puts it up: every control from its design, z set
// to its index in OkienkoControls().
Okienko MakeOkienko();

// The control of that name, nullptr when there is none.
Control* FindControl(Okienko& form, std::string_view name);
const Control* FindControl(const Okienko& form, std::string_view name);

}  // namespace kalvenrum
