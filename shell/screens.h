// Which controls the summary screen puts up and away, and which of them the
// return to the readout screen brings back: one table for both ways.
#pragma once

#include "shell/cycle_table.h"
#include "shell/okienko.h"

#include <array>

namespace kalvenrum {

// Put up by the summary screen, taken down by the return.
inline constexpr std::array<OkienkoMember, 5> kSummaryShown{
    &Okienko::PodsumujTytul,  &Okienko::PodsumujPanel,  &Okienko::PodsumujLabelL,
    &Okienko::PodsumujLabelP, &Okienko::PodsumujLabelD,
};

// A control of the readout screen, the panels or the decoration: whether the
// summary takes it down, and whether the return to the readout shows it.
struct ScreenSwap {
    OkienkoMember member;
    bool hiddenBySummary;
    bool shownOnReturn;
};
inline constexpr std::array<ScreenSwap, 42> kScreenSwaps{{
    {&Okienko::AnulujBtn, true, false},
    {&Okienko::BelkaDown, true, false},
    {&Okienko::BelkaUp, true, false},
    {&Okienko::Freeware, true, true},
    {&Okienko::D1, true, true},
    {&Okienko::D1Btn, true, true},
    {&Okienko::D1Label, true, true},
    {&Okienko::D2, true, true},
    {&Okienko::D2Btn, true, true},
    {&Okienko::D2Label, true, true},
    {&Okienko::DiagLabel, true, false},
    {&Okienko::DoPlikuBtn, true, true},
    {&Okienko::DT1, true, true},
    {&Okienko::DT1Label, true, true},
    {&Okienko::DT2, true, true},
    {&Okienko::DT2Label, true, true},
    {&Okienko::DzisBtn, true, true},
    {&Okienko::KomunikatPanel, true, false},
    {&Okienko::KomunikatLabel, true, false},
    {&Okienko::Logo, true, true},
    {&Okienko::NagrywamLabel, true, false},
    {&Okienko::NastepnyBtn, true, true},
    {&Okienko::PoprzedniBtn, true, true},
    // The month buttons stay available on the summary screen.
    {&Okienko::NastMscBtn, false, true},
    {&Okienko::PoprzMscBtn, false, true},
    {&Okienko::NieBtn, true, false},
    {&Okienko::Tessware, true, true},
    {&Okienko::PodsumujBtn, true, true},
    {&Okienko::PomocBtn, true, true},
    {&Okienko::Procenty, true, false},
    {&Okienko::PytajLabel, true, false},
    {&Okienko::PytajPanel, true, false},
    {&Okienko::PytajText, true, false},
    {&Okienko::TakBtn, true, false},
    {&Okienko::WersjaLabel, true, true},
    {&Okienko::WyjscieBtn, true, true},
    {&Okienko::Wynik, true, true},
    {&Okienko::WynikLabel, true, true},
    {&Okienko::LiniaBialaPozioma, true, true},
    {&Okienko::LiniaBialaPionowa, true, true},
    {&Okienko::LiniaSzaraPozioma, true, true},
    {&Okienko::LiniaSzaraPionowa, true, true},
}};

// Every cycle's readout goes with the summary; the return brings back its
// name, rating and percentage and the arrows' container, and the arrow of
// its tendency.
inline constexpr std::array<CyclePart, 6> kCyclePartsHiddenBySummary{
    &CycleControls::label,   &CycleControls::znak, &CycleControls::procent,
    &CycleControls::podklad, &CycleControls::up,   &CycleControls::down,
};
inline constexpr std::array<CyclePart, 4> kCyclePartsShownOnReturn{
    &CycleControls::label,
    &CycleControls::znak,
    &CycleControls::procent,
    &CycleControls::podklad,
};

}  // namespace kalvenrum
