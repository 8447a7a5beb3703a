// The core's number and text functions stay sound on their whole domain,
// far beyond anything the window gives them: inputs the fuzzer found.
#include "core/biorhythm/cycles.h"
#include "core/biorhythm/forecast.h"
#include "core/biorhythm/zodiac_age.h"
#include "core/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kalvenrum {
namespace {

constexpr long long kLowest = std::numeric_limits<long long>::min();

TEST(ExtremeValues, PercentTextBeyondTheLongLongRange) {
    EXPECT_EQ(PercentText(1e16), QStringLiteral("+10000000000000000") + QStringLiteral("00,0%"));
    EXPECT_EQ(PercentText(-9.5e15), QStringLiteral("-950000000000000000,0%"));
    const QString huge = PercentText(-1.6e308);  // a thousand times it is no double
    // Every digit of the double nearest to -1.6e308, then the two of the percent.
    EXPECT_TRUE(huge.startsWith(QStringLiteral("-1599999999999999977"))) << huge.toStdString();
    EXPECT_TRUE(huge.endsWith(QStringLiteral("00,0%")));
    EXPECT_EQ(huge.size(), 1 + 309 + 2 + 3);
    EXPECT_EQ(PercentText(std::numeric_limits<double>::infinity()), QString::fromUtf8("+∞%"));
    EXPECT_EQ(PercentText(std::nan("")), QStringLiteral("0%"));
}

TEST(ExtremeValues, AgeAndCycleEndTextsAtTheEndsOfTheRange) {
    EXPECT_EQ(YearsText(kLowest), QStringLiteral("-9223372036854775808 LAT"));
    EXPECT_EQ(YearsText(-22), QStringLiteral("-22 LATA"));
    EXPECT_EQ(CycleEndText(QString::number(kLowest), true),
              QStringLiteral("Do końca cyklu zostało jeszcze") + LineBreak + QStringLiteral("9223372036854797060 dni"));
    const auto age = ComputeAge(QStringLiteral("05-03-75"), QStringLiteral("21-03-75"), QStringLiteral("17"));
    ASSERT_TRUE(age.has_value());
    EXPECT_EQ(age->chartAllowed, false);
}

}  // namespace
}  // namespace kalvenrum
