#include "core/calendar/calendar.h"

#include "core/text/text.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <limits>

namespace kalvenrum {
namespace {

// Julian day of 30-12-1899, our day 0.
constexpr qint64 kJulianDayOfDayZero = 2415019;

// The value must already be computed in 64 bits; clamping cannot repair a sum that overflowed
// before the call.
DayNumber ClampToDayNumber(qint64 value) {
    constexpr qint64 kMin = std::numeric_limits<DayNumber>::min();
    constexpr qint64 kMax = std::numeric_limits<DayNumber>::max();
    return static_cast<DayNumber>(std::clamp(value, kMin, kMax));
}

// The proleptic Gregorian calendar by arithmetic, for the years 1 to 99999
// (the report and the readout convert a date or two every day); other years
// go through QDate, which has no year 0.
constexpr int kFastFirstYear = 1;
constexpr int kFastLastYear = 99999;
// Days from 01-03-0000 (a Gregorian era starts on a 1 March) to our day 0.
constexpr qint64 kEraDaysOfDayZero = 693899;

// Counts years from March, so that a leap day is the last day of its year and January and February
// belong to the year before. The year must be at least 1: then y is not negative and the divisions
// round down. For 30-12-1899, y = 1899, era = 4, yearOfEra = 299 and dayOfYear = 304, giving 4 *
// 146097 + 109511 = 693899, the offset of day 0.
qint64 EraDaysOf(int year, int month, int day) {
    const qint64 y = month <= 2 ? year - 1 : year;
    const qint64 era = y / 400;
    const qint64 yearOfEra = y - era * 400;
    // March to July have 153 days in 5 months, and the pattern repeats from August. (153 * m + 2)
    // / 5 is the number of days before month m, with March as 0: 31 for April, 61 for May.
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

CalendarDate DateOfEraDays(qint64 z) {
    const qint64 era = z / 146097;
    const qint64 dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters only on the final day
    // of an era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

}  // namespace

CalendarDate DateOf(DayNumber day) {
    const qint64 z = kEraDaysOfDayZero + day;
    // The limits are compared as day counts, since the year is not known until the conversion is
    // done.
    if (z >= EraDaysOf(kFastFirstYear, 1, 1) && z <= EraDaysOf(kFastLastYear, 12, 31)) return DateOfEraDays(z);
    int year = 0, month = 0, dayOfMonth = 0;
    QDate::fromJulianDay(kJulianDayOfDayZero + day).getDate(&year, &month, &dayOfMonth);
    return {year, month, dayOfMonth};
}

DayNumber DayNumberOf(int year, int month, int day) {
    // EraDaysOf does not check its arguments, so a date such as 31-02-1975 must be stopped here.
    // It then reaches QDate, which finds it invalid, and the result is 0. That is also the number
    // of 30-12-1899, so a caller that must tell them apart has to check the date first, as
    // ParseDate does.
    if (year >= kFastFirstYear && year <= kFastLastYear && month >= 1 && month <= 12 && day >= 1 &&
        day <= MonthLength(month, year)) {
        return ClampToDayNumber(EraDaysOf(year, month, day) - kEraDaysOfDayZero);
    }
    const QDate date(year, month, day);
    if (!date.isValid()) return 0;
    return ClampToDayNumber(date.toJulianDay() - kJulianDayOfDayZero);
}

namespace {

// The three fields of a date text: their values and their lengths in digits.
struct DateTextFields {
    std::array<int, 3> values{};
    std::array<qsizetype, 3> lengths{};
};

// Exactly three non-empty fields of digits, one separator (blank, hyphen or
// comma) between each; blanks at both ends do not count. One pass over the
// characters: it also runs once per day of the range in the round-trip
// check. A field's value stops growing past 99999, beyond every valid day,
// month and year, so a long run of digits cannot overflow.
std::optional<DateTextFields> ReadDateTextFields(QStringView text) {
    const char16_t* chars = text.utf16();
    qsizetype begin = 0, end = text.size();
    while (begin < end && chars[begin] == u' ') ++begin;
    while (end > begin && chars[end - 1] == u' ') --end;
    if (begin == end) return std::nullopt;

    DateTextFields fields;
    std::size_t field = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = chars[i];
        if (c >= u'0' && c <= u'9') {
            int& value = fields.values[field];
            if (value <= 99999) value = value * 10 + (c - u'0');
            ++fields.lengths[field];
        } else if (c == u' ' || c == u'-' || c == u',') {
            if (fields.lengths[field] == 0 || field == 2) return std::nullopt;
            ++field;
        } else {
            return std::nullopt;
        }
    }
    if (field != 2 || fields.lengths[2] == 0) return std::nullopt;
    return fields;
}

// The year a year field names: one or two digits are years of the 1900s;
// three or four digits are the year itself, from 100 on; more is none.
std::optional<int> YearOfField(int value, qsizetype length) {
    if (length > 4) return std::nullopt;
    if (length <= 2) return value + 1900;
    if (value < 100) return std::nullopt;
    return value;
}

}  // namespace

std::optional<DayNumber> ParseDate(QStringView text) {
    const std::optional<DateTextFields> fields = ReadDateTextFields(text);
    if (!fields) return std::nullopt;
    const int day = fields->values[0];
    const int month = fields->values[1];
    const std::optional<int> year = YearOfField(fields->values[2], fields->lengths[2]);
    if (!year) return std::nullopt;
    if (month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > MonthLength(month, *year)) return std::nullopt;
    return DayNumberOf(*year, month, day);
}

QString FormatDate(DayNumber day) {
    const CalendarDate date = DateOf(day);
    // Built in place: the report writes one date text per reported day.
    char16_t buffer[24];
    int length = 0;
    const auto twoDigits = [&](int n) {
        buffer[length++] = static_cast<char16_t>(u'0' + n / 10);
        buffer[length++] = static_cast<char16_t>(u'0' + n % 10);
    };
    twoDigits(date.day);
    buffer[length++] = u'-';
    twoDigits(date.month);
    buffer[length++] = u'-';
    // Two digits make the text 8 characters long, the length by which YearOfText and
    // ReadDateFields recognise a short year.
    if (date.year >= 1900 && date.year <= 1999) {
        twoDigits(date.year % 100);
    } else {
        long long year = date.year;
        if (year < 0) {
            buffer[length++] = u'-';
            year = -year;
        }
        char16_t digits[12];
        int count = 0;
        // The digits come out last first and are copied in reverse below. Other years get no
        // leading zeros: 985 is written as "985".
        do {
            digits[count++] = static_cast<char16_t>(u'0' + year % 10);
            year /= 10;
        } while (year > 0);
        while (count > 0) buffer[length++] = digits[--count];
    }
    QString text(length, Qt::Uninitialized);
    std::copy(buffer, buffer + length, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

int WeekdayOf(DayNumber day) {
    // Day 0 was a Saturday: (0 + 6) % 7 + 1 = 7. In C++ the remainder of a negative number is
    // negative, so day -7 gives -1, which the next line lifts to 6, again a Saturday.
    const qint64 remainder = (static_cast<qint64>(day) + 6) % 7;
    return static_cast<int>(remainder < 0 ? remainder + 7 : remainder) + 1;
}

QString WeekdayName(DayNumber day) { return WeekdayNames()[WeekdayOf(day) - 1]; }

const QStringList& WeekdayNames() {
    static const QStringList names{
        QStringLiteral("Niedziela"), QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"), QStringLiteral("Środa"),
        QStringLiteral("Czwartek"),  QStringLiteral("Piątek"),       QStringLiteral("Sobota")};
    return names;
}

DayNumber DaysBetween(DayNumber from, DayNumber to) { return ClampToDayNumber(static_cast<qint64>(to) - from); }

DayNumber DayOfLife(DayNumber birth, DayNumber day) { return ClampToDayNumber(static_cast<qint64>(day) - birth + 1); }

DayNumber NextSupportedDay(DayNumber day) {
    // Comparing before adding also keeps day + 1 from overflowing at the largest day number.
    if (day >= kLastSupportedDay) return kLastSupportedDay;
    if (day < kFirstSupportedDay) return kFirstSupportedDay;
    return day + 1;
}

int YearOfText(QStringView text) {
    // No century is added: "15-06-75" gives 75, unlike ReadDateFields, which gives 1975. The
    // minimum is needed because last() must not be asked for more characters than the text has.
    const QStringView digits = text.size() == 8 ? text.last(2) : text.last(std::min<qsizetype>(4, text.size()));
    return static_cast<int>(LeadingNumber(digits));
}

bool LeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int MonthLength(int month, int year) {
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && LeapYear(year)) return 29;
    return kLengths[static_cast<std::size_t>(month - 1)];
}

DayNumber Clock::Today() const { return ClampToDayNumber(QDate::currentDate().toJulianDay() - kJulianDayOfDayZero); }

DayNumber Today(const Clock& clock) { return clock.Today(); }

}  // namespace kalvenrum
