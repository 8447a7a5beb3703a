#include "calendar/calendar.h"

#include "text/text.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <limits>

namespace kalvenrum {
namespace {

// Julian day of 30-12-1899, our day 0.
constexpr qint64 kJulianDayOfDayZero = 2415019;

DayNumber ClampToDayNumber(qint64 value) {
    constexpr qint64 kMin = std::numeric_limits<DayNumber>::min();
    constexpr qint64 kMax = std::numeric_limits<DayNumber>::max();
    return static_cast<DayNumber>(std::clamp(value, kMin, kMax));
}

bool IsSeparator(QChar c) { return c == u' ' || c == u'-' || c == u','; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of a field of digits; stops growing past 99999, which is beyond
// every valid day, month and year, so a long run of digits cannot overflow.
int FieldValue(QStringView field) {
    int value = 0;
    for (QChar c : field) {
        if (value <= 99999) value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

void AppendTwoDigits(QString& out, int n) {
    out.append(QChar(u'0' + n / 10));
    out.append(QChar(u'0' + n % 10));
}

}  // namespace

CalendarDate DateOf(DayNumber day) {
    int year = 0, month = 0, dayOfMonth = 0;
    QDate::fromJulianDay(kJulianDayOfDayZero + day).getDate(&year, &month, &dayOfMonth);
    return {year, month, dayOfMonth};
}

DayNumber DayNumberOf(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid()) return 0;
    return ClampToDayNumber(date.toJulianDay() - kJulianDayOfDayZero);
}

std::optional<DayNumber> ParseDate(QStringView text) {
    // Blanks at both ends do not count.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    text = text.sliced(begin, end - begin);
    if (text.isEmpty()) return std::nullopt;

    // Exactly three non-empty fields of digits, one separator between each.
    std::array<QStringView, 3> fields;
    int count = 0;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && IsDigit(text[i])) continue;
        if (i < text.size() && !IsSeparator(text[i])) return std::nullopt;
        if (i == fieldStart || count == 3) return std::nullopt;
        fields[count++] = text.sliced(fieldStart, i - fieldStart);
        fieldStart = i + 1;
    }
    if (count != 3) return std::nullopt;

    const QStringView yearField = fields[2];
    if (yearField.size() > 4) return std::nullopt;
    int year = FieldValue(yearField);
    if (yearField.size() <= 2) {
        year += 1900;
    } else if (year < 100) {
        return std::nullopt;
    }

    const int month = FieldValue(fields[1]);
    const int day = FieldValue(fields[0]);
    if (month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > MonthLength(month, year)) return std::nullopt;
    return DayNumberOf(year, month, day);
}

QString FormatDate(DayNumber day) {
    const CalendarDate date = DateOf(day);
    QString text;
    text.reserve(12);
    AppendTwoDigits(text, date.day);
    text.append(u'-');
    AppendTwoDigits(text, date.month);
    text.append(u'-');
    if (date.year >= 1900 && date.year <= 1999) {
        AppendTwoDigits(text, date.year % 100);
    } else {
        text.append(QString::number(date.year));
    }
    return text;
}

int WeekdayOf(DayNumber day) {
    const qint64 remainder = (static_cast<qint64>(day) + 6) % 7;
    return static_cast<int>(remainder < 0 ? remainder + 7 : remainder) + 1;
}

QString WeekdayName(DayNumber day) { return WeekdayNames()[WeekdayOf(day) - 1]; }

const QStringList& WeekdayNames() {
    static const QStringList names{
        QStringLiteral("Niedziela"), QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"),
        QStringLiteral("Środa"),     QStringLiteral("Czwartek"),     QStringLiteral("Piątek"),
        QStringLiteral("Sobota")};
    return names;
}

DayNumber DaysBetween(DayNumber from, DayNumber to) {
    return ClampToDayNumber(static_cast<qint64>(to) - from);
}

DayNumber DayOfLife(DayNumber birth, DayNumber day) {
    return ClampToDayNumber(static_cast<qint64>(day) - birth + 1);
}

int YearOfText(QStringView text) {
    const QStringView digits = text.size() == 8 ? text.last(2) : text.last(std::min<qsizetype>(4, text.size()));
    return static_cast<int>(LeadingNumber(digits));
}

bool LeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int MonthLength(int month, int year) {
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && LeapYear(year)) return 29;
    return kLengths[month - 1];
}

DayNumber Clock::Today() const {
    return ClampToDayNumber(QDate::currentDate().toJulianDay() - kJulianDayOfDayZero);
}

DayNumber Today(const Clock& clock) { return clock.Today(); }

}  // namespace kalvenrum
