// Zodiac sign of the birth date and the age at the computation date.
#include "core/biorhythm/zodiac_age.h"

#include "core/calendar/calendar.h"
#include "core/text/text.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kalvenrum {
namespace {

// The computation date of the zodiac cases. It must hold something, since an empty date gives
// "BRAK DANYCH" even for a good birth date.
const QString kToday = QStringLiteral("01-06-2024");
const QString kSomeDay = QStringLiteral("100");

TEST(Zodiac, SignsAtTheLimits) {
    struct Case {
        const char* birth;
        const char* sign;
    };
    // The rows sit on both sides of a limit: 22-12 is still STRZELEC and 23-12 already KOZIOROŻEC,
    // 21-01 is the last day of KOZIOROŻEC and 22-01 the first of WODNIK. KOZIOROŻEC runs over the
    // end of the year, so both 31-12 and 01-01 must give it. The row 21-01-75 has a year of two
    // digits.
    const Case cases[] = {
        {"22-12-1975", "STRZELEC"}, {"23-12-1975", "KOZIOROŻEC"}, {"01-01-1975", "KOZIOROŻEC"},
        {"21-01-75", "KOZIOROŻEC"}, {"22-01-1975", "WODNIK"},     {"19-02-1975", "WODNIK"},
        {"20-02-1975", "RYBY"},     {"21-03-1975", "RYBY"},       {"22-03-1975", "BARAN"},
        {"22-05-1975", "BYK"},      {"23-05-1975", "BLIŹNIĘTA"},  {"23-07-1975", "RAK"},
        {"24-07-1975", "LEW"},      {"24-10-1975", "WAGA"},       {"25-10-1975", "SKORPION"},
        {"23-11-1975", "SKORPION"}, {"24-11-1975", "STRZELEC"},   {"31-12-1975", "KOZIOROŻEC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZodiacSign(QString::fromUtf8(c.birth), kToday, kSomeDay), QString::fromUtf8(c.sign)) << c.birth;
    }
}

// A missing birth date, a missing computation date and an unknown day of life each suffice for
// "BRAK DANYCH". So do a month of 13 and a lone "5", which leaves no month to look up.
TEST(Zodiac, NoDataAndOddTexts) {
    const QString none = QStringLiteral("BRAK DANYCH");
    EXPECT_EQ(ZodiacSign(QString(), kToday, kSomeDay), none);
    EXPECT_EQ(ZodiacSign(QStringLiteral("05-03-1975"), QString(), kSomeDay), none);
    EXPECT_EQ(ZodiacSign(QStringLiteral("05-03-1975"), kToday, QStringLiteral("???")), none);
    EXPECT_EQ(ZodiacSign(QStringLiteral("05-13-1975"), kToday, kSomeDay), none);
    EXPECT_EQ(ZodiacSign(QStringLiteral("5"), kToday, kSomeDay), none);
}

TEST(Age, YearsMonthsAndDays) {
    struct Case {
        // wynik is the day of life as text, the birth day counting as 1: from 10-05-1995 to
        // 11-05-1996 there are 367 days, so it reads 368.
        const char *birth, *date, *wynik;
        const char* text;
        // Three answers: true allows the chart, false forbids it, and no value means that the age
        // has nothing to say about it.
        std::optional<bool> chart;
        AgeParts parts;  // the same age as numbers
    };
    // When the day of the month is smaller than the birth day, a month is borrowed, and its length
    // is that of the month before the computation date. From 20-01-1975 to 05-01-2000 December
    // gives 31 - 20 + 5 = 16, plus one is 17. From 31-01-1975 to 01-03-2001 February gives 28 - 31
    // + 1 + 1 = -1, which is held at 0.
    const Case cases[] = {
        // The borrowed day count is one more than the calendar days.
        {"20-01-1975", "05-01-2000", "9117", "24 LATA\r\n11 MIESIĘCY\r\n17 DNI", true, {24, 11, 17}},
        {"10-05-1995", "12-07-2000", "1891", "5 LAT\r\n2 MIESIĄCE\r\n2 DNI", true, {5, 2, 2}},
        {"10-05-1995", "13-08-2000", "1923", "5 LAT\r\n3 MIESIĄCE\r\n3 DNI", true, {5, 3, 3}},
        {"10-05-1995", "10-06-2001", "2224", "6 LAT\r\n1 MIESIĄC\r\n0 DNI", true, {6, 1, 0}},
        {"20-05-1990", "10-05-2000", "3644", "9 LAT\r\n11 MIESIĘCY\r\n21 DNI", true, {9, 11, 21}},
        {"20-06-1990", "05-01-2000", "3487", "9 LAT\r\n6 MIESIĘCY\r\n17 DNI", true, {9, 6, 17}},
        {"10-05-1995", "11-05-1996", "368", "1 ROK\r\n0 MIESIĘCY\r\n1 DZIEŃ", true, {1, 0, 1}},
        // February of 1900 and of 2100 counts 29 days, of 2001 28.
        {"30-01-1899", "05-03-00", "400", "1 ROK\r\n1 MIESIĄC\r\n5 DNI", true, {1, 1, 5}},
        {"31-12-2099", "01-03-2100", "61", "0 LAT\r\n2 MIESIĄCE\r\n0 DNI", true, {0, 2, 0}},
        {"15-01-2000", "10-03-2001", "421", "1 ROK\r\n1 MIESIĄC\r\n24 DNI", true, {1, 1, 24}},
        // Born on the 31st, counted on the 1st after a 28-day February: no
        // negative day count.
        {"31-01-1975", "01-03-2001", "9527", "26 LAT\r\n1 MIESIĄC\r\n0 DNI", true, {26, 1, 0}},
        // Born in the month and year of the computation date: no chart.
        {"03-07-2020", "20-07-2020", "18", "0 LAT\r\n0 MIESIĘCY\r\n17 DNI", false, {0, 0, 17}},
        {"05-03-1990", "05-03-1990", "1", "DZIEŃ URODZIN", false, {0, 0, 0}},
        // Anniversaries leave the chart flag alone.
        {"05-03-1990", "05-03-2015", "9132", "25 URODZINY", std::nullopt, {25, 0, 0}},
        {"29-02-1980", "29-02-1984", "1462", "4 URODZINY", std::nullopt, {4, 0, 0}},
        {"15-06-75", "15-06-1976", "367", "1 URODZINY", std::nullopt, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.birth << " " << c.date);
        const auto age = ComputeAge(QString::fromUtf8(c.birth), QString::fromUtf8(c.date), QString::fromUtf8(c.wynik));
        ASSERT_TRUE(age.has_value());
        EXPECT_EQ(age->text, QString::fromUtf8(c.text));
        EXPECT_EQ(age->chartAllowed, c.chart);
        // AgePartsOf gets only the two dates, without the day of life, and must still reach the
        // same numbers.
        EXPECT_EQ(AgePartsOf(QString::fromUtf8(c.birth), QString::fromUtf8(c.date)), c.parts);
    }
}

// The numbers are those the age text writes, on every day of a few years
// after birth dates at the ends of the months.
TEST(Age, PartsAsTheTextCountsThem) {
    // Ends of months are where borrowing goes wrong most easily: the 31st has no counterpart in
    // shorter months, and 29 February returns only in a leap year.
    for (const DayNumber birth : {DayNumberOf(1975, 3, 5), DayNumberOf(1980, 1, 31), DayNumberOf(1999, 2, 28),
                                  DayNumberOf(2000, 2, 29), DayNumberOf(2003, 12, 31)}) {
        // Starts one day after the birth, because on the birth day itself the text is "DZIEŃ
        // URODZIN", which neither expected form below can match. The 1499 days reach past the
        // fourth anniversary, so a child of 29-02-2000 also meets 29-02-2004.
        for (DayNumber day = birth + 1; day < birth + 1500; ++day) {
            const QString d1 = FormatDate(birth), d2 = FormatDate(day);
            const auto age = ComputeAge(d1, d2, QString::number(DayOfLife(birth, day)));
            ASSERT_TRUE(age.has_value());
            const AgeParts parts = AgePartsOf(d1, d2);
            // The text has two shapes. On an anniversary it carries the years alone, so months and
            // days are held there only by the bounds below. On other days all three numbers are
            // rebuilt as lines.
            const QString expected =
                age->text.endsWith(QStringLiteral(" URODZINY"))
                    ? QString::number(parts.years) + QStringLiteral(" URODZINY")
                    : JoinLines({YearsText(parts.years), MonthsText(parts.months), DaysText(parts.days)});
            // An assertion that stops the test, so one wrong rule does not report thousands of
            // days.
            ASSERT_EQ(age->text, expected) << d1.toStdString() << " " << d2.toStdString();
            ASSERT_GE(parts.months, 0);
            ASSERT_LE(parts.months, 11);
            ASSERT_GE(parts.days, 0);
        }
    }
}

// Good dates are not enough: without a readable day of life there is no age at all, not an age of
// zero.
TEST(Age, NothingWithoutData) {
    EXPECT_EQ(ComputeAge(QStringLiteral("05-03-1990"), kToday, QStringLiteral("???")), std::nullopt);
}

TEST(Age, OddTextsReadAsZero) {
    // "ab" counts as day 0, month 0 and year 0, so the age is the computation date itself: 2000
    // years, 5 months, 12 days.
    auto age = ComputeAge(QStringLiteral("ab"), QStringLiteral("12-05-2000"), QStringLiteral("5"));
    ASSERT_TRUE(age.has_value());
    EXPECT_EQ(age->text, QStringLiteral("2000 LAT\r\n5 MIESIĘCY\r\n12 DNI"));

    // Two empty dates agree in day and month, both being 0, and so take the anniversary form with
    // 0 years.
    age = ComputeAge(QString(), QString(), QStringLiteral("5"));
    ASSERT_TRUE(age.has_value());
    EXPECT_EQ(age->text, QStringLiteral("0 URODZINY"));

    // Only the shape is fixed for such texts: three lines, whatever the numbers.
    age = ComputeAge(QStringLiteral("x1-y2-zzzz"), QStringLiteral("1"), QStringLiteral("7"));
    ASSERT_TRUE(age.has_value());
    EXPECT_EQ(age->text.split(QStringLiteral("\r\n")).size(), 3);
}

TEST(Age, PolishPlurals) {
    struct Case {
        long long years;
        const char* text;
    };
    // ROK stands for 1 alone, so 21 and 101 take LAT. LATA goes with a last digit of 2 to 4 unless
    // the last two digits are 12 to 14: 22 and 122 have LATA, 12 and 112 have LAT.
    const Case years[] = {
        {0, "0 LAT"},     {1, "1 ROK"},     {2, "2 LATA"},    {4, "4 LATA"},     {5, "5 LAT"},
        {11, "11 LAT"},   {12, "12 LAT"},   {13, "13 LAT"},   {14, "14 LAT"},    {21, "21 LAT"},
        {22, "22 LATA"},  {23, "23 LATA"},  {24, "24 LATA"},  {101, "101 LAT"},  {104, "104 LATA"},
        {112, "112 LAT"}, {113, "113 LAT"}, {114, "114 LAT"}, {122, "122 LATA"}, {1000, "1000 LAT"},
    };
    for (const Case& c : years) EXPECT_EQ(YearsText(c.years), QString::fromUtf8(c.text));

    // The index is the number of months. The table ends at 11 because twelve months make a year.
    const char* months[] = {"0 MIESIĘCY", "1 MIESIĄC",  "2 MIESIĄCE", "3 MIESIĄCE", "4 MIESIĄCE",  "5 MIESIĘCY",
                            "6 MIESIĘCY", "7 MIESIĘCY", "8 MIESIĘCY", "9 MIESIĘCY", "10 MIESIĘCY", "11 MIESIĘCY"};
    for (int m = 0; m < 12; ++m) EXPECT_EQ(MonthsText(m), QString::fromUtf8(months[m]));

    // Days have two forms only: DZIEŃ for 1 and DNI for the rest, 21 included.
    EXPECT_EQ(DaysText(0), QStringLiteral("0 DNI"));
    EXPECT_EQ(DaysText(1), QStringLiteral("1 DZIEŃ"));
    EXPECT_EQ(DaysText(2), QStringLiteral("2 DNI"));
    EXPECT_EQ(DaysText(21), QStringLiteral("21 DNI"));
}

}  // namespace
}  // namespace kalvenrum
