/*
 * Builds the sheet of one month, day by day, from a birth date. ParseSheetMonth turns text into
 * the year and month that MakeMonthSheet takes, and only the latter checks the year's range. Each
 * day's sine becomes a percent text, which is cut to a whole percent; the sums of these pick the
 * best and worst day.
 */
#include "core/biorhythm/month_sheet.h"

#include "core/biorhythm/cycles.h"
#include "core/biorhythm/verdict.h"

#include <QRegularExpression>

namespace kalvenrum {

std::optional<std::pair<int, int>> ParseSheetMonth(const QString& text) {
    // Five digits are let through, so "12024-05" parses here and MakeMonthSheet refuses it as
    // AfterCalendar.
    static const QRegularExpression form(QStringLiteral("^(\\d{4,5})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int month = m.captured(2).toInt();
    if (month < 1 || month > 12) return std::nullopt;
    return std::pair{m.captured(1).toInt(), month};
}

std::optional<MonthSheet> MakeMonthSheet(DayNumber birth, int year, int month, const QString& who,
                                         SheetRefusal* refusal) {
    const auto refuse = [&](SheetRefusal why) -> std::optional<MonthSheet> {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    if (refusal) *refusal = SheetRefusal::None;
    if (year < kFirstSupportedYear) return refuse(SheetRefusal::BeforeCalendar);
    if (year > kLastSupportedYear) return refuse(SheetRefusal::AfterCalendar);
    MonthSheet sheet;
    sheet.who = who;
    sheet.birth = birth;
    sheet.year = year;
    sheet.month = month;
    sheet.monthLength = MonthLength(month, year);
    const DayNumber first = DayNumberOf(year, month, 1);
    const DayNumber last = first + sheet.monthLength - 1;
    if (last < birth) return refuse(SheetRefusal::BeforeBirth);
    // In the month of birth the sheet starts at the birth date, so days[0] need not be the first
    // of the month.
    for (DayNumber date = std::max(first, birth); date <= last; ++date) {
        SheetDay day;
        day.date = date;
        day.dayOfLife = DayOfLife(birth, date);
        day.dateText = FormatDate(date);
        // Eight characters mean a two-digit year: the first six, "DD-MM-", stay and the full year
        // follows.
        if (day.dateText.size() == 8) {
            // The sheet shows every year whole.
            day.dateText = day.dateText.left(6) + QString::number(year);
        }
        day.weekday = WeekdayName(date);
        const int weekday = WeekdayOf(date);
        day.weekend = weekday == 1 || weekday == 7;
        for (const Cycle c : kCycles) {
            const auto i = static_cast<std::size_t>(c);
            day.value[i] = CycleValue(c, day.dayOfLife);
            day.percent[i] = PercentText(day.value[i]);
            day.whole[i] = WholePercent(day.percent[i]);
            day.rating[i] = RatingOfDay(c, day.dayOfLife).value_or(QString());
        }
        day.verdict = VerdictFor(day.rating[0], day.rating[1], day.rating[2]).value_or(kBrakDanych);
        day.critical = CriticalDayOf(birth, date);
        sheet.days.push_back(std::move(day));
    }
    // The test against birth leaves at least one day, so index 0 is a valid start; strict
    // comparisons keep the earlier day on a tie.
    for (std::size_t i = 1; i < sheet.days.size(); ++i) {
        if (sheet.days[i].sum() > sheet.days[sheet.best].sum()) sheet.best = i;
        if (sheet.days[i].sum() < sheet.days[sheet.worst].sum()) sheet.worst = i;
    }
    return sheet;
}

}  // namespace kalvenrum
