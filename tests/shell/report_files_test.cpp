// The report's files under a second writer, a FIFO beside the report and
// another user's link: the window waits for nothing and spoils nothing.
#include "tests/support/fifo.h"
#include "tests/support/report_fixture.h"

#include "core/export/report.h"
#include "core/io/posix_file.h"
#include "shell/export/standard_dialog.h"
#include "tests/support/planted_link.h"
#include "tests/support/window_model_access.h"

#include <cerrno>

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

    static void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

// Between the two questions the file is not touched: another writer may
// write it meanwhile (a calendar of the command line), and the window's
// report then replaces it whole.
TEST_F(ReportFilesTest, AnotherWriterBetweenTheQuestionsIsReplacedByTheWholeReport) {
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    Put(path, "precious");
    ASSERT_TRUE(Report(path, std::nullopt));
    ASSERT_EQ(model.pendingQuestion(), Question::ReportDayCount);
    EXPECT_EQ(Read(path), "precious");
    ASSERT_EQ(posix::WriteWholeFile(path, "BEGIN:VCALENDAR\r\n"), FileErrorKind::None);

    model.TextChanged(f.PytajText, QStringLiteral("3"));
    model.PressButton(f.OKBtn);
    const QByteArray written = Read(path);
    EXPECT_TRUE(written.startsWith(Header()));
    EXPECT_FALSE(written.contains("VCALENDAR"));
    EXPECT_EQ(RowsOf(written).size(), 3);
    EXPECT_EQ(model.messageKind(), MessageKind::ReportWritten);
}

// Every refused or cancelled day count leaves a file that was there as it
// was, and makes none that was not.
TEST_F(ReportFilesTest, RefusedOrCancelledDayCountLeavesTheFileAsItWas) {
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    const char* answers[] = {"", "0", "-1", "abc", "36501", "1e9", nullptr /* Anuluj */};
    for (const bool existing : {true, false}) {
        for (const char* answer : answers) {
            SCOPED_TRACE(answer ? answer : "Anuluj");
            SCOPED_TRACE(existing);
            QFile::remove(path);
            if (existing) Put(path, "precious");
            ASSERT_TRUE(Report(path, std::nullopt));
            ASSERT_EQ(model.pendingQuestion(), Question::ReportDayCount);
            if (answer == nullptr) {
                model.PressButton(f.AnulujBtn);
            } else {
                model.TextChanged(f.PytajText, QString::fromLatin1(answer));
                model.PressButton(f.OKBtn);
            }
            EXPECT_NE(model.pendingQuestion(), Question::ReportDayCount);
            EXPECT_EQ(QFileInfo::exists(path), existing);
            if (existing) {
                EXPECT_EQ(Read(path), "precious");
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
            WindowModelTestAccess::HideMessage(model);
        }
    }
}

// The disk fills up while the report is written: the old file is as it was,
// nothing is left beside it, and the window neither offers to convert a
// report nor claims one written.
TEST_F(ReportFilesTest, FullDiskDuringTheTableLeavesTheOldFile) {
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    Put(path, "precious");
    ASSERT_TRUE(Report(path, std::nullopt));
    ASSERT_EQ(model.pendingQuestion(), Question::ReportDayCount);
    posix::FileCalls calls = posix::SystemFileCalls();
    calls.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const posix::ScopedFileCalls full(calls);
    const int dialogs = platform.dialogRuns;
    model.TextChanged(f.PytajText, QStringLiteral("40"));
    model.PressButton(f.OKBtn);
    EXPECT_EQ(Message(), ReportDiskFullWhileWritingMessage());
    EXPECT_EQ(platform.dialogRuns, dialogs);
    EXPECT_NE(model.messageKind(), MessageKind::ReportWritten);
    EXPECT_EQ(Read(path), "precious");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RAPORT.PRN")});
}

// The year or month after 31-12-9999 is said, and the file stays.
TEST_F(ReportFilesTest, RangeBeyondTheCalendarIsSaidAndLeavesTheFile) {
    EnterDates(QStringLiteral("05-03-9990"), QStringLiteral("15-12-9999"));
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    for (const char* answer : {"R", "M"}) {
        SCOPED_TRACE(answer);
        Put(path, "precious");
        ASSERT_TRUE(Report(path, QString::fromLatin1(answer)));
        EXPECT_EQ(Message(), ReportBeyondCalendarMessage());
        EXPECT_EQ(Read(path), "precious");
        WindowModelTestAccess::HideMessage(model);
    }
}

// A device the window writes in place is held from the name to the table:
// a second writer is told the file is busy.
TEST_F(ReportFilesTest, WindowIsToldWhenAnotherWriterHoldsTheDevice) {
    const QString fifo = In(QStringLiteral("FIFO.PRN"));
    ASSERT_TRUE(testing::MakeFifo(fifo));
    testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    ReportFile other;
    ASSERT_EQ(other.Create(fifo, QStringLiteral("pierwszy")), FileErrorKind::None);
    ASSERT_TRUE(Report(fifo, std::nullopt));
    EXPECT_EQ(Message(), ReportCreateFailureMessage(FileErrorKind::Busy));
    EXPECT_NE(model.pendingQuestion(), Question::ReportDayCount);
}

// A FIFO planted as the printer file beside the report, and the user only
// accepts the proposal: the box of a missing device, no hang.
TEST_F(ReportFilesTest, FifoAsTheProposedPrinterFileIsADeviceMissing) {
    const QString fifo = In(QStringLiteral("KALVO.PRN"));
    ASSERT_TRUE(testing::MakeFifo(fifo));
    platform.dialogScript = [](StandardDialog& d) {
        d.Click(d.form().Command3D1);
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
