// The critical days' lines, written straight into bytes, against the same
// lines composed field by field from their texts.
#include "core/export/critical_days_text.h"
#include "core/calendar/calendar.h"

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

QString Composed(const std::vector<CriticalDay>& days) {
    QString text;
    for (const CriticalDay& day : days) {
        const CalendarDate d = DateOf(day.date);
        text += QStringLiteral("%1-%2-%3 %4 dzień %5: %6")
                    .arg(d.day, 2, 10, QLatin1Char('0'))
                    .arg(d.month, 2, 10, QLatin1Char('0'))
                    .arg(d.year, 4, 10, QLatin1Char('0'))
                    .arg(WeekdayName(day.date).leftJustified(12))
                    .arg(day.dayOfLife)
                    .arg(CrossingsText(day));
        if (day.count() == 2) text += QStringLiteral(" (podwójny)");
        if (day.count() == 3) text += QStringLiteral(" (potrójny)");
        text += QLatin1Char('\n');
    }
    return text;
}

TEST(CriticalDaysText, IsTheComposedLinesInUtf8) {
    struct Case {
        const char* birth;
        const char* from;
        int days;
    };
    // A century of every weekday and combination; days of life of 1 to 6
    // digits; the calendar's last day.
    const Case cases[] = {
        {"05-03-1975", "05-03-1975", 36500},
        {"01-01-1950", "08-03-2008", 400},
        {"01-01-1600", "01-01-3800", 2000},
        {"01-01-9990", "01-01-9999", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const std::optional<DayNumber> birth = ParseDate(QString::fromLatin1(c.birth));
        const std::optional<DayNumber> from = ParseDate(QString::fromLatin1(c.from));
        ASSERT_TRUE(birth && from);
        const std::vector<CriticalDay> days = CriticalDays(*birth, *from, c.days);
        ASSERT_FALSE(days.empty());
        EXPECT_EQ(CriticalDaysText(days), Composed(days).toUtf8());
    }
    EXPECT_EQ(CriticalDaysText({}), QByteArray());
}

}  // namespace
}  // namespace kalvenrum
