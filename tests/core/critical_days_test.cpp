#include "core/biorhythm/critical_days.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvenrum {
namespace {

int Sign(double v) { return std::abs(v) < 1e-9 ? 0 : (v > 0 ? 1 : -1); }

// The crossings read off the day-by-day sines themselves: a day whose sine is
// zero, or whose sine has the other sign than the day before (which is not
// zero itself).
TEST(CriticalDays, AgreeWithTheSinesDayByDay) {
    for (Cycle c : kCycles) {
        for (DayNumber d = -200; d <= 3000; ++d) {
            const int now = Sign(CycleValue(c, d));
            const int before = Sign(CycleValue(c, d - 1));
            Crossing expected = Crossing::None;
            if (now == 0 && before < 0) expected = Crossing::Up;
            if (now == 0 && before > 0) expected = Crossing::Down;
            if (now > 0 && before < 0) expected = Crossing::Up;
            if (now < 0 && before > 0) expected = Crossing::Down;
            ASSERT_EQ(ZeroCrossing(c, d), expected) << "period " << Period(c) << " day " << d;
        }
    }
}

TEST(CriticalDays, EdgesOfTheCycles) {
    struct Case {
        Cycle cycle;
        long long day;
        Crossing crossing;
    };
    const Case cases[] = {
        {Cycle::Physical, 0, Crossing::Up},         {Cycle::Physical, 1, Crossing::None},
        {Cycle::Physical, 11, Crossing::None},      {Cycle::Physical, 12, Crossing::Down},
        {Cycle::Physical, 23, Crossing::Up},        {Cycle::Emotional, 13, Crossing::None},
        {Cycle::Emotional, 14, Crossing::Down},     {Cycle::Emotional, 15, Crossing::None},
        {Cycle::Emotional, 28, Crossing::Up},       {Cycle::Intellectual, 16, Crossing::None},
        {Cycle::Intellectual, 17, Crossing::Down},  {Cycle::Intellectual, 33, Crossing::Up},
        {Cycle::Intellectual, 21252, Crossing::Up},
    };
    for (const Case& c : cases) EXPECT_EQ(ZeroCrossing(c.cycle, c.day), c.crossing) << c.day;
}

TEST(CriticalDays, ListsTheDaysWithTheirCyclesAndCounts) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    // Day of life 1 is the birth date: no cycle crosses on it; the next
    // crossings are the downward ones in the middle of each period.
    const std::vector<CriticalDay> days = CriticalDays(birth, birth, 31);
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(days[0].dayOfLife, 12);
    EXPECT_EQ(days[0].crossings[0], Crossing::Down);
    EXPECT_EQ(days[0].count(), 1);
    EXPECT_EQ(days[1].dayOfLife, 14);
    EXPECT_EQ(days[2].dayOfLife, 17);
    EXPECT_EQ(days[3].dayOfLife, 23);
    EXPECT_EQ(days[3].date, birth + 22);
    EXPECT_EQ(days[4].dayOfLife, 28);

    // Every 21252 days all three start together: a triple critical day.
    const std::vector<CriticalDay> triple = CriticalDays(birth, birth + 21251, 1);
    ASSERT_EQ(triple.size(), 1u);
    EXPECT_EQ(triple[0].count(), 3);
    EXPECT_EQ(triple[0].dayOfLife, 21252);
}

TEST(CriticalDays, StopAtTheLastSupportedDay) {
    const std::vector<CriticalDay> days = CriticalDays(kLastSupportedDay - 27, kLastSupportedDay - 5, 100);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.back().date, kLastSupportedDay);  // day of life 28
    EXPECT_TRUE(CriticalDays(0, kLastSupportedDay + 1, 10).empty());
}

// One day's crossings are those the list of critical days gives it, and no
// crossings on the days the list leaves out.
TEST(CriticalDays, OneDayAsTheListHasIt) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    const DayNumber from = DayNumberOf(1997, 6, 1);
    const std::vector<CriticalDay> listed = CriticalDays(birth, from, 400);
    std::size_t next = 0;
    for (DayNumber date = from; date < from + 400; ++date) {
        const CriticalDay day = CriticalDayOf(birth, date);
        EXPECT_EQ(day.date, date);
        EXPECT_EQ(day.dayOfLife, date - birth + 1);
        if (next < listed.size() && listed[next].date == date) {
            EXPECT_EQ(day.crossings, listed[next].crossings) << date;
            ++next;
        } else {
            EXPECT_EQ(day.count(), 0) << date;
        }
    }
    EXPECT_EQ(next, listed.size());
}

TEST(CriticalDays, CrossingsNamedWithTheirDirections) {
    struct Case {
        long long dayOfLife;
        const char* text;
    };
    const Case cases[] = {
        {1, ""},
        {12, "fizyczny ↓"},
        {14, "emocjonalny ↓"},
        {17, "intelektualny ↓"},
        {23, "fizyczny ↑"},
        {28 * 33, "emocjonalny ↑, intelektualny ↑"},
        {23 * 14, "fizyczny ↑, emocjonalny ↓"},
        {21252, "fizyczny ↑, emocjonalny ↑, intelektualny ↑"},
    };
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    for (const Case& c : cases) {
        const CriticalDay day = CriticalDayOf(birth, static_cast<DayNumber>(birth + c.dayOfLife - 1));
        EXPECT_EQ(CrossingsText(day), QString::fromUtf8(c.text)) << c.dayOfLife;
    }
}

// The list, day by day, is every day of the span whose own crossings make
// it critical: from before the birth, across the birth, far on, and up to
// 31-12-9999.
TEST(CriticalDays, TheListIsEveryCriticalDayOfTheSpan) {
    const struct {
        DayNumber birth, from;
        int days;
    } cases[] = {
        {10000, 9000, 3000},
        {10000, 10000, 1},
        {-100000, 2000000, 5000},
        {2950000, kLastSupportedDay - 400, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::vector<CriticalDay> expected;
        for (long long d = c.from; d < static_cast<long long>(c.from) + c.days && d <= kLastSupportedDay; ++d) {
            const CriticalDay day = CriticalDayOf(c.birth, static_cast<DayNumber>(d));
            if (day.count() > 0) expected.push_back(day);
        }
        const std::vector<CriticalDay> listed = CriticalDays(c.birth, c.from, c.days);
        ASSERT_EQ(listed.size(), expected.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].date, expected[i].date);
            EXPECT_EQ(listed[i].dayOfLife, expected[i].dayOfLife);
            EXPECT_EQ(listed[i].crossings, expected[i].crossings);
        }
    }
}

}  // namespace
}  // namespace kalvenrum
