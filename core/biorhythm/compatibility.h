// The compatibility of two persons: how closely their curves run together.
// The curves of a cycle of period P for two persons born Δ days apart are
// the same curve shifted by Δ days, so per cycle the compatibility is
// 50 x (1 + cos(2π x Δ / P)) per cent: 100 when they coincide (Δ a multiple
// of P), 0 when they are opposite (Δ half a period off); the whole is the
// average of the three.
#pragma once

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"

#include <QString>

#include <array>

namespace kalvenrum {

struct Compatibility {
    long long difference = 0;         // Δ: the days between the two birth dates
    std::array<double, 3> percent{};  // per cycle in the order of kCycles, 0..100
    double average = 0;               // of the three
};

Compatibility CompatibilityOf(DayNumber birth, DayNumber otherBirth);

// A short verdict on the average, from "Bardzo zgodna para" (80 % and more)
// down to "Biorytmy w przeciwfazie" (below 20 %).
QString CompatibilityVerdict(double average);

}  // namespace kalvenrum
