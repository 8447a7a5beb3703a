// The report's files under a second writer, a FIFO beside the report and
// another user's link: the window waits for nothing and spoils nothing.
#include "tests/support/fifo.h"
#include "tests/support/report_fixture.h"

#include "core/export/report.h"
#include "shell/export/standard_dialog.h"
#include "tests/support/planted_link.h"

namespace kalvenrum::testing {
namespace {

class ReportFilesTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
        platform.dialogScript = [](StandardDialog& d) { d.Escape(); };
    }
    QByteArray Header() const { return Cp1250(model.report().header) + "\r\n"; }
};

// From the file name to the last row the window holds the report: a second
// writer (a command line) is refused and empties nothing, and the window's
// report is whole.
TEST_F(ReportFilesTest, SecondWriterCannotMixIntoTheWindowsReport) {
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    ASSERT_TRUE(Report(path, std::nullopt));
    ASSERT_EQ(model.pendingQuestion(), Question::ReportDayCount);
    EXPECT_EQ(CreateReportFile(path, QStringLiteral("drugi")), FileErrorKind::BadName);
    EXPECT_EQ(AppendReportFile(path, "drugi\r\n"), FileErrorKind::BadName);
    EXPECT_EQ(Read(path), Header());

    model.TextChanged(f.PytajText, QStringLiteral("3"));
    model.PressButton(f.OKBtn);
    const QByteArray written = Read(path);
    EXPECT_TRUE(written.startsWith(Header()));
    EXPECT_EQ(written.count(Header()), 1);
    EXPECT_EQ(RowsOf(written).size(), 3);
    // Done: the file is free again.
    EXPECT_EQ(CreateReportFile(path, QStringLiteral("drugi")), FileErrorKind::None);
}

TEST_F(ReportFilesTest, CancelledOrRefusedDayCountLetsTheFileGo) {
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        ASSERT_TRUE(Report(path, std::nullopt));
        ASSERT_EQ(model.pendingQuestion(), Question::ReportDayCount);
        if (cancel) {
            model.PressButton(f.AnulujBtn);
            EXPECT_EQ(Read(path), Header());
        } else {
            model.TextChanged(f.PytajText, QStringLiteral("0"));
            model.PressButton(f.OKBtn);
            EXPECT_FALSE(QFileInfo::exists(path));
        }
        EXPECT_EQ(CreateReportFile(path, QStringLiteral("drugi")), FileErrorKind::None);
    }
}

// The window second: another writer holds the file.
TEST_F(ReportFilesTest, WindowIsRefusedWhileAnotherWriterHoldsTheFile) {
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    ReportFile other;
    ASSERT_EQ(other.Create(path, QStringLiteral("pierwszy")), FileErrorKind::None);
    ASSERT_TRUE(Report(path, std::nullopt));
    EXPECT_EQ(Message(), ReportCreateFailureMessage(FileErrorKind::BadName));
    EXPECT_NE(model.pendingQuestion(), Question::ReportDayCount);
    EXPECT_EQ(Read(path), "pierwszy\r\n");
}

// A FIFO planted as the printer file beside the report, and the user only
// accepts the proposal: the box of a missing device, no hang.
TEST_F(ReportFilesTest, FifoAsTheProposedPrinterFileIsADeviceMissing) {
    const QString fifo = In(QStringLiteral("KALVO.PRN"));
    ASSERT_TRUE(testing::MakeFifo(fifo));
    platform.dialogScript = [](StandardDialog& d) {
        d.Click(d.form.Command3D1);
        EXPECT_FALSE(d.closed);
        d.Escape();
    };
    ASSERT_TRUE(Report(In(QStringLiteral("RAPORT.PRN")), QStringLiteral("2")));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].title, QStringLiteral("I/O ERROR w Kalvenrumie"));
    EXPECT_EQ(model.report().charStandard, 4);
    EXPECT_TRUE(QFileInfo(fifo).exists());
}

// Another user's link in a shared folder, named as the report: not followed.
TEST_F(ReportFilesTest, AnotherUsersLinkInASharedFolderIsABadName) {
    PlantedLink planted;
    if (!planted.Plant(QStringLiteral("RAPORT.PRN"))) GTEST_SKIP() << "needs root";
    ASSERT_TRUE(Report(planted.link, std::nullopt));
    EXPECT_EQ(Message(), ReportCreateFailureMessage(FileErrorKind::BadName));
    EXPECT_NE(model.pendingQuestion(), Question::ReportDayCount);
    EXPECT_EQ(planted.VictimBytes(), PlantedLink::kVictimBytes);
}

}  // namespace
}  // namespace kalvenrum::testing
