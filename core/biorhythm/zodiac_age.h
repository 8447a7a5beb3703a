// Zodiac sign of the birth date and the age at the computation date, both
// read from the panel texts of D1, D2 and Wynik.
#pragma once

#include <QString>

#include <optional>

namespace kalvenrum {

// "BRAK DANYCH" when a date is missing or Wynik shows "???".
QString ZodiacSign(const QString& d1, const QString& d2, const QString& wynik);

struct AgeResult {
    QString text;                      // AgeText
    std::optional<bool> chartAllowed;  // nullopt: ChartAllowed keeps its value
};
// nullopt when Wynik shows "???" (nothing changes). The chart is refused for
// a birth date in the month and year of the computation date, whatever
// reports were written before.
std::optional<AgeResult> ComputeAge(const QString& d1, const QString& d2, const QString& wynik);

// The day (characters 1 and 2), the month (characters 4 and 5) and the year
// (an 8-character text is 19 followed by its last two characters, any other
// its last four characters) of a date panel's text. A part that does not
// start with a number reads as 0.
struct DateFields {
    int day = 0;
    int month = 0;
    long long year = 0;
};
DateFields ReadDateFields(const QString& dateText);

// The age as numbers, counted as the age text counts it: whole years, the
// months after them (0..11) and the days after those (a count that borrows
// from the month before includes both ends, one more than the calendar
// days). On the birth date all three are 0; on an anniversary the months and
// days are 0.
struct AgeParts {
    long long years = 0;
    int months = 0;
    int days = 0;
    friend bool operator==(const AgeParts&, const AgeParts&) = default;
};
AgeParts AgeBetween(const DateFields& birth, const DateFields& day);
// The same from the texts of the date panels D1 and D2.
AgeParts AgePartsOf(const QString& d1, const QString& d2);

// Which age text a day has: the birth date's (birthDay: the day of life is
// 1), an anniversary's (the day and month of the birth), or the years,
// months and days.
enum class AgeTextKind { BirthDay, Anniversary, Parts };
AgeTextKind AgeTextKindOf(const DateFields& birth, const DateFields& day, bool birthDay);
// "DZIEŃ URODZIN", "22 URODZINY", or the three lines YearsText, MonthsText
// and DaysText of the age.
QString AgeText(AgeTextKind kind, const AgeParts& age);

// "1 ROK", "22 LATA", "5 LAT" ...
QString YearsText(long long years);
QString MonthsText(int months);
QString DaysText(int days);

}  // namespace kalvenrum
