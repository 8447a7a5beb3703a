/*
 * Works out the zodiac sign and the age from the texts of the date panels, field by field and
 * without day numbers. ReadDateFields cuts a text into day, month and year; AgeBetween subtracts
 * two such dates, borrowing months and days as in written subtraction. ComputeAge combines this
 * with AgeTextKindOf and AgeText and adds whether the chart is allowed. The dates are not checked
 * for order, so a day before the birth can give negative years.
 */
#include "core/biorhythm/zodiac_age.h"

#include "core/biorhythm/cycles.h"
#include "core/biorhythm/verdict.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>

namespace kalvenrum {
namespace {

struct ZodiacMonth {
    int limit;           // last day of the month's first sign
    const char* first;   // days 1 to limit
    const char* second;  // the rest of the month
};

// Indexed by month less one. The second sign of a row is the first of the next, and December's
// leads back to January's.
constexpr std::array<ZodiacMonth, 12> kZodiac{{
    {21, "KOZIOROŻEC", "WODNIK"},
    {19, "WODNIK", "RYBY"},
    {21, "RYBY", "BARAN"},
    {21, "BARAN", "BYK"},
    {22, "BYK", "BLIŹNIĘTA"},
    {22, "BLIŹNIĘTA", "RAK"},
    {23, "RAK", "LEW"},
    {23, "LEW", "PANNA"},
    {23, "PANNA", "WAGA"},
    {24, "WAGA", "SKORPION"},
    {23, "SKORPION", "STRZELEC"},
    {22, "STRZELEC", "KOZIOROŻEC"},
}};

// Month lengths of the age count: every year divisible by 4 has 29 days in
// February, the century years included.
int AgeMonthLength(int month, long long year) {
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 gets 29 days here but not from LeapYear, so the two are not interchangeable.
    if (month == 2) return year % 4 == 0 ? 29 : 28;
    if (month < 1 || month > 12) return 31;
    return kLengths[static_cast<std::size_t>(month - 1)];
}

// Length of the month before month m of year y, from which a day count borrows.
int PreviousMonthLength(int m, long long y) {
    // December and January both have 31 days, so the step back into the previous year needs no
    // other year number.
    if (m == 1 || m == 2) return 31;
    if (m == 3) return AgeMonthLength(2, y);
    if (m >= 4 && m <= 12) return AgeMonthLength(m - 1, y);
    return 31;
}

int ReadNumber(const QString& text) { return static_cast<int>(LeadingNumber(text)); }

}  // namespace

DateFields ReadDateFields(const QString& dateText) {
    DateFields fields;
    // Fields are cut by position, so day and month must fill two characters each: "15-06-75" gives
    // 15, 6 and 1975.
    fields.day = ReadNumber(dateText.mid(0, 2));
    fields.month = ReadNumber(dateText.mid(3, 2));
    fields.year = dateText.size() == 8 ? LeadingNumber(QStringLiteral("19") + dateText.right(2))
                                       : LeadingNumber(dateText.right(4));
    return fields;
}

AgeParts AgeBetween(const DateFields& birth, const DateFields& day) {
    const int d1 = birth.day, m1 = birth.month, d2 = day.day, m2 = day.month;
    const long long y1 = birth.year, y2 = day.year;
    AgeParts age;
    if (d2 < d1) {
        // The borrowed count includes both ends: one more than the calendar days.
        // A birth day beyond the end of a short February (the 31st of January,
        // counted on the 1st of March) would give a negative count; it stays 0.
        age.days = std::max(0, PreviousMonthLength(m2, y2) - d1 + d2 + 1);
        if (m2 < m1) {
            // 11 and not 12, because one month has gone into the day count: from 20-11-1975 to
            // 05-02-2000 is 2 - 11 + 11 = 2 months and 24 years.
            age.months = m2 - m1 + 11;
            age.years = y2 - y1 - 1;
        } else if (m2 == m1) {
            age.months = 11;
            age.years = y2 - y1 - 1;
        } else {
            age.months = m2 - m1 - 1;
            age.years = y2 - y1;
        }
    } else {
        age.days = d2 - d1;
        if (m2 < m1) {
            // No month was lent to the days, so the full 12 are added: from 05-11-1975 to
            // 20-02-2000 is 3 months, 24 years and 15 days.
            age.months = m2 - m1 + 12;
            age.years = y2 - y1 - 1;
        } else if (m2 == m1) {
            age.months = 0;
            age.years = y2 - y1;
        } else {
            age.months = m2 - m1;
            age.years = y2 - y1;
        }
    }
    return age;
}

AgeParts AgePartsOf(const QString& d1, const QString& d2) { return AgeBetween(ReadDateFields(d1), ReadDateFields(d2)); }

QString ZodiacSign(const QString& d1, const QString& d2, const QString& wynik) {
    // The sign depends on d1 alone, yet a missing d2 or a day of life without data withholds it
    // too.
    if (d1.isEmpty() || d2.isEmpty() || wynik == kNoData) return kBrakDanych;
    const DateFields birth = ReadDateFields(d1);
    if (birth.month < 1 || birth.month > 12) return kBrakDanych;
    const ZodiacMonth& row = kZodiac[static_cast<std::size_t>(birth.month - 1)];
    // The limit day still has the first sign: 21 January is KOZIOROŻEC, 22 January WODNIK.
    const bool first = birth.day >= 1 && birth.day <= row.limit;
    return QString::fromUtf8(first ? row.first : row.second);
}

std::optional<AgeResult> ComputeAge(const QString& d1, const QString& d2, const QString& wynik) {
    if (wynik == kNoData) return std::nullopt;

    const DateFields birth = ReadDateFields(d1);
    const DateFields now = ReadDateFields(d2);
    const AgeParts age = AgeBetween(birth, now);
    const AgeTextKind kind = AgeTextKindOf(birth, now, wynik == QStringLiteral("1"));
    AgeResult result{AgeText(kind, age), std::nullopt};
    // Leaves chartAllowed empty, so an anniversary does not touch the permission the caller
    // already holds.
    if (kind == AgeTextKind::Anniversary) return result;
    // Both month and year must match: for a birth on 05-03-1975 the chart is refused on 20-03-1975
    // and allowed on 20-03-1976.
    const bool sameMonth = birth.month == now.month && birth.year == now.year;
    result.chartAllowed = !sameMonth;
    return result;
}

AgeTextKind AgeTextKindOf(const DateFields& birth, const DateFields& day, bool birthDay) {
    // Tested first, because the birth date also matches its own day and month and would otherwise
    // read "0 URODZINY".
    if (birthDay) return AgeTextKind::BirthDay;
    if (birth.day == day.day && birth.month == day.month) return AgeTextKind::Anniversary;
    return AgeTextKind::Parts;
}

QString AgeText(AgeTextKind kind, const AgeParts& age) {
    switch (kind) {
    case AgeTextKind::BirthDay: return QStringLiteral("DZIEŃ URODZIN");
    case AgeTextKind::Anniversary: return QString::number(age.years) + QStringLiteral(" URODZINY");
    case AgeTextKind::Parts: break;
    }
    return JoinLines({YearsText(age.years), MonthsText(age.months), DaysText(age.days)});
}

QString YearsText(long long years) {
    if (years == 1) return QStringLiteral("1 ROK");
    // The magnitude in unsigned arithmetic, which holds that of the lowest
    // long long too.
    const unsigned long long magnitude =
        years < 0 ? 0ULL - static_cast<unsigned long long>(years) : static_cast<unsigned long long>(years);
    const unsigned long long lastTwo = magnitude % 100;
    const unsigned long long last = magnitude % 10;
    // LATA follows a last digit of 2 to 4 unless the last two digits are 12 to 14: 22 LATA, but 12
    // LAT, 112 LAT and 21 LAT.
    const bool few = !(lastTwo >= 12 && lastTwo <= 14) && years != 0 && last >= 2 && last <= 4;
    return QString::number(years) + (few ? QStringLiteral(" LATA") : QStringLiteral(" LAT"));
}

QString MonthsText(int months) {
    if (months == 1) return QStringLiteral("1 MIESIĄC");
    // AgeBetween keeps months within 0 to 11 for valid dates, so the last-digit rule of YearsText
    // is not needed here.
    if (months >= 2 && months <= 4) return QString::number(months) + QStringLiteral(" MIESIĄCE");
    return QString::number(months) + QStringLiteral(" MIESIĘCY");
}

QString DaysText(int days) {
    if (days == 1) return QStringLiteral("1 DZIEŃ");
    return QString::number(days) + QStringLiteral(" DNI");
}

}  // namespace kalvenrum
