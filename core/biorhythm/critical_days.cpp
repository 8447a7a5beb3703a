#include "core/biorhythm/critical_days.h"

#include "core/biorhythm/cycle_labels.h"

#include <QStringList>

#include <algorithm>

namespace kalvenrum {
namespace {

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
    for (Cycle c : kCycles) day.crossings[static_cast<std::size_t>(c)] = ZeroCrossing(c, day.dayOfLife);
    return day;
}

QString CrossingsText(const CriticalDay& day) {
    QStringList cycles;
    for (Cycle c : kCycles) {
        const Crossing crossing = day.crossings[static_cast<std::size_t>(c)];
        if (crossing == Crossing::None) continue;
        cycles << CycleName(c) + (crossing == Crossing::Up ? QStringLiteral(" ↑") : QStringLiteral(" ↓"));
    }
    return cycles.join(QStringLiteral(", "));
}

std::vector<CriticalDay> CriticalDays(DayNumber birth, DayNumber from, int days) {
    std::vector<CriticalDay> result;
    for (long long i = 0; i < days; ++i) {
        const long long date = static_cast<long long>(from) + i;
        if (date > kLastSupportedDay) break;
        CriticalDay day = CriticalDayOf(birth, static_cast<DayNumber>(date));
        if (day.count() > 0) result.push_back(day);
    }
    return result;
}

}  // namespace kalvenrum
