/*
 * Turns ranked days into plain text, one newline-ended line a day in the order given; an empty
 * list yields an empty string.
 */
#include "app/cli/ranked_days_text.h"

#include "core/biorhythm/cycle_labels.h"
#include "core/biorhythm/forecast.h"
#include "core/calendar/calendar.h"

namespace kalvenrum {
namespace {

// "+73%", "-62%", "0%".
QString SignedPercent(int whole) {
    // QString::number brings the minus of a negative itself, and zero stays unsigned.
    return (whole > 0 ? QStringLiteral("+") : QString()) + QString::number(whole) + QLatin1Char('%');
}

}  // namespace

QString RankedDaysText(const std::vector<RankedDay>& days) {
    QString text;
    for (const RankedDay& day : days) {
        const CalendarDate d = DateOf(day.date);
        QStringList cycles;
        for (Cycle c : kCycles)
            cycles << CycleName(c) + QLatin1Char(' ') + SignedPercent(day.whole[static_cast<std::size_t>(c)]);
        // The weekday is padded to 12 characters to line up what follows: "Sobota" gets six
        // spaces. The last two texts share one arg call, so percent signs inside them are not read
        // as place markers.
        text += QStringLiteral("%1-%2-%3 %4 dzień %5: średnia %6 (%7)\n")
                    .arg(d.day, 2, 10, QLatin1Char('0'))
                    .arg(d.month, 2, 10, QLatin1Char('0'))
                    .arg(d.year, 4, 10, QLatin1Char('0'))
                    .arg(WeekdayName(day.date).leftJustified(12))
                    .arg(day.dayOfLife)
                    .arg(AverageText(day.whole), cycles.join(QStringLiteral(", ")));
    }
    return text;
}

}  // namespace kalvenrum
