// The converted copy on disk, on a device and on a printer port: line ends,
// the form-feed line, nothing of the source lost, the failures by kind.
#include "tests/support/files.h"
#include "tests/support/full_device.h"

#include "core/export/conversion.h"
#include "core/export/conversion_file.h"
#include "core/export/printer.h"
#include "core/export/report.h"
#include "core/text/windows1250.h"

#include "tests/support/fifo.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/planted_link.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace kalvenrum {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// The start and the end of a report as the writer leaves it, in
// Windows-1250: a header with "ś" and "ę", a month header with "ń", a row.
QByteArray ReportText() {
    // The frame is 1 + 75 + 1 = 77 characters, the same width as the month header and the day row,
    // which also put 75 characters between their two bars.
    const QByteArray frame = "+" + QByteArray(75, '-') + "+";
    // The literals break off after \xf3 and \xb3 because a hex escape takes in every hex digit
    // that follows it. The next letters, "d" and "a", are such digits, so joining the pieces would
    // change the byte or fail to compile. Where the next character is "r", a comma or a space no
    // break is needed.
    return QByteArray(
               "  Biorytm dla osoby urodzonej w \x9cr\xf3"
               "d\xea, 5 Marca 1975 roku.\r\n") +
           frame + "\r\n" + "|                         ======  Czerwiec   ======                         |\r\n" +
           frame + "\r\n" + "| DZIE\xd1 |    DATA    | DT | FIZ | EMO | INT |     CHARAKTERYSTYKA  DNIA     |\r\n" +
           frame + "\r\n" +
           "|  8145 | 21-06-1997 | So | ++  | --  | --- | Nie tak \xb3"
           "atwy dzie\xf1           |\r\n" +
           "+--------------------------------------------------------------- KALVENRUM -+\r\n\x0c\r\n";
}

// googletest builds a new fixture object for each test, so each one starts with its own temporary
// folder holding just the report, and the folder goes when the object is destroyed. Tests may
// therefore convert the source in place without disturbing one another.
class ConvertedCopy : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can take the folder and
    // the report for granted.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath(QStringLiteral("RAPORT.PRN"));
        ASSERT_TRUE(WriteFile(source, ReportText()));
    }
    // The name ends at its first NUL, as any C string does. A test that wants a NUL inside a path
    // has to append it to the result.
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QString source;
};

// The three standards write to one destination in turn, so the first round creates the file and
// the later two replace it. Line ends are checked apart from the text, by cutting both files at
// the line feeds.
TEST_F(ConvertedCopy, SameLinesEachEndingCrLfFormFeedLineCopied) {
    for (int standard : {kStandardLatin2, kStandardMazovia, kStandardPlain}) {
        SCOPED_TRACE(standard);
        const QString destination = Path("KALVO.PRN");
        ASSERT_EQ(WriteConvertedCopy(source, destination, standard), FileErrorKind::None);
        const QByteArray copy = ReadFile(destination);
        const QList<QByteArray> in = ReportText().split('\n');
        const QList<QByteArray> out = copy.split('\n');
        // This has to be fatal: the loop below indexes both lists by the length of the first.
        ASSERT_EQ(out.size(), in.size());
        // The text ends in a line feed, so the split leaves an empty last piece: "a\r\nb\r\n"
        // gives "a\r", "b\r" and "". The loop stops before that piece, which has no carriage
        // return to check.
        for (qsizetype i = 0; i + 1 < in.size(); ++i) {
            SCOPED_TRACE(i);
            // Fatal as well, since the next line cuts one character off and must know that it is
            // the carriage return. ConvertLine is given the line without its end.
            ASSERT_TRUE(out[i].endsWith('\r'));
            EXPECT_EQ(out[i].chopped(1), ConvertLine(in[i].chopped(1), standard));
        }
        EXPECT_TRUE(copy.endsWith("KALVENRUM -+\r\n\x0c\r\n"));
        EXPECT_EQ(ReadFile(source), ReportText());
    }
    // The plain standard came last in the loop, so the file still holds its output: the bytes 9C,
    // F3 and EA of the header have become s, o and e.
    EXPECT_TRUE(ReadFile(Path("KALVO.PRN")).startsWith("  Biorytm dla osoby urodzonej w srode, 5 Marca"));
}

// ConvertText works on whole texts in memory. A line end is added just where the last line lacks
// one: empty input stays empty rather than becoming a blank line, and two blank lines stay two.
TEST_F(ConvertedCopy, LastLineWithoutItsLineEndGetsOne) {
    EXPECT_EQ(ConvertText("a\r\n\xb3", kStandardPlain), QByteArray("a\r\nl\r\n"));
    EXPECT_EQ(ConvertText("", kStandardPlain), QByteArray());
    EXPECT_EQ(ConvertText("\r\n\r\n", kStandardLatin2), QByteArray("\r\n\r\n"));
}

TEST_F(ConvertedCopy, OntoTheSourceItselfByAnySpelling) {
    // For a folder /tmp/x these are /tmp/x/RAPORT.PRN, /tmp/x/./RAPORT.PRN and
    // /tmp/x/../x/RAPORT.PRN. They name one file but differ as strings, so comparing the two
    // arguments letter by letter would not show that source and destination are the same.
    const QString spellings[] = {
        source, dir.path() + QStringLiteral("/./RAPORT.PRN"),
        dir.path() + QStringLiteral("/../") + QDir(dir.path()).dirName() + QStringLiteral("/RAPORT.PRN")};
    QByteArray expected = ReportText();
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        // Latin 2 twice would not give Latin 2: start from the report again.
        ASSERT_TRUE(WriteFile(source, ReportText()));
        // The result must equal a conversion of the full report, which holds only if the source is
        // read to its end before its content is replaced.
        ASSERT_EQ(WriteConvertedCopy(source, spelling, kStandardMazovia), FileErrorKind::None);
        EXPECT_EQ(ReadFile(source), ConvertText(ReportText(), kStandardMazovia));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("RAPORT.PRN")});
    }
}

TEST_F(ConvertedCopy, FailureMidwayLeavesTheSourceAsItWas) {
    FileErrorKind onSource, elsewhere;
    {
        // Writes beyond 100 bytes fail (EFBIG) while the limit holds.
        const testing::FileSizeLimit limit(100);
        // The two frame lines alone pass 100 bytes, so both copies break off partway. The results
        // are just stored here and checked after the block, where the limit no longer applies to
        // the reads and output of the test itself.
        onSource = WriteConvertedCopy(source, source, kStandardLatin2);
        elsewhere = WriteConvertedCopy(source, Path("KALVO.PRN"), kStandardLatin2);
    }

    EXPECT_EQ(onSource, FileErrorKind::Other);
    EXPECT_EQ(elsewhere, FileErrorKind::Other);
    // The source can only be whole if the failed conversion onto it never cut or overwrote it in
    // place.
    EXPECT_EQ(ReadFile(source), ReportText());
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("RAPORT.PRN*")}, QDir::Files),
              QStringList{QStringLiteral("RAPORT.PRN")});
}

TEST_F(ConvertedCopy, FailureMidwayKeepsTheOldDestination) {
    const QString destination = Path("KALVO.PRN");
    ASSERT_TRUE(WriteFile(destination, "the printer file of the last report\r\n"));
    FileErrorKind kind;
    {
        const testing::FileSizeLimit limit(100);
        kind = WriteConvertedCopy(source, destination, kStandardLatin2);
    }
    // Any failure kind will do here. What counts is that the old file survives it, as the next
    // check shows.
    EXPECT_NE(kind, FileErrorKind::None);
    EXPECT_EQ(ReadFile(destination), "the printer file of the last report\r\n");
    // Hidden files are listed too, so a leftover working file with a leading dot would also be
    // found. The list comes sorted by name, hence KALVO before RAPORT.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("KALVO.PRN"), QStringLiteral("RAPORT.PRN")}));
}

// A file put in place of another starts with a mode of its own, so the old one has to be carried
// over. Two modes are tried because one of them could match the process's default by chance.
TEST_F(ConvertedCopy, ReplacedFileKeepsItsMode) {
    for (const mode_t mode : {mode_t(0644), mode_t(0640)}) {
        SCOPED_TRACE(mode);
        for (const QString& destination : {source, Path("KALVO.PRN")}) {
            SCOPED_TRACE(destination.toStdString());
            // Only the mode is judged in this test. By the second destination the source has
            // already been converted to Mazovia in place, so the text of that copy would not be a
            // proper conversion of the report.
            ASSERT_TRUE(WriteFile(destination, ReportText()));
            // chmod sets the mode outright, whereas a mode given at creation would be narrowed by
            // the umask.
            ASSERT_EQ(::chmod(QFile::encodeName(destination).constData(), mode), 0);
            ASSERT_EQ(WriteConvertedCopy(source, destination, kStandardMazovia), FileErrorKind::None);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(destination).constData(), &st), 0);
            // The mask drops the file type bits: a regular file with mode 0640 has st_mode
            // 0100640, and & 07777 leaves 0640.
            EXPECT_EQ(st.st_mode & 07777, mode);
        }
    }
}

// The link is both source and destination. Moving a new file onto the link's own name would turn
// it into a regular file and leave the report unconverted, so both the link and its target are
// checked.
TEST_F(ConvertedCopy, ReportReachedThroughALinkConvertsItsTargetAndKeepsTheLink) {
    const QString link = Path("LINK.PRN");
    ASSERT_TRUE(QFile::link(source, link));
    ASSERT_EQ(WriteConvertedCopy(link, link, kStandardLatin2), FileErrorKind::None);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(source), ConvertText(ReportText(), kStandardLatin2));
}

TEST_F(ConvertedCopy, FifoIsWrittenDirectlyAndNeverWaitedForWithoutAReader) {
    const QString fifo = Path("KALVO.PRN");
    ASSERT_TRUE(testing::MakeFifo(fifo));
    // Opening a FIFO for writing normally blocks until somebody reads it. With no reader the call
    // has to come back with an error, or the test would hang here.
    EXPECT_EQ(WriteConvertedCopy(source, fifo, kStandardPlain), FileErrorKind::DeviceUnavailable);

    // The reader has to be open before the copy starts, and it stays open to the end of the test
    // for the report below.
    testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_EQ(WriteConvertedCopy(source, fifo, kStandardPlain), FileErrorKind::None);
    EXPECT_EQ(reader.ReadAvailable(), ConvertText(ReportText(), kStandardPlain));
    EXPECT_TRUE(QFileInfo(fifo).exists());

    // A report going to it holds it: the copy waits for nothing, mixes
    // nothing in, and says the file is busy.
    ReportFile report;
    // The report stays open until the test ends, so it still holds the FIFO during the copy that
    // follows.
    ASSERT_EQ(report.Create(fifo, QStringLiteral("naglowek")), FileErrorKind::None);
    EXPECT_EQ(WriteConvertedCopy(source, fifo, kStandardPlain), FileErrorKind::Busy);
    // The converted text was already drained above, so the header line is all that may arrive now.
    // Any further bytes would come from the refused copy.
    EXPECT_EQ(reader.ReadAvailable(), QByteArray("naglowek\r\n"));
}

// A report named as a FIFO (or a device) has no text to read: the
// conversion does not wait on it, nor read a device without end.
TEST_F(ConvertedCopy, SourceThatIsNoRegularFileIsNotRead) {
    const QString fifo = Path("FIFO.PRN");
    ASSERT_TRUE(testing::MakeFifo(fifo));
    // Nobody writes to this FIFO, so a plain open for reading would block. The refusal must also
    // come before the destination is created, which the next check confirms.
    EXPECT_EQ(WriteConvertedCopy(fifo, Path("KALVO.PRN"), kStandardPlain), FileErrorKind::Other);
    EXPECT_FALSE(QFile::exists(Path("KALVO.PRN")));
}

TEST_F(ConvertedCopy, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    testing::PlantedLink planted;
    // The link must belong to another user, which takes root to arrange. Without it the test is
    // skipped rather than failed.
    if (!planted.Plant(QStringLiteral("KALVO.PRN"))) GTEST_SKIP() << "needs root";
    EXPECT_EQ(WriteConvertedCopy(source, planted.link, kStandardMazovia), FileErrorKind::BadName);
    // The error kind alone would not show that nothing was written through the link, so the
    // target's bytes are compared too.
    EXPECT_EQ(planted.VictimBytes(), testing::PlantedLink::kVictimBytes);
}

TEST_F(ConvertedCopy, FailuresByKind) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A FIFO with a reader stands for a device that takes the bytes.
    const QString device = Path("drukarka");
    ASSERT_TRUE(testing::MakeFifo(device));
    testing::FifoReader reader(device);
    // A path under /dev that does not exist counts as a device error, while the same mistake in an
    // ordinary folder is PathNotFound. The 300-letter name exceeds the 255 bytes Linux file
    // systems commonly allow for one name.
    struct Case {
        QString source, destination;
        FileErrorKind kind;
    } cases[] = {
        {Path("BRAK.PRN"), Path("KALVO.PRN"), FileErrorKind::PathNotFound},
        {source, Path("brak/KALVO.PRN"), FileErrorKind::PathNotFound},
        {source, Path("folder"), FileErrorKind::BadName},
        {source, Path("RAPORT.PRN/KALVO.PRN"), FileErrorKind::PathNotFound},  // ENOTDIR
        {source, QString(), FileErrorKind::PathNotFound},
        {source, Path("KALVO.PRN") + QChar(0) + QStringLiteral("x"), FileErrorKind::BadName},
        {source, Path(QByteArray(300, 'x').constData()), FileErrorKind::BadName},  // ENAMETOOLONG
        // Devices are written, never created, and fail as a printer would.
        {source, testing::FullDevice(dir), FileErrorKind::DeviceIoError},
        {source, QStringLiteral("/dev/kalvenrum-no-such-printer"), FileErrorKind::DeviceIoError},
        {source, QStringLiteral("/dev/usb/lp9"), FileErrorKind::DeviceIoError},
        {source, device, FileErrorKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination.toStdString());
        EXPECT_EQ(WriteConvertedCopy(c.source, c.destination, kStandardMazovia), c.kind);
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/kalvenrum-no-such-printer")));
    // This also covers the name with a NUL inside: passed on to the system it would be cut at the
    // NUL, and KALVO.PRN would be created without any error.
    EXPECT_FALSE(QFile::exists(Path("KALVO.PRN")));
    EXPECT_EQ(ReadFile(source), ReportText());
    // The reader holds exactly one conversion, so the cases that failed sent it nothing.
    EXPECT_EQ(reader.ReadAvailable(), ConvertText(ReportText(), kStandardMazovia));
}

// ===== Printing =============================================================

TEST(Printer, PortsAsUsersTypeThem) {
    // The whole name must match, in upper or lower case: PRN means port 1 and LPT1 to LPT3 their
    // own number. A folder, an extension or a leading space makes it an ordinary file name, and so
    // does LPT4; these give 0.
    struct Case {
        const char* name;
        int port;
    } cases[] = {
        {"PRN", 1}, {"prn", 1},     {"Lpt1", 1},     {"LPT1", 1},     {"lpt2", 2}, {"LPT3", 3}, {"LPT4", 0},
        {"LPT", 0}, {"PRN.TXT", 0}, {"/tmp/PRN", 0}, {"dir/LPT1", 0}, {" PRN", 0}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PrinterPort(QString::fromUtf8(c.name)), c.port) << c.name;
    EXPECT_TRUE(IsDevicePath(QStringLiteral("/dev/usb/lp0")));
    EXPECT_TRUE(IsDevicePath(QStringLiteral("/dev/null")));
    // This path leads to /dev/lp0, so the dots have to be resolved before the exception for
    // /dev/shm is applied.
    EXPECT_TRUE(IsDevicePath(QStringLiteral("/dev/shm/../lp0")));
    EXPECT_FALSE(IsDevicePath(QStringLiteral("/tmp/KALVO.PRN")));
    // The memory folder holds ordinary files.
    EXPECT_FALSE(IsDevicePath(QStringLiteral("/dev/shm/KALVO.PRN")));
}

// A stand-in lp on a PATH of its own: it keeps its arguments and what it was
// given, and ends with the status in LP_STATUS (at once, reading nothing,
// when LP_OFFLINE is set).
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The script calls /bin/cat by its full path because its PATH holds nothing but this
        // folder. The offline test comes first, so such a run leaves neither arguments nor data
        // behind.
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("lp")),
                              "#!/bin/sh\n"
                              "[ -n \"$LP_OFFLINE\" ] && exit 3\n"
                              "printf '%s\\n' \"$@\" > \"$LP_RECORD.args\"\n"
                              "/bin/cat > \"$LP_RECORD.data\"\n"
                              "exit ${LP_STATUS:-0}\n"));
        QFile::setPermissions(dir.filePath(QStringLiteral("lp")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The environment begins empty and gets just these two variables, so printer settings on
        // the machine running the tests do not enter into it.
        environment.insert(QStringLiteral("PATH"), dir.path());
        // This is a prefix, not a file: the script adds .args and .data to it.
        environment.insert(QStringLiteral("LP_RECORD"), dir.filePath(QStringLiteral("job")));
    }
    // One argument stands on each line. If lp never ran there is no file and the result is empty,
    // which the queue test below relies on.
    QByteArray Args() const { return ReadFile(dir.filePath(QStringLiteral("job.args"))); }
    QByteArray Data() const { return ReadFile(dir.filePath(QStringLiteral("job.data"))); }

    QTemporaryDir dir;
    QProcessEnvironment environment;
};

TEST_F(PrinterTest, BytesGoRawToTheSpooler) {
    const QByteArray bytes = ConvertText(ReportText(), kStandardLatin2);
    ASSERT_EQ(PrintRaw(bytes, 1, environment), FileErrorKind::None);
    EXPECT_EQ(Args(), QByteArray("-o\nraw\n"));
    EXPECT_EQ(Data(), bytes);
}

TEST_F(PrinterTest, SecondAndThirdPortNameTheirPrinter) {
    // The port number is part of the variable's name, so setting LPT2 has no effect on the job for
    // port 3 below.
    environment.insert(QStringLiteral("KALVENRUM_LPT2"), QStringLiteral("biuro"));
    ASSERT_EQ(PrintRaw("x", 2, environment), FileErrorKind::None);
    EXPECT_EQ(Args(), QByteArray("-o\nraw\n-d\nbiuro\n"));
    // Without a name the default printer.
    ASSERT_EQ(PrintRaw("x", 3, environment), FileErrorKind::None);
    EXPECT_EQ(Args(), QByteArray("-o\nraw\n"));
    // A name is one argument, whatever it holds.
    environment.insert(QStringLiteral("KALVENRUM_LPT3"), QStringLiteral("a b; rm -rf x"));
    // A command line passed through a shell would be split at the space and the semicolon. Here
    // the whole name must arrive on the one line after -d.
    ASSERT_EQ(PrintRaw("x", 3, environment), FileErrorKind::None);
    EXPECT_EQ(Args(), QByteArray("-o\nraw\n-d\na b; rm -rf x\n"));
}

TEST_F(PrinterTest, RefusedJobOrNoSpoolerIsAnInputOutputError) {
    // The job is accepted and read to the end, and only the exit status reports the failure, so
    // that status has to be waited for and checked.
    environment.insert(QStringLiteral("LP_STATUS"), QStringLiteral("1"));
    EXPECT_EQ(PrintRaw(QByteArray(1 << 20, 'x'), 1, environment), FileErrorKind::DeviceIoError);
    // One that goes without reading what it is given.
    environment.insert(QStringLiteral("LP_OFFLINE"), QStringLiteral("1"));
    // One mebibyte is more than a Linux pipe usually buffers, so the writer is still busy when the
    // script exits. The broken pipe must come back as an error, neither hanging nor ending the
    // test program.
    EXPECT_EQ(PrintRaw(QByteArray(1 << 20, 'x'), 1, environment), FileErrorKind::DeviceIoError);
    QProcessEnvironment none = environment;
    none.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("nowhere")));
    EXPECT_EQ(PrintRaw("x", 1, none), FileErrorKind::DeviceIoError);
}

TEST_F(PrinterTest, ConvertedReportToAPortIsPrinted) {
    const QString source = dir.filePath(QStringLiteral("RAPORT.PRN"));
    ASSERT_TRUE(WriteFile(source, ReportText()));
    // No setup is passed to this copy, so the process's own environment has to lead to the test's
    // lp. It is put back right after the call, before any check.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    qputenv("LP_RECORD", dir.filePath(QStringLiteral("job")).toLocal8Bit());
    const FileErrorKind result = WriteConvertedCopy(source, QStringLiteral("lpt1"), kStandardMazovia);
    qputenv("PATH", oldPath);
    qunsetenv("LP_RECORD");
    EXPECT_EQ(result, FileErrorKind::None);
    EXPECT_EQ(Data(), ConvertText(ReportText(), kStandardMazovia));
    // A port name is also a valid relative file name, so this makes sure that no file called lpt1
    // appeared in the working folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("lpt1")));
}

// PRN asks CUPS for its queue (lpstat -d, lpoptions -p): a raw queue gets the
// converted bytes raw, any other the document typeset from the report's own
// text; a stopped queue, one refusing jobs or none at all print nothing.
TEST_F(PrinterTest, PrnPrintsADocumentUnlessItsQueueIsRaw) {
    // With no default queue the script still exits with 0, so the caller has to tell from the text
    // that there is none.
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("lpstat")),
                          "#!/bin/sh\n[ -n \"$LP_DEFAULT\" ] || { echo 'no system default destination'; exit 0; }\n"
                          "echo \"system default destination: $LP_DEFAULT\"\n"));
    // The second argument is the queue name after -p. Names other than the default queue and biuro
    // end with status 1, which is how the unknown queue comes about.
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("lpoptions")),
                          "#!/bin/sh\n[ \"$2\" = \"$LP_DEFAULT\" ] || [ \"$2\" = biuro ] || exit 1\n"
                          "echo \"$LP_OPTIONS\"\n"));
    for (const char* tool : {"lpstat", "lpoptions"})
        QFile::setPermissions(dir.filePath(QString::fromLatin1(tool)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString source = dir.filePath(QStringLiteral("RAPORT.PRN"));
    ASSERT_TRUE(WriteFile(source, ReportText()));
    const QByteArray converted = ConvertText(ReportText(), kStandardLatin2);
    struct Case {
        const char* name;
        const char* defaultQueue;
        const char* chosen;  // --printer
        const char* options;
        FileErrorKind result;
        const char* arguments;  // what lp was given; empty: lp not run
        bool document;
    };
    // A raw queue is named with -d even when it is the default, and state 4 does not stop it from
    // printing. Where the options say nothing about accepting jobs, the queue is taken to accept
    // them. A document carries the report's file name as its title after -t.
    const Case cases[] = {
        {"document", "pdf", "", "printer-make-and-model='Generic PDF' printer-state=3 printer-is-accepting-jobs=true",
         FileErrorKind::None, "-d\npdf\n-t\nRAPORT.PRN\n", true},
        {"raw queue", "surowa", "", "printer-make-and-model=Local\\ Raw\\ Printer printer-state=4", FileErrorKind::None,
         "-o\nraw\n-d\nsurowa\n", false},
        {"chosen queue", "pdf", "biuro", "printer-make-and-model=\"Office\" printer-state=3", FileErrorKind::None,
         "-d\nbiuro\n-t\nRAPORT.PRN\n", true},
        {"stopped", "pdf", "", "printer-make-and-model='Generic PDF' printer-state=5", FileErrorKind::DeviceIoError, "",
         false},
        {"refusing jobs", "pdf", "", "printer-state=3 printer-is-accepting-jobs=false", FileErrorKind::DeviceIoError, "",
         false},
        {"no default", "", "", "", FileErrorKind::DeviceIoError, "", false},
        {"unknown queue", "pdf", "nieznana", "", FileErrorKind::DeviceIoError, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records of the previous case must go first, or a case in which lp is not run would
        // find the old arguments.
        QFile::remove(dir.filePath(QStringLiteral("job.args")));
        QFile::remove(dir.filePath(QStringLiteral("job.data")));
        PrintSetup setup;
        setup.environment = environment;
        setup.environment.insert(QStringLiteral("LP_DEFAULT"), QString::fromLatin1(c.defaultQueue));
        setup.environment.insert(QStringLiteral("LP_OPTIONS"), QString::fromLatin1(c.options));
        setup.queue = QString::fromLatin1(c.chosen);
        QString typesetText;
        // Instead of laying out a page, this keeps the text it is given and returns short bytes
        // with the title in them, so the checks can see both what was typeset and that the result
        // reached lp.
        setup.typeset = [&](const QString& text, const QString& title) {
            typesetText = text;
            return QByteArray("%PDF-1.4 ") + title.toUtf8();
        };
        EXPECT_EQ(WriteConvertedCopy(source, QStringLiteral("Prn"), kStandardLatin2, setup), c.result);
        EXPECT_EQ(Args(), QByteArray(c.arguments));
        // In the failing cases lp was not run, so there is no data to compare.
        if (c.result != FileErrorKind::None) continue;
        if (c.document) {
            EXPECT_EQ(Data(), QByteArray("%PDF-1.4 RAPORT.PRN"));
            // The typesetter gets the source decoded from Windows-1250, not the Latin 2 bytes,
            // although that standard was asked for.
            EXPECT_EQ(typesetText, FromWindows1250(ReportText()));
        } else {
            EXPECT_EQ(Data(), converted);
        }
    }
}

TEST(PrintQueueOptions, QuotedAndEscapedValuesAreRead) {
    struct Case {
        const char* options;
        bool raw, stopped, accepting;
    };
    // The model must equal "Local Raw Printer" as a whole: a trailing " 2" makes it another
    // printer, and the same words under printer-info do not count. Only state 5 means stopped.
    // Keys that are absent leave the queue running and accepting, as the empty line shows.
    const Case cases[] = {
        {"copies=1 printer-make-and-model='Local Raw Printer' printer-state=3", true, false, true},
        {"printer-make-and-model=Local\\ Raw\\ Printer printer-state=5", true, true, true},
        {"printer-make-and-model=\"Local Raw Printer 2\" printer-is-accepting-jobs=false", false, false, false},
        {"printer-info='Local Raw Printer' printer-make-and-model='HP' printer-state=4", false, false, true},
        {"", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const PrintQueue q = PrintQueueFromOptions(QStringLiteral("q"), c.options);
        EXPECT_EQ(q.raw, c.raw);
        EXPECT_EQ(q.stopped, c.stopped);
        EXPECT_EQ(q.accepting, c.accepting);
    }
}

}  // namespace
}  // namespace kalvenrum
