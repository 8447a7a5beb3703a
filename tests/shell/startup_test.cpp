// Start-up: the single instance, the companion paths, the window's place.
#include "model_fixture.h"

namespace kalvenrum::testing {
namespace {

using StartupTest = ModelTest;

TEST_F(StartupTest, SecondInstanceShowsTheBoxAndDoesNothingElse) {
    platform.singleInstance = false;
    const std::string before = Snapshot();
    EXPECT_FALSE(model.Load());
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, QString::fromUtf8("Kalvenrum jest już uruchomiony !!!"));
    EXPECT_EQ(platform.boxes[0].title, QStringLiteral("Kalvenrum 1.6"));
    EXPECT_EQ(platform.boxes[0].icon, BoxIcon::Stop);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(platform.moves.empty());
    EXPECT_EQ(platform.repaints, 0);
    EXPECT_TRUE(model.paths.profile.isEmpty());
    EXPECT_FALSE(platform.quit);
}

TEST_F(StartupTest, FirstInstanceStartsCentredWithAnEmptyReadout) {
    platform.programPath = QStringLiteral("/usr/bin/kalvenrum");
    platform.screenSize = {19200, 14401};
    platform.outerSize = {8295, 4755};
    EXPECT_EQ(f.Timer1.interval, 1000);  // as the layout has it
    ASSERT_TRUE(model.Load());
    EXPECT_EQ(f.Timer1.interval, 2000);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.singleInstanceCalls, 1);
    EXPECT_EQ(model.paths.profile, QStringLiteral("/usr/bin/kalvenrum.INI"));
    ASSERT_EQ(platform.moves.size(), 1u);
    EXPECT_EQ(platform.moves[0].x, 5453);  // (19200 - 8295) / 2 = 5452.5
    EXPECT_EQ(platform.moves[0].y, 4823);  // (14401 - 4755) / 2
    EXPECT_EQ(model.ChartAllowed, 1);
    EXPECT_EQ(model.CharStandard, 2);
    EXPECT_TRUE(f.D1.caption.isEmpty());
    EXPECT_EQ(f.D2.caption, QStringLiteral("01-01-2000"));
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("???"));
}

TEST(CompanionPathsTest, OnlyTheFileNamesExtensionIsReplaced) {
    struct Case {
        const char* program;
        const char* base;
    };
    const Case cases[] = {
        {"/opt/kalvenrum/kalvenrum", "/opt/kalvenrum/kalvenrum."},
        {"/home/u/.local/bin/kalvenrum", "/home/u/.local/bin/kalvenrum."},
        {"/x/A.B.EXE", "/x/A.B."},
        {"/x/KALVO16.EXE", "/x/KALVO16."},
        {"/opt/kalvenrum-1.6/kalvenrum", "/opt/kalvenrum-1.6/kalvenrum."},
        {"kalvenrum.bin", "kalvenrum."},
    };
    for (const Case& c : cases) {
        const CompanionPaths p = CompanionPathsFor(QString::fromUtf8(c.program));
        const QString base = QString::fromUtf8(c.base);
        EXPECT_EQ(p.profile, base + "INI") << c.program;
        EXPECT_EQ(p.reportDefault, base + "PRN") << c.program;
        EXPECT_EQ(p.helpFile, base + "TXT") << c.program;
    }
}

}  // namespace
}  // namespace kalvenrum::testing
