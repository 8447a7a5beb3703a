// The compatibility of two persons against values worked out by hand from
// 50 x (1 + cos(2π x Δ / P)).
#include "core/biorhythm/compatibility.h"

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

TEST(Compatibility, AgainstHandWorkedValues) {
    struct Case {
        const char* what;
        DayNumber a, b;
        long long difference;
        double physical, emotional, intellectual;
    } cases[] = {
        // The same birthday: the curves coincide.
        {"same day", DayNumberOf(1975, 3, 5), DayNumberOf(1975, 3, 5), 0, 100, 100, 100},
        // 14 days: half the emotional period, cos π = -1; 14/23 and 14/33
        // of the others: cos(28π/23) = -0.775711, cos(28π/33) = -0.888835.
        {"half a period", DayNumberOf(1975, 3, 5), DayNumberOf(1975, 3, 19), 14, 11.21444, 0, 5.55823},
        // 23 x 28 x 33 = 21252 days: a whole period of every cycle.
        {"whole periods", DayNumberOf(1950, 1, 1), DayNumberOf(1950, 1, 1) + 21252, 21252, 100, 100, 100},
        // 23 days: the physical period whole; of the others
        // cos(46π/28) = cos(5π/14) = 0.433884, cos(46π/33) = cos(20π/33) = -0.327068.
        {"a physical period", DayNumberOf(2000, 1, 1), DayNumberOf(2000, 1, 24), 23, 100, 71.69419, 33.64660},
        // 05-03-1975 and 15-06-1975, 102 days: 102 mod 23 = 10, mod 28 = 18,
        // mod 33 = 3: cos(20π/23) = -0.917211, cos(36π/28) = -0.623490,
        // cos(6π/33) = 0.841254; in either order.
        {"an ordinary pair", DayNumberOf(1975, 6, 15), DayNumberOf(1975, 3, 5), 102, 4.13943, 18.82551, 92.06268},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Compatibility got = CompatibilityOf(c.a, c.b);
        EXPECT_EQ(got.difference, c.difference);
        EXPECT_NEAR(got.percent[0], c.physical, 5e-6);
        EXPECT_NEAR(got.percent[1], c.emotional, 5e-6);
        EXPECT_NEAR(got.percent[2], c.intellectual, 5e-6);
        EXPECT_NEAR(got.average, (c.physical + c.emotional + c.intellectual) / 3, 5e-6);
    }
}

TEST(Compatibility, TheVerdictByTheAverage) {
    const std::pair<double, const char*> cases[] = {
        {100, "Bardzo zgodna para"},    {80, "Bardzo zgodna para"},    {79.9, "Dobrze dobrana para"},
        {60, "Dobrze dobrana para"},    {59.9, "Przeciętna zgodność"}, {40, "Przeciętna zgodność"},
        {39.9, "Słaba zgodność"},       {20, "Słaba zgodność"},        {19.9, "Biorytmy w przeciwfazie"},
        {0, "Biorytmy w przeciwfazie"},
    };
    for (const auto& [average, verdict] : cases)
        EXPECT_EQ(CompatibilityVerdict(average), QString::fromUtf8(verdict)) << average;
}

}  // namespace
}  // namespace kalvenrum
