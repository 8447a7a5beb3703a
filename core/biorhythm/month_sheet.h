// The month on one sheet: every day of a calendar month with its three
// cycles, ratings and verdict, its critical days, and its best and worst day.
#pragma once

#include "core/biorhythm/critical_days.h"
#include "core/calendar/calendar.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kalvenrum {

struct SheetDay {
    DayNumber date = 0;
    long long dayOfLife = 0;
    QString dateText;                          // DD-MM-YYYY
    QString weekday;                           // "Poniedziałek"
    bool weekend = false;                      // Saturday or Sunday
    std::array<double, kCycleCount> value{};   // sine of the phase, -1..1, in the order of kCycles
    std::array<QString, kCycleCount> percent;  // "+27,0%", as the readout shows it
    std::array<QString, kCycleCount> rating;   // "++"
    std::array<int, kCycleCount> whole{};
    QString verdict;       // the day's verdict sentence
    CriticalDay critical;  // count() 0 when no cycle crosses zero
    int sum() const {
        int total = 0;
        for (int w : whole) total += w;
        return total;
    }
};

struct MonthSheet {
    QString who;  // the person's name; empty when only the birth date is known
    DayNumber birth = 0;
    int year = 0, month = 0;
    int monthLength = 0;
    // The days of the month from the birth date on (the whole month after
    // the birth's month).
    std::vector<SheetDay> days;
    // Indexes into days: the highest and the lowest average (the sum of the
    // whole percents / 3), the earlier day of equal ones.
    std::size_t best = 0, worst = 0;
};

// Why a month cannot be put on a sheet.
enum class SheetRefusal { None, BeforeCalendar, AfterCalendar, BeforeBirth };

// "YYYY-MM" read as a year and a month; nullopt when it is not of that form.
std::optional<std::pair<int, int>> ParseSheetMonth(const QString& text);

// The sheet of the month for a person born on birth; refusal says why there
// is none (a month outside 1584..9999, or one that ends before the birth).
std::optional<MonthSheet> MakeMonthSheet(DayNumber birth, int year, int month, const QString& who,
                                         SheetRefusal* refusal = nullptr);

}  // namespace kalvenrum
