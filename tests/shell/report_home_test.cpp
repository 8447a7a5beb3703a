// A report file named from the home folder goes to the platform's home
// folder, not to the home of the process running the window.
#include "report_fixture.h"

namespace kalvenrum::testing {
namespace {

class ReportHomeTest : public ReportTest {};

TEST_F(ReportHomeTest, TildeIsThePlatformsHomeFolder) {
    const QString home = In(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    platform.homeFolder = home;
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    Report(QStringLiteral("~/bardzodluga"), QStringLiteral("3"));
    EXPECT_EQ(model.ReportFilePath, home + QStringLiteral("/BARDZODL.PRN"));
    EXPECT_EQ(RowsOf(Read(home + QStringLiteral("/BARDZODL.PRN"))).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/BARDZODL.PRN")));
}

}  // namespace
}  // namespace kalvenrum::testing
