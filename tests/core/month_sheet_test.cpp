/*
 * Checks how a sheet of one month is chosen and filled. A text is first parsed into a year and
 * month, and making the sheet then either succeeds or gives the reason for refusing. The sheet's
 * contents are compared with fixed texts and with the ranking and critical-day functions run over
 * the same days, so the sheet has to agree with both.
 */
#include "core/biorhythm/month_sheet.h"
#include "core/biorhythm/best_days.h"
#include "core/biorhythm/critical_days.h"

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

TEST(MonthSheet, MonthsAndRefusals) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> month;
    };
    // The parser checks only the form and the month number, so 10000-01 passes here and is refused
    // below, when the sheet is made. A blank in front or a month of one digit is not accepted.
    const Case months[] = {
        {"2027-01", std::pair{2027, 1}}, {"9999-12", std::pair{9999, 12}}, {"10000-01", std::pair{10000, 1}},
        {"2027-1", std::nullopt},        {"2027-00", std::nullopt},        {"2027-13", std::nullopt},
        {"27-01", std::nullopt},         {" 2027-01", std::nullopt},       {"2027/01", std::nullopt},
    };
    for (const Case& c : months) EXPECT_EQ(ParseSheetMonth(QString::fromLatin1(c.text)), c.month) << c.text;

    const DayNumber birth = DayNumberOf(1975, 3, 5);
    struct Refusal {
        int year, month;
        SheetRefusal why;
    };
    // December 1583 is before the birth as well, yet the calendar's limit is the reason given.
    // March 1975 is accepted although it begins before the birth, because the birth falls in it.
    const Refusal refusals[] = {
        {10000, 1, SheetRefusal::AfterCalendar}, {1583, 12, SheetRefusal::BeforeCalendar},
        {1975, 2, SheetRefusal::BeforeBirth},    {9999, 12, SheetRefusal::None},
        {1975, 3, SheetRefusal::None},
    };
    for (const Refusal& r : refusals) {
        SheetRefusal why = SheetRefusal::None;
        const std::optional<MonthSheet> sheet = MakeMonthSheet(birth, r.year, r.month, QString(), &why);
        EXPECT_EQ(why, r.why) << r.year << "-" << r.month;
        EXPECT_EQ(sheet.has_value(), r.why == SheetRefusal::None);
    }
}

TEST(MonthSheet, DaysFromTheBirthOnWithTheBestAndWorstOfTheRanking) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    // The birth's month starts on the birth date, day of life 1.
    const MonthSheet march = *MakeMonthSheet(birth, 1975, 3, QString());
    // March has 31 days and the sheet starts on the 5th, which leaves 31 - 4 = 27. The assertion
    // is fatal because front() on an empty list is undefined.
    ASSERT_EQ(march.days.size(), 27u);
    EXPECT_EQ(march.days.front().date, birth);
    EXPECT_EQ(march.days.front().dayOfLife, 1);
    EXPECT_EQ(march.days.front().dateText, QStringLiteral("05-03-1975"));

    const MonthSheet january = *MakeMonthSheet(birth, 2027, 1, QStringLiteral("ANNA"));
    ASSERT_EQ(january.days.size(), 31u);
    const SheetDay& first = january.days.front();
    EXPECT_EQ(first.dateText, QStringLiteral("01-01-2027"));
    EXPECT_EQ(first.weekday, QString::fromUtf8("Piątek"));
    EXPECT_FALSE(first.weekend);
    EXPECT_TRUE(january.days[1].weekend);  // Saturday
    // 1 January 2027 is day of life 18931 = 823 * 23 + 2, and sin(2π * 2 / 23) is 0.5196, written
    // as 52,0%.
    EXPECT_EQ(first.percent[0], QStringLiteral("+52,0%"));
    EXPECT_EQ(first.rating[2], QStringLiteral("- - -"));
    EXPECT_EQ(first.verdict, QStringLiteral("Bywają lepsze dni"));
    // The same days as the ranking of the month picks first.
    const DayNumber from = DayNumberOf(2027, 1, 1);
    // best and worst are indices into days, not dates, so the day is looked up before it is
    // compared with the ranking's first.
    EXPECT_EQ(january.days[january.best].date, RankDays(birth, from, 31, 1, Ranking::Best).front().date);
    EXPECT_EQ(january.days[january.worst].date, RankDays(birth, from, 31, 1, Ranking::Worst).front().date);
    // The critical days those of the calendar of critical days: 11, 12, 22, 26, 29.
    std::vector<DayNumber> critical;
    for (const SheetDay& d : january.days)
        if (d.critical.count() > 0) critical.push_back(d.date);
    std::vector<DayNumber> expected;
    for (const CriticalDay& d : CriticalDays(birth, from, 31)) expected.push_back(d.date);
    EXPECT_EQ(critical, expected);
    // The 12th is day of life 18942, where two cycles cross (574 * 33 and 676 * 28 + 14), but it
    // counts once because days are listed, not crossings.
    EXPECT_EQ(critical.size(), 5u);
}

}  // namespace
}  // namespace kalvenrum
