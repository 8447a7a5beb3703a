// Dates in ISO 8601: written for other programs, read as date answers.
#include "core/calendar/iso_date.h"

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

TEST(IsoDate, WritesFourDigitYears) {
    struct Case {
        DayNumber day;
        const char* extended;
        const char* basic;
    };
    const Case cases[] = {
        {kFirstSupportedDay, "1584-01-01", "15840101"},
        {DayNumberOf(1975, 3, 5), "1975-03-05", "19750305"},
        {DayNumberOf(2000, 2, 29), "2000-02-29", "20000229"},
        {kLastSupportedDay, "9999-12-31", "99991231"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatIsoDate(c.day), QLatin1String(c.extended));
        EXPECT_EQ(FormatIsoBasicDate(c.day), QLatin1String(c.basic));
    }
}

TEST(IsoDate, ReadAsTheDayFirstAnswerWithTheSameFields) {
    struct Case {
        const char* iso;
        const char* dayFirst;  // nullptr: not an ISO date
    };
    const Case cases[] = {
        {"1975-03-05", "05-03-1975"}, {"  1975-03-05 ", "05-03-1975"}, {"2000-02-29", "29-02-2000"},
        {"1975-02-31", "31-02-1975"},  // no date: the answer is refused as the day-first one is
        {"1500-01-01", "01-01-1500"},  // before the range: the same correction
        {"0999-01-01", "01-01-0999"},  // the year as typed, leading zero and all
        {"9999-12-31", "31-12-9999"}, {"05-03-1975", nullptr},         {"05-03-75", nullptr},
        {"1975-3-5", nullptr},        {"999-01-01", nullptr},          {"10000-01-01", nullptr},
        {"1975/03/05", nullptr},      {"1975-03-05T10:00", nullptr},   {"19750305", nullptr},
        {"+1975-03-05", nullptr},     {"1975-0a-05", nullptr},         {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> answer = DayFirstFromIso(QString::fromLatin1(c.iso));
        if (c.dayFirst == nullptr) {
            EXPECT_FALSE(answer.has_value()) << c.iso << " gave " << answer->toStdString();
        } else {
            EXPECT_EQ(answer, QString::fromLatin1(c.dayFirst)) << c.iso;
        }
    }
}

TEST(IsoDate, EveryWrittenDateReadsBackAsTheSameDay) {
    for (DayNumber day = kFirstSupportedDay; day <= kLastSupportedDay; day += 97) {
        const std::optional<QString> answer = DayFirstFromIso(FormatIsoDate(day));
        ASSERT_TRUE(answer.has_value()) << day;
        ASSERT_EQ(ParseDate(*answer), day) << answer->toStdString();
    }
}

}  // namespace
}  // namespace kalvenrum
