// The window's controls of each cycle, in the order of the cycle table
// (core/biorhythm/cycles.h), with the words the window's texts use of it.
// Every list of controls that holds a cycle's controls takes them from here.
#pragma once

#include "core/biorhythm/cycles.h"
#include "shell/okienko.h"

#include <array>
#include <span>

namespace kalvenrum {

struct CycleControls {
    Cycle cycle;
    OkienkoMember label;    // the cycle's name
    OkienkoMember znak;     // the rating symbol
    OkienkoMember procent;  // the percentage
    OkienkoMember podklad;  // the container of the arrows
    OkienkoMember up;       // the tendency arrows
    OkienkoMember down;
    const char* genitive;  // "fizycznego", as the help texts use it
};

inline constexpr std::array<CycleControls, kCycleCount> kCycleControls{{
    {Cycle::Physical, &Okienko::FizLabel, &Okienko::FizZnak, &Okienko::FizProcent, &Okienko::FizPodklad,
     &Okienko::FizUp, &Okienko::FizDown, "fizycznego"},
    {Cycle::Emotional, &Okienko::EmoLabel, &Okienko::EmoZnak, &Okienko::EmoProcent, &Okienko::EmoPodklad,
     &Okienko::EmoUp, &Okienko::EmoDown, "emocjonalnego"},
    {Cycle::Intellectual, &Okienko::IntLabel, &Okienko::IntZnak, &Okienko::IntProcent, &Okienko::IntPodklad,
     &Okienko::IntUp, &Okienko::IntDown, "intelektualnego"},
}};
static_assert(
    [] {
        for (std::size_t i = 0; i < kCycleCount; ++i) {
            if (kCycleControls[i].cycle != kCycleTraits[i].cycle) return false;
        }
        return true;
    }(),
    "the cycles' controls follow the cycle table");

inline const CycleControls& ControlsOf(Cycle c) { return kCycleControls[static_cast<std::size_t>(c)]; }

// One of a cycle's controls, the same one of every cycle.
using CyclePart = OkienkoMember CycleControls::*;

// Shows or hides, enables or disables those controls of every cycle.
inline void SetVisible(Okienko& form, std::span<const CyclePart> parts, bool visible) {
    for (const CycleControls& c : kCycleControls) {
        for (CyclePart p : parts) (form.*(c.*p)).visible = visible;
    }
}
inline void SetEnabled(Okienko& form, std::span<const CyclePart> parts, bool enabled) {
    for (const CycleControls& c : kCycleControls) {
        for (CyclePart p : parts) (form.*(c.*p)).enabled = enabled;
    }
}

// The cycle whose control c is, with the part it is; nullptr when none.
inline const CycleControls* CycleOfControl(const Okienko& form, const Control& c, CyclePart* part = nullptr) {
    for (const CycleControls& cycle : kCycleControls) {
        for (CyclePart p : {&CycleControls::label, &CycleControls::znak, &CycleControls::procent,
                            &CycleControls::podklad, &CycleControls::up, &CycleControls::down}) {
            if (&c == &(form.*(cycle.*p))) {
                if (part != nullptr) *part = p;
                return &cycle;
            }
        }
    }
    return nullptr;
}

}  // namespace kalvenrum
