// The report converts a day number to its date and back every day it
// writes; the arithmetic agrees with QDate's calendar day by day.
#include "core/calendar/calendar.h"

#include <gtest/gtest.h>

#include <QDate>

namespace kalvenrum {
namespace {

constexpr qint64 kJulianDayOfDayZero = 2415019;

TEST(ReportDays, DatesAgreeWithQDateDayByDay) {
    // From before the supported range to well after it, and the first years
    // of the era, where the arithmetic hands over to QDate.
    for (const auto& [from, to] : {std::pair{DayNumberOf(1500, 1, 1), DayNumberOf(10001, 12, 31)},
                                   std::pair{DayNumberOf(1, 1, 1) - 800, DayNumberOf(3, 1, 1)}}) {
        for (DayNumber day = from; day <= to; ++day) {
            const QDate q = QDate::fromJulianDay(kJulianDayOfDayZero + day);
            const CalendarDate d = DateOf(day);
            ASSERT_EQ(d.year, q.year()) << day;
            ASSERT_EQ(d.month, q.month()) << day;
            ASSERT_EQ(d.day, q.day()) << day;
            ASSERT_EQ(DayNumberOf(d.year, d.month, d.day), day) << day;
        }
    }
    EXPECT_EQ(DayNumberOf(1899, 12, 30), 0);
    EXPECT_EQ(DayNumberOf(1584, 1, 1), kFirstSupportedDay);
    EXPECT_EQ(DayNumberOf(9999, 12, 31), kLastSupportedDay);
    EXPECT_EQ(DayNumberOf(2001, 2, 29), 0);  // no such day
    EXPECT_EQ(DayNumberOf(0, 1, 1), 0);      // no year 0
    EXPECT_EQ(DayNumberOf(1999, 13, 1), 0);
}

}  // namespace
}  // namespace kalvenrum
