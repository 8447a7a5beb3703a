// Filling the readout from a recomputation.
#include "model_fixture.h"

namespace kalvenrum::testing {
namespace {

using ReadoutTest = ModelTest;

TEST_F(ReadoutTest, FirstDayOfLifeFillsEveryPanel) {
    f.D1.caption = QStringLiteral("01-01-2000");
    f.D2.caption = QStringLiteral("01-01-2000");
    f.FizDown.visible = true;
    f.FizUp.visible = false;
    model.Recompute();
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("1"));
    EXPECT_EQ(model.DayOfLife, 1);
    EXPECT_EQ(f.FizProcent.caption, QStringLiteral("+27,0%"));
    EXPECT_EQ(f.EmoProcent.caption, QStringLiteral("+22,3%"));
    EXPECT_EQ(f.IntProcent.caption, QStringLiteral("+18,9%"));
    EXPECT_EQ(model.FizWhole, QStringLiteral("27"));
    EXPECT_EQ(model.EmoWhole, QStringLiteral("22"));
    EXPECT_EQ(model.IntWhole, QStringLiteral("18"));
    EXPECT_NEAR(model.FizValue, 0.2698, 1e-4);
    for (const char* name : {"FizZnak", "EmoZnak", "IntZnak"}) {
        EXPECT_EQ(C(name).caption, QStringLiteral("+")) << name;
    }
    EXPECT_EQ(model.FizRating, QStringLiteral("+"));
    EXPECT_EQ(model.FizTrend + model.EmoTrend + model.IntTrend, 3);
    for (const char* up : {"FizUp", "EmoUp", "IntUp"}) EXPECT_TRUE(C(up).visible) << up;
    for (const char* down : {"FizDown", "EmoDown", "IntDown"}) EXPECT_FALSE(C(down).visible) << down;
    EXPECT_EQ(platform.repaints, 1);
    EXPECT_FALSE(f.KomunikatPanel.visible);
}

TEST_F(ReadoutTest, SummaryScreenKeepsTheArrows) {
    f.D1.caption = QStringLiteral("01-01-2000");
    f.D2.caption = QStringLiteral("17-01-2000");  // physical position 16: falling
    model.ViewMode = 1;
    model.FizTrend = 1;
    model.Recompute();
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("17"));
    EXPECT_EQ(model.FizTrend, 1);
    EXPECT_TRUE(f.FizUp.visible);
    EXPECT_FALSE(f.FizDown.visible);
    EXPECT_EQ(f.FizZnak.caption, QStringLiteral("- - -"));
}

TEST_F(ReadoutTest, MissingBirthDateLeavesTheReadoutAsItWas) {
    f.D2.caption = QStringLiteral("01-01-2000");
    f.Wynik.caption = QStringLiteral("77");
    f.FizProcent.caption = QStringLiteral("+1,0%");
    model.Recompute();
    EXPECT_TRUE(f.KomunikatLabel.caption.contains(QStringLiteral("Nie znam daty urodzenia !!!")));
    EXPECT_TRUE(f.KomunikatPanel.visible);
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("77"));
    EXPECT_EQ(f.FizProcent.caption, QStringLiteral("+1,0%"));
}

TEST_F(ReadoutTest, ComputationDateBeforeBirthGivesTheNoDataReadout) {
    f.D1.caption = QStringLiteral("10-01-2000");
    f.D2.caption = QStringLiteral("01-01-2000");
    f.FizZnak.caption = QStringLiteral("+");
    model.Recompute();
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("???"));
    EXPECT_EQ(f.FizProcent.caption, QStringLiteral("???"));
    EXPECT_TRUE(f.FizZnak.caption.isEmpty());
    EXPECT_EQ(f.D2.caption, QStringLiteral("10-01-2000"));
    EXPECT_EQ(model.ComputationDate, DayNumberOf(2000, 1, 10));
    EXPECT_TRUE(model.MessageShown);
}

}  // namespace
}  // namespace kalvenrum::testing
