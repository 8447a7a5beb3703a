// The month sheet as a PDF: its text read back with pdftotext, its fonts
// with pdffonts, its page rendered with pdftoppm (the curves where the
// formula puts them, the page as approved in tests/app/reference/), and the
// command line's --sheet.
#include "core/biorhythm/month_sheet.h"
#include "app/view/print_documents.h"
#include "core/biorhythm/cycles.h"
#include "core/chart/chart.h"
#include "tests/app/application.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace kalvenrum {
namespace {

// Path of the built program, set by the build through a macro. The command line tests start it as
// a separate process, while the other tests call the PDF functions directly.
const QString kProgram = QStringLiteral(KALVENRUM_PROGRAM);

// An unset, empty or non-numeric variable reads as 0, so references are rewritten only on an
// explicit nonzero number such as 1.
bool Updating() { return qEnvironmentVariableIntValue("KALVENRUM_UPDATE_REFERENCES") != 0; }

// Runs a program to its end, waiting at most 120 seconds, and returns its standard output decoded
// as UTF-8. Its standard error goes to the null device, so a tool that fails shows up in the
// callers as missing text or a missing file. A crash is stored in status as -1, apart from
// ordinary exit codes.
QString Tool(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    p.waitForFinished(120000);
    if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool HasPoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
}

// Each test gets its own temporary folder and a freshly written PDF of the same sheet, so the
// tests can run alone or in any order. The sheet is kept beside the file because the tests compare
// what the poppler tools read with the values the PDF was made from.
class MonthSheetPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also keeps the test body from running, so no test sees an empty
        // sheet or path.
        if (!HasPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
        testing::EnsureApplication();
        // January 2027 for a birth on 05-03-1975: critical days of all three
        // cycles, weekends at both ends.
        sheet = *MakeMonthSheet(DayNumberOf(1975, 3, 5), 2027, 1, QStringLiteral("ANNA"));
        pdf = dir.filePath(QStringLiteral("arkusz.pdf"));
        // The file object is local to SetUp. Its destructor flushes and closes the file, so the
        // tools started by the tests find all of it on disk.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = MonthSheetPdf(sheet);
        ASSERT_TRUE(bytes.startsWith("%PDF-"));
        f.write(bytes);
    }
    // The page at 72 dpi: a pixel a point.
    QImage Page() {
        // pdftoppm wants the output name without its extension. With -singlefile it writes only
        // the first page and adds no page number, so the image is exactly this name with .png. If
        // the tool wrote nothing, the image loads as null, which the callers check before reading
        // pixels.
        const QString base = dir.filePath(QStringLiteral("strona"));
        Tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, base});
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir dir;
    MonthSheet sheet;
    QString pdf;
};

TEST_F(MonthSheetPdfTest, TextHoldsEveryDayWithItsPercentsRatingsAndVerdict) {
    // -layout keeps what stands side by side on the page on one text line, which the row checks
    // below depend on. The final "-" sends the text to standard output instead of a file.
    const QString text = Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_EQ(sheet.days.size(), 31u);
    EXPECT_TRUE(text.contains(QStringLiteral("Biorytm: Styczeń 2027")));
    EXPECT_TRUE(text.contains(QStringLiteral("Osoba: ANNA, data urodzenia: 05-03-1975, Środa")));
    for (const SheetDay& day : sheet.days) {
        // The trailing space picks the table row: the date must be followed by the weekday column,
        // not by a comma or a line end.
        SCOPED_TRACE(day.dateText.toStdString());
        // The day's row: date, weekday, the three percents with ratings.
        const qsizetype row = text.indexOf(day.dateText + QLatin1Char(' '));
        ASSERT_GE(row, 0);
        // Cuts the text from the date to the end of its line. simplified() then shrinks the column
        // padding to single spaces, so the joined strings below can match whatever the column
        // widths are.
        const QString line = text.mid(row, text.indexOf(QLatin1Char('\n'), row) - row).simplified();
        EXPECT_TRUE(line.startsWith(day.dateText + QLatin1Char(' ') + day.weekday)) << line.toStdString();
        for (std::size_t c = 0; c < 3; ++c) {
            // Percent and rating are looked for as one string, so a rating printed beside another
            // cycle's percent fails unless the same pair stands elsewhere in the row.
            EXPECT_TRUE(line.contains(day.percent[c] + QLatin1Char(' ') + day.rating[c])) << line.toStdString();
        }
        // Only the first twelve characters of the verdict are required, so the check does not
        // depend on the rest of it standing on the same line.
        EXPECT_TRUE(line.contains(day.verdict.left(12))) << line.toStdString();
    }
    // best and worst are indexes into days, counted from 0, not days of the month.
    const SheetDay& best = sheet.days[sheet.best];
    const SheetDay& worst = sheet.days[sheet.worst];
    EXPECT_TRUE(text.contains(QStringLiteral("Najlepszy dzień miesiąca: ") + best.dateText));
    EXPECT_TRUE(text.contains(QStringLiteral("Najgorszy dzień miesiąca: ") + worst.dateText));
    for (const char* legend : {"Fizyczny (23 dni)", "Emocjonalny (28 dni)", "Intelektualny (33 dni)",
                               "dzień krytyczny (cykl przecina zero)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(legend))) << legend;
}

TEST_F(MonthSheetPdfTest, EveryFontIsEmbedded) {
    const QStringList lines = Tool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);  // the header, its rule, a font at least
    // The first two lines are the column headings and the dashed rule under them. Each line after
    // them is one font.
    for (const QString& line : lines.mid(2)) {
        // name, type..., emb sub uni: "yes" for embedded.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 7) << line.toStdString();
        // Counted from the end because a font type may hold a space. A line ends with emb, sub,
        // uni and the two numbers of the object ID, so emb is the fifth from last. With name, "CID
        // TrueType", encoding and those five there are 9 fields, and index 9 - 5 = 4 is emb.
        EXPECT_EQ(fields[fields.size() - 5], QStringLiteral("yes")) << line.toStdString();
    }
}

// A pixel of the curve's colour, blended with the background as the
// antialiasing leaves it.
bool OfCycle(QRgb p, std::size_t cycle) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    // Compares channels with each other instead of with a fixed colour, so a pale edge pixel still
    // counts. Pure red mixed half and half with white is about (255, 128, 128), and 255 - 128 =
    // 127 passes the limit of 60. White, grey and black have equal channels, give 0 and match no
    // cycle.
    switch (cycle) {
    case 0: return r - std::max(g, b) > 60;                          // red
    case 1: return std::min(r, b) - g > 40 && std::abs(r - b) < 60;  // purple
    default: return b - std::max(r, g) > 60;                         // blue
    }
}

TEST_F(MonthSheetPdfTest, CurvesLieOnTheFormulaAtEveryDay) {
    // The page is rendered at one pixel a point, so the chart geometry, given in points, can be
    // used directly as pixel positions.
    const QImage page = Page();
    ASSERT_FALSE(page.isNull());
    const SheetChartGeometry g = SheetChart(sheet);
    int checked = 0;
    for (const SheetDay& day : sheet.days) {
        // DayX takes the day of the month, starting at 1, not the index in days.
        const int d = DateOf(day.date).day;
        const double x = g.DayX(d);
        for (std::size_t c = 0; c < 3; ++c) {
            // Image rows grow downwards, so a positive value lies above the zero line and is
            // subtracted. With an amplitude of 100, a value of 0.5 is expected 50 pixels above
            // zeroY.
            const double y = g.zeroY - g.amplitude * day.value[c];
            // Where another curve crosses this one at the day, either may be on top.
            bool covered = false;
            // Another cycle counts as covering this one when the two points are less than 3 pixels
            // apart vertically. With an amplitude of 100, values of 0.50 and 0.52 are 2 pixels
            // apart and may hide each other; 0.50 and 0.54 are 4 apart and may not.
            for (std::size_t o = 0; o < 3; ++o)
                covered = covered || (o != c && std::abs(day.value[o] - day.value[c]) * g.amplitude < 3);
            // Searches the 5 by 5 pixels around the rounded point, which leaves room for rounding
            // and for the soft edges of the line. Both loops test found, so the search stops at
            // the first match.
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy) {
                for (int dx = -2; dx <= 2 && !found; ++dx)
                    found = OfCycle(page.pixel(int(std::lround(x)) + dx, int(std::lround(y)) + dy), c);
            }
            // A hidden point is left out of the count, but a covered point that still shows its
            // colour is counted like the others.
            if (covered && !found) continue;
            ++checked;
            EXPECT_TRUE(found) << "cycle " << c << " on " << day.dateText.toStdString() << " at " << x << ", " << y;
        }
    }
    // Keeps the skipping above from emptying the test: at most 93 - 85 = 8 points may be left out
    // as hidden.
    EXPECT_GE(checked, 85);  // of the 93: a few meet another curve
}

TEST_F(MonthSheetPdfTest, PageLooksAsApproved) {
    const QImage actual = Page();
    ASSERT_FALSE(actual.isNull());
    const QString reference = QDir(QStringLiteral(KALVENRUM_REFERENCE_DIR)).filePath(QStringLiteral("month-sheet.png"));
    // In update mode the page just rendered becomes the reference and nothing is compared, so the
    // new image has to be looked at before it is kept.
    if (Updating()) {
        ASSERT_TRUE(actual.save(reference));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference " << reference.toStdString();
    // Must hold before the loop, which reads both images at the same coordinates.
    ASSERT_EQ(expected.size(), actual.size());
    int changed = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            // The largest difference of the three channels decides. Red 200 against 202 is still
            // the same pixel, 200 against 203 is a changed one.
            if (std::max(
                    {std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))}) > 2)
                ++changed;
        }
    }
    // Up to four changed pixels are let through. Beyond that the rendered page is saved under its
    // own name, so it can be compared by eye while the reference stays as it was.
    if (changed > 4) {
        const QString out =
            QDir(QStringLiteral(KALVENRUM_REFERENCE_OUT)).filePath(QStringLiteral("month-sheet.actual.png"));
        QDir().mkpath(QFileInfo(out).path());
        actual.save(out);
        ADD_FAILURE() << changed << " pixels differ from " << reference.toStdString()
                      << "; this run: " << out.toStdString();
    }
}

// ----- The command line -------------------------------------------------------

struct SheetRun {
    // The program's exit code, or -1 when it crashed, a value no test expects.
    int status;
    // Kept as raw bytes because with "--sheet -" the PDF itself comes out here; decoding it as
    // text would damage it. Messages are expected in err only.
    QByteArray out;
    QString err;
};

// Runs the built program with HOME and the working directory both set to the test's folder, so
// relative paths, and files looked up through HOME, stay inside it. The rest of the environment is
// inherited.
SheetRun Sheet(const QStringList& arguments, const QString& folder) {
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(folder);
    p.start(kProgram, arguments);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// The same month is asked for in two ways: by a date inside it, 2027-02-10, and by --month
// 2027-02. The birth date is also given once year first and once day first, and both runs must
// print it as 05-03-1975.
TEST(MonthSheetCommandLine, WritesTheMonthOfTheDateOrOfMonthToAFileOrStandardOutput) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("luty.pdf"));
    const SheetRun toFile = Sheet({QStringLiteral("--birth"), QStringLiteral("1975-03-05"), QStringLiteral("--date"),
                                   QStringLiteral("2027-02-10"), QStringLiteral("--sheet"), file},
                                  dir.path());
    ASSERT_EQ(toFile.status, 0) << toFile.err.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    const SheetRun toOut = Sheet({QStringLiteral("--birth"), QStringLiteral("05-03-1975"), QStringLiteral("--month"),
                                  QStringLiteral("2027-02"), QStringLiteral("--sheet"), QStringLiteral("-")},
                                 dir.path());
    ASSERT_EQ(toOut.status, 0) << toOut.err.toStdString();
    EXPECT_TRUE(toOut.out.startsWith("%PDF-"));
    // Without the poppler tools the test still passes on the exit codes and the PDF headers
    // checked so far; only the reading of the text is left out.
    if (!HasPoppler()) return;
    const QString copy = dir.filePath(QStringLiteral("wyjscie.pdf"));
    QFile c(copy);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(toOut.out);
    // Closed explicitly so that the bytes are on disk before pdftotext opens the file.
    c.close();
    for (const QString& pdfFile : {file, copy}) {
        const QString text = Tool(QStringLiteral("pdftotext"), {pdfFile, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Biorytm: Luty 2027")));
        // No name is given on this command line, so the heading starts with the birth date instead
        // of "Osoba:".
        EXPECT_TRUE(text.contains(QStringLiteral("Data urodzenia: 05-03-1975, Środa")));
        // February 2027 has 28 days, so the 28th must be there and the 1st of March must not.
        EXPECT_TRUE(text.contains(QStringLiteral("28-02-2027")));
        EXPECT_FALSE(text.contains(QStringLiteral("01-03-2027")));
    }
}

TEST(MonthSheetCommandLine, RefusesBadInputOnOneLineAndLeavesTheFile) {
    QTemporaryDir dir;
    // An earlier file that --sheet points at in the first group of cases. Its content shows
    // whether a refused run had already opened the output for writing.
    const QString kept = dir.filePath(QStringLiteral("stary.pdf"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary");
    }
    struct Case {
        QStringList arguments;
        int status;
        // Only the beginning of the error output is compared with this, so an entry may stop
        // before the part it does not pin down, as "--date 31-02-2027: " does.
        const char* message;
    };
    // Status 1 is for a well-formed value that cannot be used: a month outside 1584-01 to 9999-12,
    // one before the birth month, or a day that does not exist. Status 2 is for a value in the
    // wrong form, such as month 13 or the year written last.
    const Case cases[] = {
        {{QStringLiteral("--month"), QStringLiteral("10000-01")},
         1,
         "Kalendarz kończy się 31-12-9999: --month 10000-01"},
        {{QStringLiteral("--month"), QStringLiteral("1583-12")},
         1,
         "Kalendarz zaczyna się 01-01-1584: --month 1583-12"},
        {{QStringLiteral("--month"), QStringLiteral("1975-02")}, 1, "Miesiąc przed datą urodzenia: --month 1975-02"},
        {{QStringLiteral("--month"), QStringLiteral("2027-13")},
         2,
         "--month 2027-13: miesiąc jako ROK-MIESIĄC (np. 2027-01)"},
        {{QStringLiteral("--month"), QStringLiteral("1-2027")},
         2,
         "--month 1-2027: miesiąc jako ROK-MIESIĄC (np. 2027-01)"},
        {{QStringLiteral("--date"), QStringLiteral("31-02-2027")}, 1, "--date 31-02-2027: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const SheetRun run = Sheet(
            QStringList{QStringLiteral("--birth"), QStringLiteral("05-03-1975"), QStringLiteral("--sheet"), kept} +
                c.arguments,
            dir.path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
        // A status 1 refusal is exactly one line. With status 2 one more line follows the message,
        // so two line ends are expected.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), c.status == 2 ? 2 : 1) << run.err.toStdString();
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The old content must survive, so the arguments have to be checked before the output file
        // is truncated.
        EXPECT_EQ(f.readAll(), QByteArray("stary"));
    }
    // Options that do not go together, or lack what they need, each refused with status 2. A
    // printer name of one space counts as no name, and --dest LPT2 does not allow --printer
    // because only PRN does.
    const Case usage[] = {
        {{QStringLiteral("--sheet"), dir.filePath(QStringLiteral("a.png"))}, 2, "--sheet "},
        {{QStringLiteral("--month"), QStringLiteral("2027-01")}, 2, "--month tylko razem z --sheet PLIK lub --print"},
        {{QStringLiteral("--printer"), QStringLiteral("biuro")}, 2, "--printer tylko razem z --print lub --dest PRN"},
        {{QStringLiteral("--print"), QStringLiteral("--json")}, 2, "--json nie działa z --print"},
        {{QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral(" ")},
         2,
         "Podaj nazwę drukarki: --printer KOLEJKA"},
        {{QStringLiteral("--report"), QStringLiteral("R"), QStringLiteral("--standard"), QStringLiteral("latin2"),
          QStringLiteral("--dest"), QStringLiteral("LPT2"), QStringLiteral("--printer"), QStringLiteral("biuro")},
         2,
         "--printer tylko razem z --print lub --dest PRN"},
    };
    for (const Case& c : usage) {
        SCOPED_TRACE(c.message);
        const SheetRun run =
            Sheet(QStringList{QStringLiteral("--birth"), QStringLiteral("05-03-1975")} + c.arguments, dir.path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace kalvenrum

namespace kalvenrum {
namespace {

// ----- The report's document ----------------------------------------------------

int PageCount(const QString& pdf) {
    // pdfinfo prints a line such as "Pages:          2". The label is 6 characters long, so mid(6)
    // leaves the padded number. Without such a line the result is -1, which matches no expected
    // count.
    const QString info = Tool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Both ends are included: Lines(4, 5) gives two lines, each ended with CR LF. The number in each
// line lets the test tell which one starts a page, and the Polish word checks that the letters
// survive the PDF.
QString Lines(int from, int to) {
    QString text;
    for (int i = from; i <= to; ++i) text += QStringLiteral("wiersz %1 zażółć\r\n").arg(i);
    return text;
}

TEST(ReportDocument, PagesOfSixtyThreeLinesAndFormFeedsAsPageBreaks) {
    if (!HasPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    testing::EnsureApplication();
    struct Case {
        const char* name;
        QString text;
        int pages;
        QString firstOnLastPage;  // the first line of the last page
    };
    // The cases sit on the edges of paging. A full page must not start a second one, and one more
    // line must. A form feed with only a line end after it adds no blank page. A form feed right
    // after a full page counts as that same page break, giving 2 pages and not 3.
    const Case cases[] = {
        {"one full page", Lines(1, kReportLinesPerPage), 1, QStringLiteral("wiersz 1 zażółć")},
        {"one line more", Lines(1, kReportLinesPerPage + 1), 2,
         QStringLiteral("wiersz %1 zażółć").arg(kReportLinesPerPage + 1)},
        {"a form feed at the end", Lines(1, 3) + QStringLiteral("\f\r\n"), 1, QStringLiteral("wiersz 1 zażółć")},
        {"a form feed before a line", Lines(1, 3) + QStringLiteral("\f") + Lines(4, 5), 2,
         QStringLiteral("wiersz 4 zażółć")},
        {"a full page, then a form feed", Lines(1, kReportLinesPerPage) + QStringLiteral("\f\r\n") + Lines(64, 64), 2,
         QStringLiteral("wiersz 64 zażółć")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
        QFile f(pdf);
        // Every case writes to the same path, so the file is truncated first; otherwise a short
        // document could keep the tail of a longer one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ReportPdf(c.text, QStringLiteral("RAPORT.PRN")));
        f.close();
        // Fatal, because the expected count is used next as the number of the page to read.
        ASSERT_EQ(PageCount(pdf), c.pages);
        const QString last = QString::number(c.pages);
        // -f and -l both name the last page, so only its text is returned.
        const QString page = Tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), last, QStringLiteral("-l"), last,
                                                                QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The outer trim removes blank lines at the top and the form feed pdftotext puts after a
        // page. section() then takes the first line, and the second trim drops its layout padding.
        EXPECT_EQ(page.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed(), c.firstOnLastPage);
    }
}

}  // namespace
}  // namespace kalvenrum
