// The report writer through the window: its questions, the table it writes,
// the day-count answers, R and M, the progress display and the failures.
#include "tests/support/full_device.h"
#include "tests/support/report_fixture.h"

#include "core/calendar/calendar.h"
#include "core/export/report.h"
#include "shell/export/standard_dialog.h"
#include "shell/keys.h"
#include "tests/support/window_model_access.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum::testing {
namespace {

// Tests here drive a window model over a fake platform, answer its two questions, and compare the
// file in a temporary folder with the captions, messages and report state left behind. The usual
// path is EnterDates, then Report with a file name and a day count; passing no count stops after
// the name, so a test can look at the window between the two questions. The computation date is
// shared state: an accepted report moves it past the rows written, so the table-driven tests set
// it again for each case. The test that follows the progress bar builds its own model, because it
// needs a platform that records what each repaint shows.
const QString kFrame = QStringLiteral("+---------------------------------------------------------------------------+");
// As wide as kFrame, 77 characters, which is also the width of a row whose day of life has at most
// five digits. The heading is printed again after each month block, not once per file.
const QString kColumns = U("| DZIEŃ |    DATA    | DT | FIZ | EMO | INT |     CHARAKTERYSTYKA  DNIA     |");

// Written out by hand: a person born on Wednesday 5 March 1975, four days
// from 30-12-1999, so that the table crosses a month and a year. The row
// values are those the window shows on each of these days.
TEST_F(ReportTest, TableCrossingAMonthAndAYearIsTheHandWrittenFile) {
    // The day of birth counts as day 1: 30-12-1999 lies 9066 days after 05-03-1975 and so has
    // number 9067. Two rows on each side of the new year make the table close December, print the
    // year block and open January.
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("30-12-1999"));
    ASSERT_TRUE(Report(In(QStringLiteral("raport")), QStringLiteral("4")));

    // The year block stands only ahead of a January that starts inside or at the top of the table,
    // so December follows the header directly. The LineBreak added at the end closes the line of
    // the form feed.
    const QString expected = Lines({
                                 U("  Biorytm dla osoby urodzonej w środę, 5 Marca 1975 roku."),
                                 kFrame,
                                 U("|                         ======  Grudzień   ======                         |"),
                                 kFrame,
                                 kColumns,
                                 kFrame,
                                 U("|  9067 | 30-12-1999 | Cz | +++ | --- | --- | Ten dzień da się przeżyć!     |"),
                                 U("|  9068 | 31-12-1999 | Pt | +++ | --  | --- | Nie tak łatwy dzień           |"),
                                 kFrame,
                                 U("|                                 ROK  2000                                 |"),
                                 kFrame,
                                 U("|                         ======   Styczeń   ======                         |"),
                                 kFrame,
                                 kColumns,
                                 kFrame,
                                 U("|  9069 | 01-01-2000 | So | +++ | --  | --- | Nie tak łatwy dzień           |"),
                                 U("|  9070 | 02-01-2000 | Ni | ++  | -   | --  | Dość trudny dzień             |"),
                                 U("+--------------------------------------------------------------- KALVENRUM -+"),
                                 QStringLiteral("\f"),
                             }) +
                             LineBreak;
    const QByteArray written = Read(In(QStringLiteral("RAPORT.PRN")));
    // Compared as bytes in code page 1250, so a Polish letter written in another encoding fails
    // here even if it would look right once decoded.
    EXPECT_EQ(written, Cp1250(expected));
    EXPECT_TRUE(written.endsWith(QByteArray("\r\n\x0c\r\n")));
    // Index 0 is the header, which has its own length, and index 18 is the form feed. The 17 lines
    // between them, from the first frame to the closing line, share one width.
    for (const QString& line : LinesOf(written).mid(1, 17)) EXPECT_EQ(line.size(), 77) << line.toStdString();

    // The window has moved on to the day after the last row.
    EXPECT_EQ(f.D2.caption, QStringLiteral("03-01-2000"));
    // The number of the last row written, 9067 + 3, and so one day behind the date the window now
    // shows.
    EXPECT_EQ(model.report().lastDayOfLife, 9070);
    EXPECT_EQ(Message(),
              U("\r\nBiorytm nagrany do pliku  \r\n") + dir.path() + U("/RAPORT.PRN.\r\n\r\nStandard Windows"));
    EXPECT_EQ(model.report().filePath, In(QStringLiteral("RAPORT.PRN")));
    EXPECT_EQ(model.report().directory, dir.path() + QStringLiteral("/"));
    // The progress display is not only hidden but set back to 0% and zero width, so no old
    // percentage is left in it.
    EXPECT_FALSE(f.NagrywamLabel.visible);
    EXPECT_FALSE(f.BelkaDown.visible);
    EXPECT_EQ(f.Procenty.caption, QStringLiteral("0%"));
    EXPECT_EQ(f.BelkaUp.width, 0);
}

TEST_F(ReportTest, ExampleStartOfTheFile) {
    // 21-06-1997 lies 8144 days after the birth, hence number 8145 in the first row. Only the
    // first eight lines are compared; the end of a file is covered by the test above.
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    ASSERT_TRUE(Report(In(QStringLiteral("x")), QStringLiteral("2")));
    const QStringList lines = LinesOf(Read(In(QStringLiteral("X.PRN"))));
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.mid(0, 8), QStringList({
                                   U("  Biorytm dla osoby urodzonej w środę, 5 Marca 1975 roku."),
                                   kFrame,
                                   U("|                         ======  Czerwiec   ======                         |"),
                                   kFrame,
                                   kColumns,
                                   kFrame,
                                   U("|  8145 | 21-06-1997 | So | ++  | --  | --- | Nie tak łatwy dzień           |"),
                                   U("|  8146 | 22-06-1997 | Ni | +++ | -   | --  | Dość trudny dzień             |"),
                               }));
}

// Between the two questions no file is made or changed: the report is written
// whole once the day count is accepted.
TEST_F(ReportTest, TheTwoQuestionsAndNoFileBetweenThem) {
    // The year is typed with two digits and comes back that way in the text of the second
    // question. M and R name the period after this date, July 1997 and 1998, not the one it lies
    // in.
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-97"));
    Key(keys::F(7));
    EXPECT_EQ(model.pendingQuestion(), Question::ReportFileName);
    EXPECT_EQ(f.PytajLabel.caption,
              U("Podaj NAZWĘ PLIKU, do którego mam\r\nnagrać biorytm.\r\nUWAGA !!!     Jeżeli pod podaną "
                "nazwą istnieje już plik - nagram dane na nim !!!"));
    EXPECT_EQ(f.PytajText.caption, In(QStringLiteral("kalvenrum.PRN")));
    // The button that starts a report is off while its question is open; it is on again after
    // Anuluj, as checked below.
    EXPECT_FALSE(f.DoPlikuBtn.enabled);
    EXPECT_FALSE(f.D1Btn.enabled);

    model.TextChanged(f.PytajText, In(QStringLiteral("plik.txt")));
    model.PressButton(f.OKBtn);
    EXPECT_FALSE(QFile::exists(In(QStringLiteral("PLIK.TXT"))));
    // Hidden names are listed too, so a temporary file made too early under a dotted name would
    // also be caught.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(model.pendingQuestion(), Question::ReportDayCount);
    EXPECT_EQ(f.PytajLabel.caption, U("Podaj na ile dni mam wydrukować biorytm.\r\nM - na Lipiec 1997 roku\r\n"
                                      "R - na cały rok 1998\r\nLiczba - nagram tyle dni od 21-06-97"));
    EXPECT_EQ(f.PytajText.caption, QStringLiteral("48"));
    EXPECT_EQ(model.focus(), &f.PytajText);

    // Anuluj makes no file.
    model.PressButton(f.AnulujBtn);
    EXPECT_EQ(model.pendingQuestion(), std::nullopt);
    EXPECT_TRUE(f.DoPlikuBtn.enabled);
    EXPECT_FALSE(QFile::exists(In(QStringLiteral("PLIK.TXT"))));

    // Alt+L asks again; Anuluj on the name creates nothing.
    Key('L', keys::kAlt);
    EXPECT_EQ(model.pendingQuestion(), Question::ReportFileName);
    model.TextChanged(f.PytajText, In(QStringLiteral("inny")));
    model.PressButton(f.AnulujBtn);
    EXPECT_FALSE(QFile::exists(In(QStringLiteral("INNY.PRN"))));
    // Blanks alone are no name either.
    ASSERT_TRUE(Report(QStringLiteral("   "), std::nullopt));
    // Blanks end the request without a word, unlike a name that cannot be used, which is answered
    // with a message.
    EXPECT_EQ(model.pendingQuestion(), std::nullopt);
    EXPECT_EQ(Message(), QString());
}

TEST_F(ReportTest, NoReportWithoutABirthDateNorAboveDay99999) {
    // Nothing has been entered yet, and the refusal comes before the file name is asked for.
    model.PressButton(f.DoPlikuBtn);
    EXPECT_EQ(model.pendingQuestion(), std::nullopt);
    EXPECT_EQ(Message(), kNoBirthDateMessage);

    EnterDates(QStringLiteral("01-01-1700"), QStringLiteral("16-10-1973"));
    // From 01-01-1700 to 16-10-1973 is 99999 days, and the day of birth counts as 1, which gives
    // the first day of life that is refused. The age in the message is the same span in calendar
    // terms: 273 years, 9 months and 15 days.
    ASSERT_EQ(f.Wynik.caption, QStringLiteral("100000"));
    model.PressButton(f.DoPlikuBtn);
    EXPECT_EQ(model.pendingQuestion(), std::nullopt);
    EXPECT_EQ(Message(), U("Czy naprawde masz\r\n273 LATA\r\n9 MIESIĘCY\r\n15 DNI\r\n???\r\nNIE ZROBIĘ TEGO !!!"));
    EXPECT_EQ(model.readout().age, U("273 LATA\r\n9 MIESIĘCY\r\n15 DNI"));

    // One day less is still a report.
    EnterComputationDate(QStringLiteral("15-10-1973"));
    model.PressButton(f.DoPlikuBtn);
    EXPECT_EQ(model.pendingQuestion(), Question::ReportFileName);
}

// The rows grow by a character once the day of life has six digits.
TEST_F(ReportTest, RowsGrowPastDay99999) {
    // The limit looks only at the day the report starts from. 99998 is let through, and the three
    // rows then run 99998, 99999 and 100000.
    EnterDates(QStringLiteral("01-01-1700"), QStringLiteral("14-10-1973"));
    ASSERT_EQ(f.Wynik.caption, QStringLiteral("99998"));
    ASSERT_TRUE(Report(In(QStringLiteral("wiek")), QStringLiteral("3")));
    const QStringList rows = RowsOf(Read(In(QStringLiteral("WIEK.PRN"))));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("| 99998 | 14-10-1973 |")));
    EXPECT_EQ(rows[0].size(), 77);
    // The number column is padded to five digits but never cut, so a sixth digit pushes the rest
    // of the row one place to the right: the date starts at index 11 instead of 10.
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("| 100000 | 16-10-1973 |"))) << rows[2].toStdString();
    EXPECT_EQ(rows[2].size(), 78);
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("|")));
    EXPECT_EQ(model.report().lastDayOfLife, 100000);
}

// ===== Day-count answers ====================================================

struct DayCountCase {
    const char* answer;
    // Null marks an answer that writes a report; such a case is checked by its rows and its ending
    // instead of by a message.
    const char* message;  // the message shown, "" for none
    bool fileStays;
    int rows;
    const char* dateAfter;  // D2 afterwards
};

// The same text as in the "abc" case of the table below, so the two have to change together.
const QString kUnknown = U("--- Nieznana liczba ---\r\n\r\nPodano nieznaną liczbę.\r\nNie potrafię tego zrobić!");

TEST_F(ReportTest, DayCountAnswers) {
    // The refused answers must come first: nothing removes DNI.PRN between the cases, so after an
    // accepted answer a missing file could no longer prove a refusal. A number is read from the
    // front and cut to a whole one: " 7 dni" gives 7, "1e1" gives 10, "3.5" gives 3. A plain "0"
    // has a message of its own, while " 0" counts as unknown.
    const DayCountCase cases[] = {
        {"", "", false, 0, "15-06-99"},
        {"   ", "", false, 0, "15-06-99"},
        {"abc", "--- Nieznana liczba ---\r\n\r\nPodano nieznaną liczbę.\r\nNie potrafię tego zrobić!", false, 0,
         "15-06-99"},
        {" 0", "--- Nieznana liczba ---\r\n\r\nPodano nieznaną liczbę.\r\nNie potrafię tego zrobić!", false, 0,
         "15-06-99"},
        {"0", "\r\nIlość dni równa ZERO?\r\nNie potrafię tego zrobić !", false, 0, "15-06-99"},
        {"-5", "--- Mniej niż zero ---\r\nPodano liczbę mniejszę od zera.\r\n\r\nNie potrafię tego zrobić !", false, 0,
         "15-06-99"},
        {"36501", "--- Ponad sto lat ---\r\nPodano liczbę przewyższającą\r\n wiek stulatka.\r\nZa długo to by trwało!",
         false, 0, "15-06-99"},
        {"2.5", nullptr, true, 2, "17-06-99"},
        {"3.5", nullptr, true, 3, "18-06-99"},
        {"0.4", nullptr, true, 0, "15-06-99"},
        {" 7 dni", nullptr, true, 7, "22-06-99"},
        {"1e1", nullptr, true, 10, "25-06-99"},
        {"r", nullptr, true, 366, "01-01-2001"},
        {"M", nullptr, true, 31, "01-08-99"},
        {"36500", nullptr, true, 36500, "21-05-2099"},
    };
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("15-06-1999"));
    for (const DayCountCase& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
        // An accepted answer leaves the window past its table, "2.5" for example on 17-06-99, so
        // every case has to start from the same date again.
        EnterComputationDate(QStringLiteral("15-06-1999"));
        messages.clear();
        const QString path = In(QStringLiteral("DNI.PRN"));
        ASSERT_TRUE(Report(path, U(c.answer)));
        EXPECT_EQ(model.pendingQuestion(), std::nullopt);
        EXPECT_EQ(QFile::exists(path), c.fileStays);
        // A plain count adds its rows to the start: 15-06-99 and 7 rows give 22-06-99. R and M
        // first jump to their period: "r" writes the 366 days of 2000 and stops on 01-01-2001. A
        // refused answer does not move the date.
        EXPECT_EQ(f.D2.caption, U(c.dateAfter));
        if (c.message != nullptr) {
            EXPECT_EQ(Message(), U(c.message));
            // A refusal is said exactly once, and an empty or blank answer is passed over in
            // silence.
            EXPECT_EQ(messages.size(), std::string(c.message).empty() ? 0u : 1u);
            continue;
        }
        const QByteArray bytes = Read(path);
        EXPECT_EQ(RowsOf(bytes).size(), c.rows);
        EXPECT_TRUE(bytes.endsWith(QByteArray("KALVENRUM -+\r\n\x0c\r\n")));
        // "0.4" is not stopped as zero, yet it is cut to no rows. The month block and the column
        // heading come only with a first row, so they are missing too.
        if (c.rows == 0) {
            // The header line and the closing line, nothing between them.
            EXPECT_EQ(bytes, Cp1250(U("  Biorytm dla osoby urodzonej w środę, 5 Marca 1975 roku.\r\n"
                                      "+--------------------------------------------------------------- "
                                      "KALVENRUM -+\r\n\f\r\n")));
        }
    }
}

// ===== R and M at their edges ===============================================

struct PeriodCase {
    const char* start;
    const char* answer;
    int rows;               // -1: stopped with a message, no file made
    const char* firstDate;  // of the first row
    const char* lastDate;   // of the last row
    // Early enough for the starts in 1899. The cases near the year 9999 need a later birth, since
    // from 1875 their day of life would be far above 99999 and no report would be offered.
    const char* birth = "05-03-1875";
};

TEST_F(ReportTest, YearAndMonthAtTheirEdges) {
    // The period is always the next one, even when the start is the first day of a month or year:
    // M on 01-01-1999 writes February, R on 01-01-2003 writes 2004. The year 1900 has 365 days and
    // a February of 28, while 2000 has 366 and 29. January 9999 can still be written, but the
    // month or year after 9999 cannot.
    const PeriodCase cases[] = {
        {"15-12-1999", "M", 31, "01-01-2000", "31-01-2000"},
        {"31-01-2000", "m", 29, "01-02-2000", "29-02-2000"},
        {"01-01-1999", "M", 28, "01-02-1999", "28-02-1999"},
        {"20-01-1900", "M", 28, "01-02-1900", "28-02-1900"},
        {"10-11-1999", "M", 31, "01-12-1999", "31-12-1999"},
        {"15-06-1899", "R", 365, "01-01-1900", "31-12-1900"},
        {"31-12-1999", "r", 366, "01-01-2000", "31-12-2000"},
        {"01-01-2003", "R", 366, "01-01-2004", "31-12-2004"},
        {"15-12-9998", "M", 31, "01-01-9999", "31-01-9999", "05-03-9975"},
        {"15-06-9999", "R", -1, "", "", "05-03-9975"},
        {"05-12-9999", "M", -1, "", "", "05-03-9975"},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.answer);
        EnterDates(U(c.birth), U(c.start));
        // Makes sure both dates were accepted; otherwise the case would fail later for a reason
        // that has nothing to do with the period.
        ASSERT_NE(f.Wynik.caption, kNoData);
        messages.clear();
        const QString path = In(QStringLiteral("OKRES.PRN"));
        // Without this the file of the previous case would still be there, and the check that a
        // stopped report makes none would fail.
        QFile::remove(path);
        ASSERT_TRUE(Report(path, U(c.answer)));
        const QByteArray bytes = Read(path);
        if (c.rows < 0) {
            // Said, and no file made.
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_EQ(messages, std::vector<QString>{ReportBeyondCalendarMessage()});
            // A stopped report leaves the window on the start date, not on the first day of the
            // period asked for.
            EXPECT_EQ(f.D2.caption, FormatDate(*ParseDate(U(c.start))));
            continue;
        }
        const QStringList rows = RowsOf(bytes);
        ASSERT_EQ(rows.size(), c.rows);
        // The date starts at index 10 as long as the day of life fits in five digits, which the
        // birth dates of the cases ensure.
        EXPECT_EQ(rows.first().mid(10, 10), U(c.firstDate));
        EXPECT_EQ(rows.last().mid(10, 10), U(c.lastDate));
        // A table that starts on a 1 January begins with the year block.
        const QStringList lines = LinesOf(bytes);
        // Index 2 is the first line after the header and the top frame. In a table that starts on
        // any other day the month line stands there.
        const bool january = QString(c.firstDate).startsWith(QStringLiteral("01-01"));
        EXPECT_EQ(lines[2].startsWith(QStringLiteral("|                                 ROK  ")), january);
    }
}

// Numbers near the end of the range: the window stays at 31-12-9999 and so
// does every further row.
TEST_F(ReportTest, RowsStayAtTheLastSupportedDay) {
    EnterDates(QStringLiteral("05-03-9975"), QStringLiteral("30-12-9999"));
    // Four rows are asked for but only two days are left: the table shows 30-12-9999 once and
    // 31-12-9999 three times, and the count of rows still holds.
    ASSERT_TRUE(Report(In(QStringLiteral("koniec")), QStringLiteral("4")));
    const QStringList rows = RowsOf(Read(In(QStringLiteral("KONIEC.PRN"))));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].mid(10, 10), QStringLiteral("30-12-9999"));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(rows[i].mid(10, 10), QStringLiteral("31-12-9999"));
    EXPECT_EQ(f.D2.caption, QStringLiteral("31-12-9999"));
}

// ===== Progress display =====================================================

// A platform that looks at the progress display whenever it is repainted.
class WatchingPlatform : public FakePlatform {
public:
    // Not owned. It stays null until the test sets it, so repaints before that are passed to the
    // base class and not recorded.
    const Okienko* form = nullptr;
    std::vector<std::pair<QString, int>> seen;  // Procenty, BelkaUp width
    void Repaint() override {
        FakePlatform::Repaint();
        // BelkaDown being visible is taken as the sign that a report is running; repaints before
        // and after the loop are left out of the record.
        if (form != nullptr && form->BelkaDown.visible) {
            seen.emplace_back(form->Procenty.caption, form->BelkaUp.width);
        }
    }
};

TEST(ReportProgress, MovesOncePerPercentWhileTheLoopRuns) {
    QTemporaryDir dir;
    WatchingPlatform platform;
    platform.programPath = dir.filePath(QStringLiteral("kalvenrum"));
    WindowModel model(platform);
    ASSERT_TRUE(model.Load());
    // The form belongs to the model, so it can be watched only once the model exists. The platform
    // is declared before the model and therefore outlives it.
    platform.form = &model.form();
    WindowModelTestAccess::AcceptBirthDate(model, QStringLiteral("05-03-1975"));
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    model.PressButton(model.form().DoPlikuBtn);
    answer(dir.filePath(QStringLiteral("p")));
    // Read after the file name has been answered, so that only the repaints caused by the second
    // answer are counted.
    const int before = platform.repaints;
    answer(QStringLiteral("36500"));

    // 36500 is the largest count accepted and makes 365 rows per percent. A repaint for every row
    // would record tens of thousands of entries, and a skipped percent would leave fewer than 101.
    ASSERT_EQ(platform.seen.size(), 101u);  // 0 % to 100 %, once each
    for (int p = 0; p <= 100; ++p) {
        const auto& [text, width] = platform.seen[static_cast<std::size_t>(p)];
        EXPECT_EQ(text, QString::number(p) + QStringLiteral("%"));
        EXPECT_EQ(width, ProgressBarWidth(p));
    }
    EXPECT_EQ(platform.seen.back().second, 3065);
    EXPECT_EQ(platform.seen[1].second, 31);
    // Counts the repaints without a progress display as well: beside the 101 steps there is room
    // for only eight more.
    EXPECT_LT(platform.repaints - before, 110);
    // Gone again afterwards.
    EXPECT_FALSE(model.form().NagrywamLabel.visible);
    EXPECT_FALSE(model.form().BelkaDown.visible);
    EXPECT_TRUE(model.form().KomunikatLabel.visible);
}

// The full bar is 3065 wide and a percentage takes its share, rounded to the nearest whole number.
// Cutting would give 30 for 1%, and rounding halves upwards would give 1533 for 50%.
TEST(ReportProgress, BarWidth) {
    EXPECT_EQ(ProgressBarWidth(0), 0);
    EXPECT_EQ(ProgressBarWidth(1), 31);     // 30.65
    EXPECT_EQ(ProgressBarWidth(50), 1532);  // 1532.5, to the even neighbour
    EXPECT_EQ(ProgressBarWidth(100), 3065);
}

// ===== Failures =============================================================

TEST_F(ReportTest, CreatingFailsByKind) {
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FOLDER.PRN")));
    // A FIFO that nobody reads: a plain blocking open for writing would wait here for a reader, so
    // the test also shows that the window does not hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(In(QStringLiteral("PIPE.PRN"))).constData(), 0600), 0);
    const struct {
        QString answer;
        QString message;
    } cases[] = {
        {In(QStringLiteral("brak/raport")), U("\r\n--- Zła ścieżka ---\r\nNie ma takiej ścieżki dostępu !")},
        {In(QStringLiteral("PIPE.PRN/raport")), U("\r\n--- Zła ścieżka ---\r\nNie ma takiej ścieżki dostępu !")},
        {In(QStringLiteral("folder.prn")), U("\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !")},
        {In(QStringLiteral("pipe")), U("\r\n--- Błędna ścieżka ---\r\nUrządzenie niedostępne.")},
    };
    // No day count is passed: each of these names has to be refused at the first question already.
    // The file name is put in capitals and gets .PRN if it has no extension, so "pipe" meets
    // PIPE.PRN, and a FIFO used as a folder is answered like a folder that does not exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        ASSERT_TRUE(Report(c.answer, std::nullopt));
        EXPECT_EQ(model.pendingQuestion(), std::nullopt);
        EXPECT_EQ(Message(), c.message);
    }
}

// A folder the program may not write in. Root writes in any folder whose
// mode forbids it, so then the test uses /sys, where nobody creates files.
TEST_F(ReportTest, ReadOnlyFolderIsABadName) {
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    QString folder = In(QStringLiteral("tylko"));
    if (::geteuid() == 0) {
        folder = QStringLiteral("/sys");
    } else {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tylko")));
        // chmod sets the mode exactly, whereas a mode given when a folder is made is still reduced
        // by the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }
    ASSERT_TRUE(Report(folder + QStringLiteral("/raport"), std::nullopt));
    EXPECT_EQ(Message(), U("\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/RAPORT.PRN")));
}

// Root may write into a read-only file, so the case is only shown to other users.
TEST_F(ReportTest, ReadOnlyFileIsABadName) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into files whose mode forbids it";
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    QFile file(In(QStringLiteral("STARY.PRN")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stary");
    // Closing flushes QFile's buffer, so the old content is on disk before the report is tried and
    // can be compared afterwards.
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(file.fileName()).constData(), 0444), 0);
    ASSERT_TRUE(Report(In(QStringLiteral("stary")), std::nullopt));
    EXPECT_EQ(Message(), U("\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"));
    EXPECT_EQ(Read(file.fileName()), QByteArray("stary"));
}

// A device that fills up during the table: the window says so and neither
// offers to convert the cut-off report nor claims one written.
TEST_F(ReportTest, DiskFullWhileAppending) {
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    const QString device = testing::FullDevice(dir);
    // The answer "full" becomes FULL.PRN, which is this link, so the report is written to the
    // device behind it.
    ASSERT_TRUE(QFile::link(device, In(QStringLiteral("FULL.PRN"))));
    const int dialogs = platform.dialogRuns;
    ASSERT_TRUE(Report(In(QStringLiteral("full")), QStringLiteral("10")));
    // The whole list is compared: the failure is the only message, with none about a written
    // report before or after it.
    EXPECT_EQ(messages, std::vector<QString>{U("\r\n--- Koniec nagrywania ---\r\nPełny dysk !!!")});
    EXPECT_EQ(platform.dialogRuns, dialogs);
    // The window still moves on by the ten days asked for, from 21-06-97 to 01-07-97, although the
    // table could not be written.
    EXPECT_EQ(f.D2.caption, QStringLiteral("01-07-97"));
    EXPECT_FALSE(f.NagrywamLabel.visible);

    // A refused day count leaves the device and the link to it.
    ASSERT_TRUE(Report(In(QStringLiteral("full")), QStringLiteral("abc")));
    EXPECT_EQ(Message(), kUnknown);
    // isSymLink looks at the name itself and stat at the device. Together they show that neither
    // was removed or replaced by an ordinary file.
    EXPECT_TRUE(QFileInfo(In(QStringLiteral("FULL.PRN"))).isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// The report hands over to the conversion dialog with the window up to date.
TEST_F(ReportTest, UnderTheDialogTheWindowShowsTheDayAfterTheReportWithoutItsProgress) {
    EnterDates(U("05-03-75"), U("21-06-97"));
    // What the window showed at the last repaint before the dialog opened.
    struct Shown {
        // Each default is the opposite of what the dialog script expects, so if no repaint came
        // before the dialog the test fails instead of passing on untouched values.
        bool bar = true, frame = true, text = true, logo = false;
        QString date;
    } shown;
    platform.onRepaint = [&] {
        shown = {f.BelkaUp.visible, f.BelkaDown.visible, f.NagrywamLabel.visible, f.Logo.visible, f.D2.caption};
    };
    bool opened = false;
    platform.dialogScript = [&](StandardDialog& d) {
        // The expectations below run only if the dialog opens; without this flag a report that
        // never reached it would pass.
        opened = true;
        EXPECT_FALSE(shown.bar);
        EXPECT_FALSE(shown.frame);
        EXPECT_FALSE(shown.text);
        EXPECT_TRUE(shown.logo);
        EXPECT_EQ(shown.date, U("01-07-97"));  // ten days on
        // The script runs while Report is still in progress, and leaving the dialog lets the call
        // come to its end.
        d.Escape();
    };
    ASSERT_TRUE(Report(In(U("raport")), U("10")));
    EXPECT_TRUE(opened);
}

// A report file named from the home folder goes to the platform's home
// folder, not to the home of the process running the window.
TEST_F(ReportTest, TildeIsThePlatformsHomeFolder) {
    const QString home = In(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    platform.homeFolder = home;
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    ASSERT_TRUE(Report(QStringLiteral("~/bardzodluga"), QStringLiteral("3")));
    // The folder keeps its spelling, while the file name is put in capitals, cut to eight letters
    // and given an extension: "bardzodluga" becomes BARDZODL.PRN.
    EXPECT_EQ(model.report().filePath, home + QStringLiteral("/BARDZODL.PRN"));
    EXPECT_EQ(RowsOf(Read(home + QStringLiteral("/BARDZODL.PRN"))).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/BARDZODL.PRN")));
}

// A report file name with a NUL in it is a bad name: the system would cut
// the name at the NUL and write another file.
TEST_F(ReportTest, NameWithANulIsRefusedAsABadNameAndWritesNothing) {
    const QString named = In(QStringLiteral("X")) + QChar(0) + QStringLiteral("Y");
    ReportFile file;
    // The file class is tried on its own first, so the refusal does not depend on any check the
    // window makes before it.
    EXPECT_EQ(file.Create(named, QStringLiteral("naglowek")), FileErrorKind::BadName);
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("X"))));

    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    ASSERT_TRUE(Report(named, std::nullopt));
    EXPECT_EQ(Message(), ReportCreateFailureMessage(FileErrorKind::BadName));
    EXPECT_NE(model.pendingQuestion(), Question::ReportDayCount);
    // A refused name is not kept as the path of the report, and below neither the cut name nor the
    // cut name with .PRN may exist.
    EXPECT_TRUE(model.report().filePath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("X"))));
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("X.PRN"))));
}

// The summary offers no chart to a person born in the month and year of the
// computation date, also once a report has been written.
TEST_F(ReportTest, NoChartButtonForABirthInTheShownMonthAfterAReport) {
    EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("30-12-1999"));
    ASSERT_TRUE(Report(In(QStringLiteral("raport")), QStringLiteral("4")));
    // Makes sure the report has left its own last day of life behind; the cases below then run
    // with that number still in the model, though it belongs to another person.
    ASSERT_EQ(model.report().lastDayOfLife, 9070);

    // Month and year must both match for the chart to be withheld. A birth on 31-12-1999 is only
    // 20 days before its date but in another month, and 20-01-1999 shares the month but not the
    // year, so both get the button.
    struct Case {
        const char* birth;
        const char* date;
        bool chart;
    } cases[] = {
        {"02-01-2000", "20-01-2000", false},
        {"05-01-2000", "06-01-2000", false},
        {"31-12-1999", "20-01-2000", true},
        {"20-01-1999", "21-01-2000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.birth) + " " + c.date);
        EnterDates(QString::fromUtf8(c.birth), QString::fromUtf8(c.date));
        Key(keys::F(5));
        ASSERT_EQ(model.screen().view, ViewMode::Summary) << Message().toStdString();
        EXPECT_EQ(f.WykresBtn.visible, c.chart);
        EXPECT_EQ(model.readout().chartAllowed, c.chart);
        // Closes the summary, so the next case enters its dates in the ordinary window.
        model.PressButton(f.OKBtnKom);
    }
}

}  // namespace
}  // namespace kalvenrum::testing
