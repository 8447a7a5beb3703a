// The best and the worst days: the forecast's average over the days ahead.
#include "core/biorhythm/best_days.h"

#include "core/biorhythm/forecast.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalvenrum {
namespace {

// The days ranked the slow way: every day recomputed as the window
// recomputes its readout, sorted by the average and then the date.
std::vector<RankedDay> RankedByTheReadout(DayNumber birth, DayNumber from, int days, Ranking ranking) {
    // The answer the ranking is checked against. The window holds the dates from `from` up to but
    // not including `from + days`, and stops early at the last supported day.
    std::vector<RankedDay> all;
    for (DayNumber date = from; date < from + days && date <= kLastSupportedDay; ++date) {
        // The readout takes dates as texts, so both days pass through FormatDate first. A day it
        // cannot compute is skipped and leaves no gap in the list.
        const RecomputeResult r = ComputeReadout(FormatDate(birth), FormatDate(date), true, date);
        if (!r.computed) continue;
        RankedDay day;
        day.date = date;
        day.dayOfLife = r.dayOfLife;
        for (std::size_t c = 0; c < 3; ++c) day.whole[c] = r.cycles[c].whole;
        all.push_back(day);
    }
    // The days were added in date order and a stable sort keeps equal averages in that order, so
    // ties go to the earlier date for both rankings. An unstable sort could swap them, and the
    // comparison place by place would then fail.
    std::stable_sort(all.begin(), all.end(), [ranking](const RankedDay& a, const RankedDay& b) {
        return ranking == Ranking::Best ? a.average() > b.average() : a.average() < b.average();
    });
    return all;
}

// A difference in size ends this helper at once, so the loop cannot index past the shorter list.
void ExpectSameDays(const std::vector<RankedDay>& got, const std::vector<RankedDay>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].date, expected[i].date) << "place " << i;
        EXPECT_EQ(got[i].dayOfLife, expected[i].dayOfLife) << "place " << i;
        EXPECT_EQ(got[i].whole, expected[i].whole) << "place " << i;
    }
}

TEST(BestDays, AsTheReadoutRanksThem) {
    struct Case {
        DayNumber birth, from;
        int days, count;
    };
    const Case cases[] = {
        {DayNumberOf(1975, 3, 5), DayNumberOf(1997, 6, 21), 31, 5},
        {DayNumberOf(1975, 3, 5), DayNumberOf(1997, 6, 21), 365, 40},
        {DayNumberOf(2000, 1, 1), DayNumberOf(2000, 1, 1), 60, 60},       // every day, from the birth date
        {DayNumberOf(1600, 7, 15), DayNumberOf(1650, 2, 1), 1000, 1000},  // ties among many days
        {DayNumberOf(1990, 5, 10), DayNumberOf(2024, 2, 20), 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.birth << " from " << c.from << " " << c.days << " days");
        for (Ranking ranking : {Ranking::Best, Ranking::Worst}) {
            std::vector<RankedDay> expected = RankedByTheReadout(c.birth, c.from, c.days, ranking);
            // The whole window is ranked before it is cut: 31 days with a count of 5 keep the
            // first 5 places. The minimum matters because resizing to more than the list holds
            // would append blank days.
            expected.resize(std::min(expected.size(), static_cast<std::size_t>(c.count)));
            ExpectSameDays(RankDays(c.birth, c.from, c.days, c.count, ranking), expected);
        }
    }
}

TEST(BestDays, BestFirstAndTiesByTheEarlierDate) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    const std::vector<RankedDay> best = RankDays(birth, DayNumberOf(2020, 1, 1), 2000, 2000, Ranking::Best);
    ASSERT_EQ(best.size(), 2000u);
    bool tie = false;
    // Checking each neighbouring pair is enough to prove the order of the whole list.
    for (std::size_t i = 1; i < best.size(); ++i) {
        ASSERT_GE(best[i - 1].sum(), best[i].sum());
        if (best[i - 1].sum() == best[i].sum()) {
            tie = true;
            ASSERT_LT(best[i - 1].date, best[i].date);
        }
    }
    // Without at least one tie the date check above would never have run, and the test would pass
    // without proving the tie rule.
    EXPECT_TRUE(tie);
    // The average is the forecast's.
    const RankedDay& top = best.front();
    // The plus sign is written into the expected text, so this also needs the best average to be
    // positive. An average of 99.3 would read "+99,3%", with a decimal comma.
    EXPECT_EQ(AverageText(top.whole[0], top.whole[1], top.whole[2]),
              QStringLiteral("+%1%").arg(QString::number(top.average(), 'f', 1).replace(u'.', u',')));
}

TEST(BestDays, EdgesOfTheRange) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    // Days after 31-12-9999 are left out.
    std::vector<RankedDay> days = RankDays(birth, kLastSupportedDay - 4, 31, 31, Ranking::Best);
    // The window opens four days before the last supported day, which leaves 5 of the 31 days
    // asked for.
    EXPECT_EQ(days.size(), 5u);
    for (const RankedDay& d : days) EXPECT_LE(d.date, kLastSupportedDay);
    // Days before the birth have no readout.
    days = RankDays(birth, birth - 10, 15, 31, Ranking::Worst);
    // The 15 days run from 10 before the birth to 4 after it. The first ten drop out, and days of
    // life 1 to 5 remain.
    ASSERT_EQ(days.size(), 5u);
    for (const RankedDay& d : days) EXPECT_GE(d.dayOfLife, 1);
    // Nothing asked, nothing given.
    EXPECT_TRUE(RankDays(birth, birth, 31, 0, Ranking::Best).empty());
    EXPECT_TRUE(RankDays(birth, birth, 0, 5, Ranking::Best).empty());
    // The count is an upper limit: a window of one day gives one day even when five are asked for.
    EXPECT_EQ(RankDays(birth, birth, 1, 5, Ranking::Best).size(), 1u);
}

}  // namespace
}  // namespace kalvenrum
