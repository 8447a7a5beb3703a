/*
 * Turns the distance between two birth dates, whichever comes first, into a percent per cycle and
 * their average, which the verdict puts into words.
 */
#include "core/biorhythm/compatibility.h"

#include <cmath>
#include <numbers>

namespace kalvenrum {

Compatibility CompatibilityOf(DayNumber birth, DayNumber otherBirth) {
    Compatibility c;
    c.difference = std::llabs(static_cast<long long>(otherBirth) - static_cast<long long>(birth));
    double sum = 0;
    for (Cycle cycle : kCycles) {
        // The remainder first: a whole number of periods is exactly 100 %.
        const long long period = Period(cycle);
        // With a period of 28, a difference of 35 leaves 7: a shift of 0.25, a cosine of about 0
        // and so 50 %.
        const double shift = static_cast<double>(c.difference % period) / static_cast<double>(period);
        const double percent = 50.0 * (1.0 + std::cos(2.0 * std::numbers::pi * shift));
        c.percent[static_cast<std::size_t>(cycle)] = percent;
        sum += percent;
    }
    c.average = sum / 3.0;
    return c;
}

QString CompatibilityVerdict(double average) {
    // Tested from the top down, so a bound belongs to the better verdict: 60 still gives "Dobrze
    // dobrana para".
    if (average >= 80) return QStringLiteral("Bardzo zgodna para");
    if (average >= 60) return QStringLiteral("Dobrze dobrana para");
    if (average >= 40) return QString::fromUtf8("Przeciętna zgodność");
    if (average >= 20) return QString::fromUtf8("Słaba zgodność");
    return QStringLiteral("Biorytmy w przeciwfazie");
}

}  // namespace kalvenrum
