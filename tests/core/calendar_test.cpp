// Day numbers, date texts, weekdays and the number at the start of a text.
#include "core/calendar/calendar.h"
#include "core/text/text.h"
#include "tests/support/fixed_clock.h"

#include <gtest/gtest.h>

#include <QDate>

#include <limits>

namespace kalvenrum {
namespace {

// Walks all 3073881 supported days, so each change of month, year and century is covered, as is
// each switch between the short and the long year.
TEST(Calendar, EveryDayOfTheRangeReadsBackFromItsText) {
    for (DayNumber day = kFirstSupportedDay; day <= kLastSupportedDay; ++day) {
        const QString text = FormatDate(day);
        const std::optional<DayNumber> back = ParseDate(text);
        // An empty result compares unequal to any day, so a text that fails to parse is caught
        // here too. The two sizes are those of "31-12-99" and "01-01-2000".
        if (back != day || (text.size() != 8 && text.size() != 10)) {
            FAIL() << "day " << day << " written " << text.toStdString() << " reads back as " << (back ? *back : -1);
        }
    }
}

TEST(Calendar, KnownDays) {
    struct Case {
        int year, month, day;
        DayNumber number;
        int weekday;
        const char* text;
    };
    // Day 0 is 30-12-1899, a Saturday, and weekdays count from Sunday as 1 to Saturday as 7. Years
    // 1900 to 1999 are written with two digits, the others in full. The last case lies below the
    // first supported day, -115415, and must still convert both ways.
    const Case cases[] = {
        {1584, 1, 1, -115415, 1, "01-01-1584"}, {1899, 12, 30, 0, 7, "30-12-1899"},
        {1899, 12, 31, 1, 1, "31-12-1899"},     {1900, 1, 1, 2, 2, "01-01-00"},
        {1975, 6, 15, 27560, 1, "15-06-75"},    {1999, 12, 31, 36525, 6, "31-12-99"},
        {2000, 1, 1, 36526, 7, "01-01-2000"},   {2000, 2, 29, 36585, 3, "29-02-2000"},
        {2001, 3, 7, 36957, 4, "07-03-2001"},   {9999, 12, 31, 2958465, 6, "31-12-9999"},
        {999, 1, 1, -329081, 3, "01-01-999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DayNumberOf(c.year, c.month, c.day), c.number);
        const CalendarDate date = DateOf(c.number);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(WeekdayOf(c.number), c.weekday);
        EXPECT_EQ(FormatDate(c.number), QString::fromUtf8(c.text));
        EXPECT_EQ(ParseDate(QString::fromUtf8(c.text)), c.number);
    }
    EXPECT_EQ(kLastSupportedDay + 1, 2958466);
    // Weekdays stay 1..7 below day 0 and at the ends of the integer range.
    EXPECT_EQ(WeekdayOf(-1), 6);
    // Seven days before Saturday, day 0, is Saturday again. The remainder of a negative number is
    // zero or negative in C++, so a bare `% 7` would not give 1 to 7 here.
    EXPECT_EQ(WeekdayOf(-7), 7);
    // At the two extremes even a small offset added or subtracted before the remainder is taken
    // could overflow.
    EXPECT_GE(WeekdayOf(std::numeric_limits<DayNumber>::min()), 1);
    EXPECT_LE(WeekdayOf(std::numeric_limits<DayNumber>::max()), 7);
}

TEST(Calendar, WeekdayNamesFromSunday) {
    const QStringList expected{QStringLiteral("Niedziela"), QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"),
                               QStringLiteral("Środa"),     QStringLiteral("Czwartek"),     QStringLiteral("Piątek"),
                               QStringLiteral("Sobota")};
    EXPECT_EQ(WeekdayNames(), expected);
    // Names are found by day number, not by weekday number: day 0 is a Saturday, the last name of
    // a list that starts on Sunday.
    EXPECT_EQ(WeekdayName(0), QStringLiteral("Sobota"));
    EXPECT_EQ(WeekdayName(kFirstSupportedDay), QStringLiteral("Niedziela"));
    EXPECT_EQ(WeekdayName(36585), QStringLiteral("Wtorek"));
}

TEST(Calendar, ParseDateAcceptsAndRejects) {
    const DayNumber june15 = DayNumberOf(1975, 6, 15);
    struct Case {
        QString text;
        std::optional<DayNumber> day;
    };
    // Fields are parted by exactly one space, comma or dash, which may be mixed, and spaces around
    // the whole text are ignored. One or two year digits mean 1900 to 1999; longer years are taken
    // as written and must be at least 100, so "0999" passes and "0099" does not. That is why
    // "29-02-00" fails, 1900 having no 29 February, while "29-02-2000" is day 36585. Leading zeros
    // of the day do not count towards its size, even 997 of them, but huge values must be refused
    // rather than wrap into a valid date.
    const Case cases[] = {
        {QStringLiteral("15-06-75"), june15},
        {QStringLiteral("15 6 1975"), june15},
        {QStringLiteral("15,06,1975"), june15},
        {QStringLiteral("15 6,1975"), june15},
        {QStringLiteral("15-6 75"), june15},
        {QStringLiteral("   15-06-1975  "), june15},
        {QStringLiteral("0015-006-1975"), june15},
        {QStringLiteral("0000000001-1-1975"), DayNumberOf(1975, 1, 1)},
        {QStringLiteral("1-1-5"), DayNumberOf(1905, 1, 1)},
        {QStringLiteral("1-1-00"), DayNumberOf(1900, 1, 1)},
        {QStringLiteral("01-01-999"), DayNumberOf(999, 1, 1)},
        {QStringLiteral("01-01-0999"), DayNumberOf(999, 1, 1)},
        {QStringLiteral("01-01-100"), DayNumberOf(100, 1, 1)},
        {QStringLiteral("29-02-2000"), 36585},
        {QStringLiteral("31-12-9999"), kLastSupportedDay},
        {QStringLiteral("29-02-1900"), std::nullopt},
        {QStringLiteral("29-02-00"), std::nullopt},
        {QStringLiteral("29-02-1999"), std::nullopt},
        {QStringLiteral("31-04-2000"), std::nullopt},
        {QStringLiteral("00-01-2000"), std::nullopt},
        {QStringLiteral("01-00-2000"), std::nullopt},
        {QStringLiteral("01-13-2000"), std::nullopt},
        {QStringLiteral("32-01-2000"), std::nullopt},
        {QStringLiteral("01-01-10000"), std::nullopt},
        {QStringLiteral("01-01-099"), std::nullopt},
        {QStringLiteral("01-01-0099"), std::nullopt},
        {QStringLiteral("01-01--999"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("15-06"), std::nullopt},
        {QStringLiteral("15-06-75-1"), std::nullopt},
        {QStringLiteral("15--06-75"), std::nullopt},
        {QStringLiteral("-15-06-75"), std::nullopt},
        {QStringLiteral("15-06-75-"), std::nullopt},
        {QStringLiteral("15/06/75"), std::nullopt},
        {QStringLiteral("15.06.75"), std::nullopt},
        {QStringLiteral("15-06-75\t"), std::nullopt},
        {QStringLiteral("15-O6-75"), std::nullopt},
        {QStringLiteral("+15-06-75"), std::nullopt},
        {QStringLiteral("١٥-٠٦-٧٥"), std::nullopt},  // Arabic-Indic digits
        {QStringLiteral("15-06-75") + QChar(0), std::nullopt},
        {QStringLiteral("99999999999999999999-1-1975"), std::nullopt},
        {QStringLiteral("1-99999999999999999999-1975"), std::nullopt},
        {QStringLiteral("1-1-99999999999999999999"), std::nullopt},
        {QString(1000, QLatin1Char('1')), std::nullopt},
        {QStringLiteral("1-1-") + QString(1000, QLatin1Char('9')), std::nullopt},
        {QString(1000, QLatin1Char('-')), std::nullopt},
        {QString(997, QLatin1Char('0')) + QStringLiteral("1-1-75"), DayNumberOf(1975, 1, 1)},
    };
    for (const Case& c : cases) {
        // An empty expected day means the text must be refused. The message shows only the first
        // 40 characters because some texts run to a thousand.
        EXPECT_EQ(ParseDate(c.text), c.day) << c.text.left(40).toStdString();
    }
}

TEST(Calendar, YearsBeyondTheShortForm) {
    // The days just outside 1900 to 1999 take the full year, which keeps them apart from the
    // two-digit form. A three-digit year gets no leading zero.
    EXPECT_EQ(FormatDate(DayNumberOf(1899, 12, 31)), QStringLiteral("31-12-1899"));
    EXPECT_EQ(FormatDate(DayNumberOf(2000, 1, 1)), QStringLiteral("01-01-2000"));
    EXPECT_EQ(FormatDate(DayNumberOf(100, 2, 3)), QStringLiteral("03-02-100"));
}

TEST(Calendar, DaysBetweenAndDayOfLife) {
    const DayNumber birth = DayNumberOf(1975, 6, 15);
    // The day of birth is day 1, so the day of life is the distance plus one, and the day before
    // the birth is 0.
    EXPECT_EQ(DayOfLife(birth, birth), 1);
    EXPECT_EQ(DayOfLife(birth, birth + 1), 2);
    EXPECT_EQ(DayOfLife(birth, birth - 1), 0);
    // The year from 15-06-1975 to 15-06-1976 contains 29-02-1976: 366 days, plus one.
    EXPECT_EQ(DayOfLife(birth, DayNumberOf(1976, 6, 15)), 367);
    EXPECT_EQ(DaysBetween(birth, birth - 10), -10);
    EXPECT_EQ(DayOfLife(kFirstSupportedDay, kLastSupportedDay), 3073881);
    // Far outside the range the distance saturates instead of wrapping.
    constexpr DayNumber kMin = std::numeric_limits<DayNumber>::min();
    constexpr DayNumber kMax = std::numeric_limits<DayNumber>::max();
    EXPECT_EQ(DaysBetween(kMin, kMax), kMax);
    // The result is the minimum itself, not one above it, so the one for the day of birth has to
    // be added before the limit is applied.
    EXPECT_EQ(DayOfLife(kMax, kMin), kMin);
}

TEST(Calendar, YearOfText) {
    struct Case {
        const char* text;
        int year;
    };
    // The expected years follow from the place in the text, not from the last dash. Texts longer
    // than eight characters give the number that starts their last four, so "01-01-999" ends in
    // "-999" and gives -999, and "01-01-10000" ends in "0000" and gives 0. Shorter ones give their
    // last two digits, with no century added.
    const Case cases[] = {{"15-06-75", 75},
                          {"15-06-1975", 1975},
                          {"01-01-999", -999},
                          {"01-01-10000", 0},
                          {"1-01-1500", 1500},
                          {"99", 99},
                          {"", 0},
                          {"01-01-19x5", 19}};
    for (const Case& c : cases) EXPECT_EQ(YearOfText(QString::fromUtf8(c.text)), c.year) << c.text;
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    EXPECT_FALSE(LeapYear(1900));
    EXPECT_TRUE(LeapYear(2000));
    EXPECT_TRUE(LeapYear(1996));
    EXPECT_FALSE(LeapYear(1999));
    // Century years are leap years only when 400 divides them: 1600 and 2000 are, 1700 and 1900
    // are not.
    EXPECT_FALSE(LeapYear(1700));
    EXPECT_TRUE(LeapYear(1600));
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(MonthLength(month, 1999), lengths[month - 1]) << month;
        // The same as the calendar library's own count.
        EXPECT_EQ(MonthLength(month, 2000), QDate(2000, month, 1).daysInMonth()) << month;
    }
    EXPECT_EQ(MonthLength(2, 1900), 28);
    // A month outside 1 to 12 has length 0, so no day can fit in it.
    EXPECT_EQ(MonthLength(0, 2000), 0);
    EXPECT_EQ(MonthLength(13, 2000), 0);
}

TEST(Calendar, ClocksGiveTheirDay) {
    FixedClock clock(36526);
    EXPECT_EQ(Today(clock), 36526);
    // Moving the same clock must change the answer, so a day remembered from the first call would
    // fail here.
    clock.Set(kLastSupportedDay);
    EXPECT_EQ(Today(clock), kLastSupportedDay);
    const QDate now = QDate::currentDate();
    // The library's date is read before this call, so a midnight in between can only make this day
    // one later, never one earlier.
    const DayNumber today = Today();
    // Read around the clock call so that a midnight in between cannot fail it.
    EXPECT_TRUE(today == DayNumberOf(now.year(), now.month(), now.day()) ||
                today == DayNumberOf(now.year(), now.month(), now.day()) + 1);
}

TEST(Text, LeadingNumber) {
    struct Case {
        QString text;
        long long number;
    };
    // The number is an optional single sign and the digits right after it, ending at the first
    // other character: "+27,0%" gives 27. Leading spaces are not skipped, and a text without such
    // digits gives 0. Values beyond the 32-bit range stop at its nearer end, so 2147483648 gives
    // 2147483647.
    const Case cases[] = {
        {QStringLiteral("-999"), -999},
        {QStringLiteral("-1500"), -1500},
        {QStringLiteral("10000"), 10000},
        {QStringLiteral("0000"), 0},
        {QStringLiteral("12ab"), 12},
        {QStringLiteral("+27,0%"), 27},
        {QStringLiteral("-0,0%"), 0},
        {QStringLiteral("x"), 0},
        {QStringLiteral(""), 0},
        {QStringLiteral("-"), 0},
        {QStringLiteral(" 5"), 0},
        {QStringLiteral("--5"), 0},
        {QStringLiteral("2147483647"), 2147483647LL},
        {QStringLiteral("2147483648"), 2147483647LL},
        {QStringLiteral("-2147483648"), -2147483648LL},
        {QStringLiteral("-2147483649"), -2147483648LL},
        {QString(1000, QLatin1Char('9')), 2147483647LL},
        {QStringLiteral("-") + QString(1000, QLatin1Char('9')), -2147483648LL},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text.left(20).toStdString();
}

TEST(Text, JoinLinesWithCarriageReturnAndLineFeed) {
    // The line break goes between lines and not after the last one. An empty line in the middle is
    // kept, which shows as two breaks in a row.
    EXPECT_EQ(JoinLines({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(JoinLines({}), QString());
    EXPECT_EQ(SeparatorLine, QStringLiteral("-----------------------------------"));
}

}  // namespace
}  // namespace kalvenrum
