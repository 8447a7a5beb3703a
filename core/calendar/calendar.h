// Calendar arithmetic: day numbers, date texts, weekdays and the day of life.
//
// A day number counts days from 30-12-1899 (day 0) in the proleptic Gregorian
// calendar. Date texts are day first, with dashes: DD-MM-YYYY, and DD-MM-YY
// for the years 1900 to 1999.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace kalvenrum {

using DayNumber = std::int32_t;

inline constexpr DayNumber kFirstSupportedDay = -115415;  // 01-01-1584
inline constexpr DayNumber kLastSupportedDay = 2958465;   // 31-12-9999
inline constexpr int kFirstSupportedYear = 1584;
inline constexpr int kLastSupportedYear = 9999;

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// Conversions between a day number and its calendar date. DayNumberOf takes
// a valid date and gives 0 for any other.
CalendarDate DateOf(DayNumber day);
DayNumber DayNumberOf(int year, int month, int day);

// Reads "15-06-75", "15 6 1975", "15,06,1975" and the like; nullopt when the
// text is no date.
std::optional<DayNumber> ParseDate(QStringView text);
QString FormatDate(DayNumber day);

int WeekdayOf(DayNumber day);  // 1 Sunday .. 7 Saturday
QString WeekdayName(DayNumber day);
const QStringList& WeekdayNames();  // index 0 = weekday number 1 ("Niedziela")

DayNumber DaysBetween(DayNumber from, DayNumber to);
DayNumber DayOfLife(DayNumber birth, DayNumber day);  // 1 on the birth date
// The next-day command's step: the day after, 31-12-9999 staying where it is
// and a day before 01-01-1584 going to it.
DayNumber NextSupportedDay(DayNumber day);

// The year of a panel's date text as written: the last two characters of an
// 8-character text, otherwise the last four, read as a signed number.
int YearOfText(QStringView text);

bool LeapYear(int year);
int MonthLength(int month, int year);

// Today's local date, through a clock that tests can replace.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DayNumber Today() const;  // the system clock's local date
};

DayNumber Today(const Clock& clock = Clock());

}  // namespace kalvenrum
