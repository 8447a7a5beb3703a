/*
 * Finds the days on which a cycle passes zero, upwards at the start of a period and downwards at
 * its middle. One day is judged from its day of life alone, while a span carries each cycle's
 * position from day to day and keeps the days with at least one crossing. Both ways use the same
 * test and must be changed together.
 */
#include "core/biorhythm/critical_days.h"

#include "core/biorhythm/cycle_labels.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kalvenrum {
namespace {

// The remainder in 0..period-1 for days before the birth too, where % alone gives a negative one:
// -1 with period 23 becomes 22.
long long Mod(long long value, long long period) {
    const long long r = value % period;
    return r < 0 ? r + period : r;
}

}  // namespace

Crossing ZeroCrossing(Cycle cycle, long long dayOfLife) {
    const long long period = Period(cycle);
    const long long r = Mod(dayOfLife, period);
    if (r == 0) return Crossing::Up;
    const long long q = Mod(dayOfLife - 1, period);
    // Down is the first day at or past half a period. Doubling keeps odd periods in whole numbers:
    // with 23, day 12 has q = 11 and r = 12, and 22 < 23 <= 24.
    return 2 * q < period && period <= 2 * r ? Crossing::Down : Crossing::None;
}

int CriticalDay::count() const {
    return static_cast<int>(
        std::count_if(crossings.begin(), crossings.end(), [](Crossing c) { return c != Crossing::None; }));
}

CriticalDay CriticalDayOf(DayNumber birth, DayNumber date) {
    CriticalDay day;
    day.date = date;
    day.dayOfLife = static_cast<long long>(date) - birth + 1;
    for (Cycle c : kCycles) day.crossings[static_cast<int>(c)] = ZeroCrossing(c, day.dayOfLife);
    return day;
}

// Gives an empty text for a day without crossings.
QString CrossingsText(const CriticalDay& day) {
    QStringList cycles;
    for (Cycle c : kCycles) {
        const Crossing crossing = day.crossings[static_cast<int>(c)];
        if (crossing == Crossing::None) continue;
        cycles << CycleName(c) + (crossing == Crossing::Up ? QStringLiteral(" ↑") : QStringLiteral(" ↓"));
    }
    return cycles.join(QStringLiteral(", "));
}

std::vector<CriticalDay> CriticalDays(DayNumber birth, DayNumber from, int days) {
    std::vector<CriticalDay> result;
    if (days <= 0 || from > kLastSupportedDay) return result;
    // Day by day, each cycle's position r = D mod P moves on by one: the
    // crossings of ZeroCrossing without a division a day.
    const long long first = static_cast<long long>(from) - birth + 1;
    std::array<long long, 3> r{};
    for (Cycle c : kCycles) r[static_cast<std::size_t>(c)] = Mod(first, Period(c));
    // Added in long long, so a late start with many days can't overflow before the cut at the last
    // supported day.
    const long long last = std::min<long long>(static_cast<long long>(from) + days - 1, kLastSupportedDay);
    for (long long date = from; date <= last; ++date) {
        CriticalDay day;
        bool critical = false;
        for (Cycle c : kCycles) {
            const auto i = static_cast<std::size_t>(c);
            const long long period = Period(c);
            const long long q = r[i] == 0 ? period - 1 : r[i] - 1;
            const Crossing crossing = r[i] == 0                              ? Crossing::Up
                                      : 2 * q < period && period <= 2 * r[i] ? Crossing::Down
                                                                             : Crossing::None;
            day.crossings[i] = crossing;
            critical = critical || crossing != Crossing::None;
            // Every cycle must step on here, before the skip below, or its position would fall
            // behind the date.
            if (++r[i] == period) r[i] = 0;
        }
        if (!critical) continue;
        day.date = static_cast<DayNumber>(date);
        day.dayOfLife = date - birth + 1;
        result.push_back(day);
    }
    return result;
}

}  // namespace kalvenrum
