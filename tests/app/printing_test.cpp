// Printing against a real CUPS scheduler of the test's own: the report's
// document for PRN from the command line and from the window's conversion
// dialog, the raw bytes of a raw queue and of LPT2, a stopped queue, and the
// month sheet sent to the printer.
#include "app/view/main_window.h"
#include "core/export/conversion.h"
#include "core/export/conversion_file.h"
#include "core/export/utf8_copy.h"
#include "core/text/windows1250.h"
#include "shell/export/standard_dialog.h"
#include "tests/app/application.h"
#include "tests/support/private_cups.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <signal.h>

namespace kalvenrum {
namespace {

using testing::PrivateCups;

const QString kProgram = QStringLiteral(KALVENRUM_PROGRAM);

// An unreadable file gives the same empty bytes as an empty one, so a test that needs content has
// to check for it.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A tool's standard output (its warnings dropped).
QString ToolOutput(const QString& program, const QStringList& arguments) {
    // The exit status is not looked at: a tool that fails or cannot start gives empty or short
    // text, and the caller's expectation on that text fails.
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF as pdftotext reads it, blanks run together.
QString PdfText(const QString& pdf) {
    // The "-" sends the text to standard output. simplified() turns line breaks into single blanks
    // too, so a report line can be sought with contains() once it has been simplified the same
    // way, as PolishLines does.
    return ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).simplified();
}

// A name of eight letters no other run uses: the report's file and the
// title of its job, by which the page cups-pdf writes is found.
QString UniqueStem() {
    QString stem = QStringLiteral("K");
    // bounded(26) gives 0 to 25, so each letter is A to Z: seven of them after the K make 26^7,
    // about 8 billion stems.
    for (int i = 0; i < 7; ++i) stem += QChar(u'A' + QRandomGenerator::global()->bounded(26));
    return stem;
}

// A status of -1 means the program crashed or was killed; otherwise it is the program's own exit
// code.
struct ProgramRun {
    int status = -1;
    QString out, err;
};

ProgramRun Program(const QStringList& arguments, const QString& folder, const QProcessEnvironment& environment) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(folder);
    p.start(kProgram, arguments);
    // A program still running after three minutes is killed. The second wait lets QProcess take in
    // that end before the exit status is read, and returns at once if the program had already
    // finished. A killed run is no NormalExit, so it gives -1 and cannot pass for an exit code of
    // 0.
    if (!p.waitForFinished(180000)) p.kill();
    p.waitForFinished();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip, like a failed ASSERT below, keeps the test body from running, so the tests use
        // cups without checking it for null.
        if (const QString missing = PrivateCups::Missing(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        cups = std::make_unique<PrivateCups>();
        ASSERT_TRUE(cups->ready()) << ReadAll(cups->Path("log/error_log")).toStdString();
        environment = cups->environment();
        // The program's home and configuration lie in the work folder, so the user's own settings
        // and default printer play no part and nothing is written among them.
        environment.insert(QStringLiteral("HOME"), work.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    }
    // The report of 70 days from 15-01-2027 in the work folder, converted.
    ProgramRun Report(const QString& stem, const QStringList& more) {
        // The member environment is read at each call: a test changes what the next report runs
        // with by assigning to it first.
        return Program(QStringList{QStringLiteral("--birth"), QStringLiteral("05-03-1975"), QStringLiteral("--date"),
                                   QStringLiteral("15-01-2027"), QStringLiteral("--report"), work.filePath(stem),
                                   QStringLiteral("--days"), QStringLiteral("70")} +
                           more,
                       work.path(), environment);
    }
    QString ReportFile(const QString& stem) const { return work.filePath(stem + QStringLiteral(".PRN")); }

    // Members are destroyed in reverse order, so the scheduler object is gone before the work
    // folder is removed.
    QTemporaryDir work;
    std::unique_ptr<PrivateCups> cups;
    QProcessEnvironment environment;
};

// The lines of the report that hold Polish letters, as they should read.
QStringList PolishLines(const QByteArray& report) {
    // Lines are split at CR LF after decoding and then simplified to match PdfText. An unreadable
    // report gives an empty list, over which a caller's loop would check nothing.
    QStringList lines;
    for (const QString& line : FromWindows1250(report).split(QStringLiteral("\r\n"))) {
        if (line.contains(QRegularExpression(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]")))) lines << line.simplified();
    }
    return lines;
}

TEST_F(Printing, PrnPrintsTheReportAsADocumentWithItsPolishLetters) {
    const QString stem = UniqueStem();
    // Converted to Mazovia: the document still holds the report's own text.
    const ProgramRun run = Report(stem, {QStringLiteral("--standard"), QStringLiteral("mazovia"),
                                         QStringLiteral("--dest"), QStringLiteral("PRN")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Standard Mazovia")));
    ASSERT_TRUE(cups->WaitForJobs());
    const QStringList documents = cups->SpooledDocuments();
    ASSERT_EQ(documents.size(), 1);
    // The PDF signature at the very start shows that a typeset document was spooled, not the bytes
    // of the report.
    EXPECT_TRUE(ReadAll(documents[0]).startsWith("%PDF-"));
    const QString text = PdfText(documents[0]);
    const QStringList polish = PolishLines(ReadAll(ReportFile(stem)));
    // Without this lower bound, an empty or wrongly decoded report would let the loop below pass
    // with nothing compared.
    ASSERT_GT(polish.size(), 10);
    for (const QString& line : polish) EXPECT_TRUE(text.contains(line)) << line.toStdString();
    // Every font of the document is embedded.
    const QString fonts = ToolOutput(QStringLiteral("pdffonts"), {documents[0]});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono")));
    // The first two lines pdffonts prints are its column headings and the dashes under them.
    for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2)) {
        // name, type..., emb sub uni object ID: "yes" under emb.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Fields are counted from the end because a type may be several words. In
        // "X+LiberationMono CID TrueType Identity-H yes yes yes 8 0" there are nine fields: the
        // last two are the object ID, before them stand uni and sub, and field 9 - 5 = 4 is emb.
        // Shorter lines, such as the empty one after the last line break, are passed over.
        if (fields.size() >= 7) {
            EXPECT_EQ(fields[fields.size() - 5], QStringLiteral("yes")) << line.toStdString();
        }
    }

    // The page cups-pdf made of it reads the same words.
    const QString page = cups->CupsPdfPage(stem);
    ASSERT_FALSE(page.isEmpty());
    // The PDF checks above have already counted by now; only the reading of the picture is
    // skipped. GTEST_SKIP returns from the test, so the page has to be removed before it.
    if (QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty()) {
        QFile::remove(page);
        GTEST_SKIP() << "no tesseract";
    }
    const QString picture = work.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm adds no page number to the name, so the picture is exactly
    // "page.png", the name given to tesseract below.
    ToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("1"), QStringLiteral("-singlefile"), page, picture});
    const QString read = ToolOutput(QStringLiteral("tesseract"), {picture + QStringLiteral(".png"), QStringLiteral("-"),
                                                                  QStringLiteral("-l"), QStringLiteral("pol")});
    // The page is this test's own, made under a name no other run uses.
    QFile::remove(page);
    for (const char* words : {"Biorytm dla osoby urodzonej w środę", "Nie tak łatwy dzień", "Takie dni hartują",
                              "Ten dzień da się przeżyć!"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(words))) << words << "\n" << read.toStdString();
}

// The report's bytes as --standard utf8 prints them.
constexpr int kUtf8 = -1;

TEST_F(Printing, RawQueuesGetExactlyTheConvertedBytes) {
    struct Case {
        const char* name;
        QStringList arguments;
        QProcessEnvironment environment;
        // Chooses how the expected bytes are made from the report: a kStandard constant, or kUtf8,
        // which goes through a function of its own.
        int standard;
    };
    // A copy of the fixture's environment in which LPT2 is tied to the queue "raw", so those cases
    // need no --printer.
    QProcessEnvironment lpt2 = environment;
    lpt2.insert(QStringLiteral("KALVENRUM_LPT2"), QStringLiteral("raw"));
    const Case cases[] = {
        {"PRN on a raw queue",
         {QStringLiteral("--standard"), QStringLiteral("latin2"), QStringLiteral("--dest"), QStringLiteral("PRN"),
          QStringLiteral("--printer"), QStringLiteral("raw")},
         environment,
         kStandardLatin2},
        {"LPT2 named",
         {QStringLiteral("--standard"), QStringLiteral("plain"), QStringLiteral("--dest"), QStringLiteral("LPT2")},
         lpt2,
         kStandardPlain},
        // A printer name is the printer for utf8 too, never a file ./LPT2.
        {"utf8 to LPT2",
         {QStringLiteral("--standard"), QStringLiteral("utf8"), QStringLiteral("--dest"), QStringLiteral("LPT2")},
         lpt2,
         kUtf8},
        {"windows to PRN on a raw queue",
         {QStringLiteral("--standard"), QStringLiteral("windows"), QStringLiteral("--dest"), QStringLiteral("PRN"),
          QStringLiteral("--printer"), QStringLiteral("raw")},
         environment,
         kStandardWindows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait below is for a file that is not empty; bytes left by the case before would end
        // it at once and be compared with the wrong report.
        QFile::remove(cups->RawFile());
        const QString stem = UniqueStem();
        // Report runs the program with the fixture's environment, so the case's own is put there
        // first.
        environment = c.environment;
        const ProgramRun run = Report(stem, c.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        ASSERT_TRUE(cups->WaitForJobs());
        // The end of the job is not taken as proof that its output is in the file, so the size is
        // polled as well.
        ASSERT_TRUE(PrivateCups::WaitFor([&] { return QFileInfo(cups->RawFile()).size() > 0; }));
        const QByteArray report = ReadAll(ReportFile(stem));
        // The expectation is built from the report on disk, which stays Windows-1250 whatever
        // standard is sent to the printer. That is why the Windows case compares it unchanged.
        const QByteArray expected = c.standard == kUtf8              ? ConvertTextToUtf8(report)
                                    : c.standard == kStandardWindows ? report
                                                                     : ConvertText(report, c.standard);
        EXPECT_EQ(ReadAll(cups->RawFile()), expected);
        // The program runs in the work folder, so a device name mistaken for a relative file name
        // would leave a file there.
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("LPT2"))));
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("PRN"))));
    }
}

TEST_F(Printing, AStoppedQueueIsAnInputOutputErrorAndNothingIsLost) {
    // cupsdisable stops the queue without making it refuse jobs: CUPS would take one and hold it
    // until the queue starts again. The job counts of 0 below therefore show that the program
    // itself held back, and that nothing is left to print later.
    ASSERT_EQ(cups->Run(QStringLiteral("cupsdisable"), {QStringLiteral("pdf")}), 0);
    const QString stem = UniqueStem();
    const ProgramRun run = Report(stem, {QStringLiteral("--standard"), QStringLiteral("latin2"),
                                         QStringLiteral("--dest"), QStringLiteral("PRN")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Wystąpił błąd wejścia/wyjścia."))) << run.err.toStdString();
    // The report stays as written, Windows-1250; no job was taken.
    EXPECT_TRUE(
        FromWindows1250(ReadAll(ReportFile(stem))).contains(QStringLiteral("Biorytm dla osoby urodzonej w środę")));
    EXPECT_EQ(cups->JobCount(), 0);
    // The month sheet likewise.
    const ProgramRun sheet = Program({QStringLiteral("--birth"), QStringLiteral("05-03-1975"),
                                      QStringLiteral("--print"), QStringLiteral("--month"), QStringLiteral("2027-01")},
                                     work.path(), environment);
    EXPECT_EQ(sheet.status, 1);
    EXPECT_TRUE(sheet.err.contains(QStringLiteral("I/O ERROR w Kalvenrumie"))) << sheet.err.toStdString();
    EXPECT_EQ(cups->JobCount(), 0);
    // A queue CUPS does not know, named on one line.
    const ProgramRun unknown =
        Program({QStringLiteral("--birth"), QStringLiteral("05-03-1975"), QStringLiteral("--print"),
                 QStringLiteral("--printer"), QStringLiteral("nie\x1b]0;ma")},
                work.path(), environment);
    EXPECT_EQ(unknown.status, 1);
    // The whole of standard error is compared, so nothing else may be printed. The ESC in the
    // queue's name must come out as the four characters \x1B; sent as it is, it would begin a
    // terminal's title sequence.
    EXPECT_EQ(unknown.err, QString::fromUtf8("I/O ERROR w Kalvenrumie: Wystąpił błąd wejścia/wyjścia. "
                                             "Drukarka: nie\\x1B]0;ma\n"));
    EXPECT_EQ(cups->JobCount(), 0);
}

TEST_F(Printing, TheMonthSheetGoesToTheNamedQueue) {
    const ProgramRun run = Program(
        {QStringLiteral("--birth"), QStringLiteral("05-03-1975"), QStringLiteral("--print"), QStringLiteral("--month"),
         QStringLiteral("2027-02"), QStringLiteral("--printer"), QStringLiteral("pdf")},
        work.path(), environment);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_TRUE(cups->WaitForJobs());
    const QStringList documents = cups->SpooledDocuments();
    ASSERT_EQ(documents.size(), 1);
    const QString text = PdfText(documents[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Biorytm: Luty 2027")));
    // February 2027 has 28 days, so this date shows that the sheet reaches the end of the month.
    EXPECT_TRUE(text.contains(QStringLiteral("28-02-2027")));
    // The pages are sought by a fixed name here, not by a random stem as in the report tests.
    cups->RemoveCupsPdfPages(QStringLiteral("kalvenrum-2027-02"));
}

// The window: the conversion dialog's Konwersja to PRN on the real
// platform's printing (its typesetting and its wait).
TEST_F(Printing, TheWindowsConversionDialogPrintsPrnAndLpt2AndABoxTellsOfAStoppedQueue) {
    testing::EnsureApplication();
    // The scheduler of the test, and no default printer of the user's own
    // (LPDEST, PRINTER, ~/.cups/lpoptions) in its place.
    struct Variable {
        const char* name;
        QByteArray value;
        bool set;
    };
    // qgetenv returns the same empty bytes for an unset variable and an empty one, so whether it
    // was set is kept apart, and the guard can unset it again.
    std::vector<Variable> saved;
    for (const char* name : {"CUPS_SERVER", "HOME", "LPDEST", "PRINTER", "KALVENRUM_LPT2"})
        saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    // The window prints from within this process, so the process's own variables are changed here
    // instead of an environment handed to a child.
    qputenv("CUPS_SERVER", cups->Socket().toLocal8Bit());
    qputenv("HOME", work.path().toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // The guard also runs when a failed ASSERT leaves the test early, so later tests in this
    // process get their variables back.
    const auto restore = qScopeGuard([&] {
        for (const Variable& v : saved) {
            if (v.set)
                qputenv(v.name, v.value);
            else
                qunsetenv(v.name);
        }
    });
    struct Box {
        QString text, title;
    };
    // The boxes, stopFirst and destination are captured by reference in the callbacks, so they are
    // declared before the window and outlive it.
    std::vector<Box> boxes;
    QtPlatform::Options options = testing::WindowOptionsIn(work.path(), "kalvenrum");
    options.messageBox = [&](const QString& text, const QString& title, BoxIcon) { boxes.push_back({text, title}); };
    bool stopFirst = false;
    QString destination = QStringLiteral("PRN");
    // Answers the dialog in place of a user. With stopFirst, the first try meets the stopped queue
    // and must leave the dialog open; the queue is then started and the same dialog is tried
    // again. Option3D5 picks Latin 2, as the comparison of the LPT2 bytes at the end shows.
    options.standardDialog = [&](StandardDialog& d) {
        if (stopFirst) {
            d.Click(d.form().Option3D5);
            d.TypeDestination(QStringLiteral("PRN"));
            d.Click(d.form().Command3D1);
            EXPECT_FALSE(d.closed);
            ASSERT_TRUE(cups->Run(QStringLiteral("cupsenable"), {QStringLiteral("pdf")}) == 0);
        }
        d.Click(d.form().Option3D5);
        d.TypeDestination(destination);
        d.Click(d.form().Command3D1);
        EXPECT_TRUE(d.closed);
    };
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    WindowModel& model = window.model();
    // Answers whichever question the window is asking: the birth date, the report's file or the
    // number of days.
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    const QString stem = UniqueStem();
    // The stopped pass comes first and starts the queue again from within the dialog, so the
    // second pass finds it running. Each pass prints one document: the first with one error box on
    // the way, the second with none, which makes the two documents counted below.
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped);
        stopFirst = stopped;
        if (stopped) {
            ASSERT_EQ(cups->Run(QStringLiteral("cupsdisable"), {QStringLiteral("pdf")}), 0);
        }
        boxes.clear();
        model.PressButton(model.form().D1Btn);
        answer(QStringLiteral("05-03-1975"));
        model.PressButton(model.form().DoPlikuBtn);
        answer(work.filePath(stem));
        // The last answer returns only when the report is written and the dialog is over, so the
        // boxes can be checked right after it.
        answer(QStringLiteral("40"));
        if (stopped) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, QStringLiteral("I/O ERROR w Kalvenrumie"));
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    ASSERT_TRUE(cups->WaitForJobs());
    const QStringList documents = cups->SpooledDocuments();
    ASSERT_EQ(documents.size(), 2);  // the one printed after the queue started again, and this one
    const QString text = PdfText(documents.back());
    for (const QString& line : PolishLines(ReadAll(ReportFile(stem)))) EXPECT_TRUE(text.contains(line));
    cups->RemoveCupsPdfPages(stem);

    // LPT2 on the raw queue: exactly the converted bytes.
    qputenv("KALVENRUM_LPT2", "raw");
    // The dialog callback reads this variable when it runs, so the same window now prints to LPT2.
    // The birth date stays as given, and only file and days are asked again.
    destination = QStringLiteral("LPT2");
    stopFirst = false;
    model.PressButton(model.form().DoPlikuBtn);
    answer(work.filePath(stem));
    answer(QStringLiteral("12"));
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(cups->WaitForJobs());
    ASSERT_TRUE(PrivateCups::WaitFor([&] { return QFileInfo(cups->RawFile()).size() > 0; }));
    EXPECT_EQ(ReadAll(cups->RawFile()), ConvertText(ReadAll(ReportFile(stem)), kStandardLatin2));
}

}  // namespace
}  // namespace kalvenrum

namespace kalvenrum {
namespace {

// A spooler that takes the job and never finishes: lpstat and lpoptions
// describe a queue "wolna", lp keeps its process id in lp.pid and sleeps.
class HungSpooler {
public:
    // The scripts say just enough for the program to find a default queue that accepts jobs, and
    // so to go on and start lp.
    HungSpooler() {
        const QDir bin(dir.path());
        Write(bin.filePath(QStringLiteral("lpstat")), "#!/bin/sh\necho 'system default destination: wolna'\n");
        Write(bin.filePath(QStringLiteral("lpoptions")),
              "#!/bin/sh\necho \"printer-make-and-model='Generic PDF' printer-state=3 "
              "printer-is-accepting-jobs=true\"\n");
        // exec puts sleep in the shell's place under the same process id, so lp.pid names the very
        // process that hangs. Without it, ending the shell could leave a sleep running that
        // LpEnded does not see.
        Write(bin.filePath(QStringLiteral("lp")),
              QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 600\n").arg(PidFile()).toUtf8());
    }
    // The folder stands first, so its scripts are found before the system's tools; the rest of
    // PATH is kept for sleep.
    QString Path() const { return dir.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"); }
    QString PidFile() const { return dir.filePath(QStringLiteral("lp.pid")); }
    // Whether the lp started runs no more (waits for it to go).
    bool LpEnded() const {
        // A missing or empty lp.pid gives 0, and the answer is then false: an lp that never
        // started does not count as one that ended.
        const pid_t pid = ReadAll(PidFile()).trimmed().toInt();
        return pid > 0 && PrivateCups::WaitFor([&] {
                   // Gone, or left as a zombie nobody waits for.
                   const QByteArray stat = ReadAll(QStringLiteral("/proc/%1/stat").arg(pid));
                   // The state letter follows the process name in brackets, as in "4711 (sleep) Z
                   // 1". Matching it with the closing bracket keeps a Z inside the name from
                   // counting.
                   return stat.isEmpty() || stat.contains(") Z ");
               });
    }

private:
    // A function of its own because the ASSERT macros need one returning void and cannot stand in
    // the constructor.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir dir;
};

TEST(PrintWait, ASignalEndsTheCommandLinesWaitForAHungSpooler) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const HungSpooler spooler;
        QTemporaryDir work;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), spooler.Path());
        environment.insert(QStringLiteral("HOME"), work.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(work.path());
        program.start(kProgram, {QStringLiteral("--birth"), QStringLiteral("05-03-1975"), QStringLiteral("--report"),
                                 work.filePath(QStringLiteral("T")), QStringLiteral("--standard"),
                                 QStringLiteral("latin2"), QStringLiteral("--dest"), QStringLiteral("PRN")});
        ASSERT_TRUE(program.waitForStarted());
        QByteArray err;
        // The signal must not be sent before the program says it is waiting, or it could strike
        // before there is a wait to end. No event loop runs here, so waitForReadyRead fetches the
        // output, and it is gathered in err because the message may arrive in pieces.
        ASSERT_TRUE(PrivateCups::WaitFor([&] {
            program.waitForReadyRead(50);
            err += program.readAllStandardError();
            return err.contains("Czekam na system drukowania");
        })) << err.toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(30000));
        err += program.readAllStandardError();
        // A signal left to its default action would end the program as a CrashExit. A normal exit
        // with code 1 shows that the program caught it and finished by itself.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_TRUE(err.contains("Drukowanie przerwane")) << err.toStdString();
        EXPECT_TRUE(spooler.LpEnded());
        // The report itself was written.
        EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("T.PRN"))).size() > 0);
    }
}

TEST(PrintWait, EscapeInTheWindowsWaitBoxEndsItWithTheInputOutputBox) {
    testing::EnsureApplication();
    const HungSpooler spooler;
    QTemporaryDir work;
    const QByteArray oldPath = qgetenv("PATH");
    // The window looks for the printing tools through this process's PATH, so the hung spooler is
    // put there until the wait is over.
    qputenv("PATH", spooler.Path().toLocal8Bit());
    std::vector<QString> titles;
    QtPlatform::Options options = testing::WindowOptionsIn(work.path(), "kalvenrum");
    options.messageBox = [&](const QString&, const QString& title, BoxIcon) { titles.push_back(title); };
    int waitBoxes = 0;
    bool waitedOn = false;
    // Called with the wait box while the wait is on. The Escape is sent from in here because the
    // test's own code does not go on until the wait ends.
    options.printWaitShown = [&](QWidget* box) {
        ++waitBoxes;
        EXPECT_TRUE(box->isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
        // Fires only if the wait goes on after the Escape (its box lives
        // as long as the wait).
        auto* watchdog = new QTimer(box);
        // As a child of the box the timer is deleted with it. A wait that ends within a second of
        // the Escape leaves waitedOn false.
        QObject::connect(watchdog, &QTimer::timeout, [&] { waitedOn = true; });
        watchdog->start(1000);
    };
    options.standardDialog = [&](StandardDialog& d) {
        d.TypeDestination(QStringLiteral("PRN"));
        d.Click(d.form().Command3D1);
        // A broken-off print leaves the dialog open, so the callback has to leave it with Escape.
        EXPECT_FALSE(d.closed);
        d.Escape();
    };
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    WindowModel& model = window.model();
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    model.PressButton(model.form().D1Btn);
    answer(QStringLiteral("05-03-1975"));
    model.PressButton(model.form().DoPlikuBtn);
    answer(work.filePath(QStringLiteral("T")));
    answer(QStringLiteral("10"));
    // By now the dialog and the wait are over, so PATH can go back before the checks, one of which
    // may return early.
    qputenv("PATH", oldPath);
    EXPECT_EQ(waitBoxes, 1);
    EXPECT_FALSE(waitedOn);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], QStringLiteral("I/O ERROR w Kalvenrumie"));
    EXPECT_TRUE(spooler.LpEnded());
}

}  // namespace
}  // namespace kalvenrum
