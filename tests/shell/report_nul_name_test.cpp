// A report file name with a NUL in it is a bad name: the system would cut
// the name at the NUL and write another file.
#include "report_fixture.h"

#include "export/report.h"

namespace kalvenrum::testing {
namespace {

class ReportNulNameTest : public ReportTest {};

TEST_F(ReportNulNameTest, IsRefusedAsABadNameAndWritesNothing) {
    const QString named = In(QStringLiteral("X")) + QChar(0) + QStringLiteral("Y");
    EXPECT_EQ(CreateReportFile(named, QStringLiteral("naglowek")), FileErrorKind::BadName);
    EXPECT_EQ(AppendReportFile(named, "wiersz\r\n"), FileErrorKind::BadName);
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("X"))));

    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    Report(named, std::nullopt);
    EXPECT_EQ(Message(), ReportCreateFailureMessage(FileErrorKind::BadName));
    EXPECT_EQ(model.AskingReportDayCount, 0);
    EXPECT_TRUE(model.ReportFilePath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("X"))));
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("X.PRN"))));
}

}  // namespace
}  // namespace kalvenrum::testing
