// The cycles' keys and names, and the ratings as levels.
#include "core/biorhythm/cycle_labels.h"

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

// Checks the texts of the cycles and the level given to a rating symbol. Fixed pairs pin the exact
// spellings; the last test takes the whole path from sine to percent to symbol to level and asks
// that a higher percent never gets a lower level.
TEST(CycleLabels, KeysAndNames) {
    EXPECT_EQ(CycleKey(Cycle::Physical), QLatin1String("physical"));
    EXPECT_EQ(CycleKey(Cycle::Emotional), QLatin1String("emotional"));
    EXPECT_EQ(CycleKey(Cycle::Intellectual), QLatin1String("intellectual"));
    EXPECT_EQ(CycleName(Cycle::Physical), QLatin1String("fizyczny"));
    EXPECT_EQ(CycleName(Cycle::Emotional), QLatin1String("emocjonalny"));
    EXPECT_EQ(CycleName(Cycle::Intellectual), QLatin1String("intelektualny"));
}

TEST(RatingLevels, FromWorstToBest) {
    struct Case {
        const char* symbol;
        std::optional<int> level;
    };
    const Case cases[] = {
        {"- - -", -3},
        {"- -", -2},
        {"-", -1},
        {"0", 0},
        {"+", 1},
        {"++", 2},
        {"+++", 3},
        // Only the exact symbols are ratings.
        {"", std::nullopt},
        {"---", std::nullopt},
        {"--", std::nullopt},
        {" +", std::nullopt},
        {"++++", std::nullopt},
        {"???", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RatingLevel(QString::fromLatin1(c.symbol)), c.level) << c.symbol;
}

// The level of every day's rating rises and falls with the whole-number
// percent it was rated from.
TEST(RatingLevels, FollowThePercentsOfEveryPosition) {
    // Both orders of a pair come up, so testing wa < wb is enough. RateCycle is dereferenced
    // unchecked, which relies on each position having a rating.
    for (Cycle c : kCycles) {
        for (int a = 0; a < Period(c); ++a) {
            for (int b = 0; b < Period(c); ++b) {
                const int wa = WholePercent(PercentText(CycleValue(c, a)));
                const int wb = WholePercent(PercentText(CycleValue(c, b)));
                const std::optional<int> la = RatingLevel(*RateCycle(c, wa));
                const std::optional<int> lb = RatingLevel(*RateCycle(c, wb));
                ASSERT_TRUE(la && lb);
                if (wa < wb) {
                    // Equal levels are allowed, as several percents share a symbol: the physical
                    // 52 and 73 are both "++", level 2.
                    ASSERT_LE(*la, *lb) << Period(c) << ": " << wa << " " << wb;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kalvenrum
