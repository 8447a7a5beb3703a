// The command-line readout, driven through the window model.
#include "app/cli/command_line.h"
#include "tests/support/full_device.h"
#include "tests/app/command_line_run.h"
#include "tests/support/empty_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/version.h"
#include "shell/headless_platform.h"
#include "shell/keys.h"
#include "shell/window_model.h"
#include "tests/support/fixed_clock.h"

namespace kalvenrum {
namespace {

// Runs the command line inside the test's process on a fixed day and checks its exit status,
// standard output and standard error. Two ways lead into RunCommandLine: Readout builds --birth
// and --date from plain values and collects text in strings, while RunArguments hands a whole
// argument list to testing::Call. The tables give one run per case, and its results are judged
// together: status 0 with a readout, 1 with one line about a refused value, 2 with two lines about
// wrong usage. For reports, WindowReport gives the same answers to the window model, so that both
// files can be compared byte for byte.
struct ReadoutRun {
    int status;
    QString out, err;
};

// Passes the birth date, and the date if there is one, to RunCommandLine. A date of nullopt leaves
// --date out, so the clock's today is used; an empty string still sends "--date=" and is refused.
// The default today lies after the dates of most cases, so a test about a later birth date or a
// printed today passes its own.
ReadoutRun Readout(const QString& birth, std::optional<QString> date, DayNumber today = DayNumberOf(2026, 12, 22)) {
    FixedClock clock(today);
    QString out, err;
    // Streams that write to a QString put the text there at once, so nothing has to be flushed
    // before out and err are returned. testing::Call writes to a device instead and does flush.
    QTextStream outStream(&out), errStream(&err);
    // The empty braces stand where testing::Call passes the function that draws the chart; the
    // runs made here ask for no chart.
    const CommandLineContext context{
        clock, testing::InEmptyRoot(QStringLiteral("opt/k/kalvenrum")), outStream, errStream, {}};
    // Joined with "=", so that an empty or blank value, or one holding control characters, still
    // arrives as the value of --birth and not as a missing one.
    QStringList args{QStringLiteral("--birth=") + birth};
    if (date) args << QStringLiteral("--date=") + *date;
    const int status = static_cast<int>(RunCommandLine(args, context));
    return {status, out, err};
}

// The whole text is compared, so the order of lines, the decimal comma and the signs are all
// fixed. The birth date counts as day 1: 8144 days lie between the dates, hence 8145. The waves of
// 23, 28 and 33 days take that number: 8145 leaves 3 after division by 23, and sin(2π·3/23) is
// 0.731, printed +73,1%. The mean is (73,1 - 62,3 - 91,0) / 3 = -26,7. The age runs from 5 March
// to 5 June, 3 months, then 16 days to the 21st.
TEST(CommandLine, PrintsTheReadoutOfTheDay) {
    const ReadoutRun run = Readout(QStringLiteral("05-03-75"), QStringLiteral("21-06-97"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.out, QStringLiteral("Data urodzenia: 05-03-75, Środa\n"
                                      "Data biorytmu: 21-06-97, Sobota\n"
                                      "Dzień życia: 8145\n"
                                      "Fizyczny: +73,1% ↑ ++\n"
                                      "Emocjonalny: -62,3% ↑ - -\n"
                                      "Intelektualny: -91,0% ↑ - - -\n"
                                      "Charakterystyka dnia: Nie tak łatwy dzień\n"
                                      "Średnia biorytmów: -26,7%\n"
                                      "Znak zodiaku: RYBY\n"
                                      "Wiek: 22 LATA, 3 MIESIĄCE, 16 DNI\n"));
}

// Without --date the second line shows the clock's day. The birth date typed with spaces and a
// bare 6 comes back as 15-06-75: a year of the 1900s is printed with two digits, 2000 with four.
TEST(CommandLine, DateDefaultsToTodayAndInputIsNormalised) {
    const ReadoutRun run = Readout(QStringLiteral("15 6 1975"), std::nullopt, DayNumberOf(2000, 1, 1));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(
        run.out.startsWith(QStringLiteral("Data urodzenia: 15-06-75, Niedziela\n"
                                          "Data biorytmu: 01-01-2000, Sobota\n")))
        << run.out.toStdString();
}

// With both dates the same the count is 1 and not 0, and the age is given in words instead of zero
// years, months and days.
TEST(CommandLine, BirthdayReadsDzienUrodzin) {
    const ReadoutRun run = Readout(QStringLiteral("01-01-2000"), QStringLiteral("01-01-2000"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Dzień życia: 1\n")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Wiek: DZIEŃ URODZIN\n"))) << run.out.toStdString();
}

// Every refused date gets one line on standard error: the option, the value
// as given and what the window's message says first; no readout and status 1.
TEST(CommandLine, RefusedInputGetsTheMessageAndStatusOne) {
    // A value of a thousand digits must be refused like any other wrong date and repeated in full,
    // neither cut short nor taken for a number.
    const QString thousand(1000, QLatin1Char('7'));
    const QString bad = QStringLiteral("Podano błędną datę !!!");
    // The value is repeated untrimmed: three blanks give "--birth", the separating space, the
    // three blanks and the colon. A year of three digits, as in 01-01-999, is a wrong date, while
    // 1500 is a readable date outside 1584-9999 and gets the message about the range.
    struct Case {
        QString birth;
        // nullopt leaves the option out; an empty string is a value and is refused with "--date :
        // ".
        std::optional<QString> date;
        QString line;  // the one line on standard error
    } cases[] = {
        {QString(), std::nullopt, QStringLiteral("--birth : ") + bad},
        {QStringLiteral("   "), std::nullopt, QStringLiteral("--birth    : ") + bad},
        {QStringLiteral("abc"), std::nullopt, QStringLiteral("--birth abc: ") + bad},
        {QStringLiteral("31-02-75"), std::nullopt, QStringLiteral("--birth 31-02-75: ") + bad},
        {QStringLiteral("99-99-99"), std::nullopt, QStringLiteral("--birth 99-99-99: ") + bad},
        {QStringLiteral("01-01-12000"), std::nullopt, QStringLiteral("--birth 01-01-12000: ") + bad},
        {thousand, std::nullopt, QStringLiteral("--birth ") + thousand + QStringLiteral(": ") + bad},
        {QStringLiteral("01-01-999"), std::nullopt, QStringLiteral("--birth 01-01-999: ") + bad},
        {QStringLiteral("01-01-1500"), std::nullopt,
         QStringLiteral("--birth 01-01-1500: Data urodzenia poza zakresem. Program przyjmuje lata 1584-9999 n.e.")},
        {QStringLiteral("05-03-75"), QStringLiteral(""), QStringLiteral("--date : ") + bad},
        {QStringLiteral("05-03-75"), QStringLiteral("31-02-1990"), QStringLiteral("--date 31-02-1990: ") + bad},
        {QStringLiteral("01-01-1584"), QStringLiteral("01-01-1000"),
         QStringLiteral("--date 01-01-1000: Data biorytmu poza zakresem. Program przyjmuje lata 1584-9999 n.e.")},
        {QStringLiteral("05-03-75"), QStringLiteral("04-03-75"),
         QStringLiteral("--date 04-03-75: Pierwsza data jest późniejsza niż druga ! Popraw dane !")},
        // ISO 8601 dates are judged as their day-first forms, and named as given.
        {QStringLiteral("1975-02-31"), std::nullopt, QStringLiteral("--birth 1975-02-31: ") + bad},
        {QStringLiteral("1500-01-01"), std::nullopt,
         QStringLiteral("--birth 1500-01-01: Data urodzenia poza zakresem. Program przyjmuje lata 1584-9999 n.e.")},
        {QStringLiteral("1975-03-05"), QStringLiteral("1975-03-04"),
         QStringLiteral("--date 1975-03-04: Pierwsza data jest późniejsza niż druga ! Popraw dane !")},
        {QStringLiteral("1975-03-05"), QStringLiteral("1975-13-01"), QStringLiteral("--date 1975-13-01: ") + bad},
        // Control characters of the value as \xNN, so that the message stays one line.
        {QStringLiteral("05-03-75\n"), std::nullopt, QStringLiteral("--birth 05-03-75\\x0A: ") + bad},
        {QStringLiteral("05\t03\t75"), std::nullopt, QStringLiteral("--birth 05\\x0903\\x0975: ") + bad},
    };
    for (const Case& c : cases) {
        // Only the first 40 characters go into the trace, so the value of a thousand digits does
        // not flood a failure report. A "-" marks a case run without --date.
        SCOPED_TRACE(c.birth.left(40).toStdString() + " / " + c.date.value_or(QStringLiteral("-")).toStdString());
        const ReadoutRun run = Readout(c.birth, c.date);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QString());
        // Comparing the whole stream, not just its start, also shows that nothing follows the one
        // line, such as a second complaint about the same date.
        EXPECT_EQ(run.err, c.line + QLatin1Char('\n'));
    }
}

// ISO 8601 dates give the readout of their day-first forms.
TEST(CommandLine, IsoDatesAreTheirDayFirstForms) {
    // The rows cover more than the plain form: blanks around an ISO date, both ends of the
    // accepted years, 29 February of a leap year, and an ISO birth date beside a day-first second
    // date, so the two options are read independently.
    const struct {
        QString birth, date, dayFirstBirth, dayFirstDate;
    } cases[] = {
        {QStringLiteral("1975-03-05"), QStringLiteral("1997-06-21"), QStringLiteral("05-03-75"),
         QStringLiteral("21-06-97")},
        {QStringLiteral(" 1584-01-01 "), QStringLiteral("9999-12-31"), QStringLiteral("01-01-1584"),
         QStringLiteral("31-12-9999")},
        {QStringLiteral("2000-02-29"), QStringLiteral("01-03-2000"), QStringLiteral("29-02-2000"),
         QStringLiteral("01-03-2000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth.toStdString());
        const ReadoutRun iso = Readout(c.birth, c.date);
        EXPECT_EQ(iso.status, 0) << iso.err.toStdString();
        // The expected text comes from a second run with the day-first forms, so the dates printed
        // in the readout must be day-first too, whatever form was typed.
        EXPECT_EQ(iso.out, Readout(c.dayFirstBirth, c.dayFirstDate).out);
    }
}

// The window resets the computation date to today when it takes a birth
// date; a birth date after today is judged against the date given instead.
TEST(CommandLine, BirthDateAfterTodayIsJudgedAgainstTheDateGiven) {
    const DayNumber today = DayNumberOf(2026, 12, 22);
    // The year 3000 is no leap year, being divisible by 100 and not by 400. January to April have
    // 31+28+31+30 = 120 days, 5 May is 4 days after 1 May, and with the birth date counted as day
    // 1 that makes 125.
    ReadoutRun run = Readout(QStringLiteral("01-01-3000"), QStringLiteral("05-05-3000"), today);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(
        run.out.startsWith(QStringLiteral("Data urodzenia: 01-01-3000, Środa\n"
                                          "Data biorytmu: 05-05-3000, Poniedziałek\n"
                                          "Dzień życia: 125\n")))
        << run.out.toStdString();

    // The last day of the calendar serves as both dates: the birth date is far after today, yet
    // accepted, and nothing needs a day after 31-12-9999.
    run = Readout(QStringLiteral("31-12-9999"), QStringLiteral("31-12-9999"), today);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nDzień życia: 1\n"))) << run.out.toStdString();

    // Once, from the date that is really out of order: the birth date after
    // today, or the date given before the birth date.
    const QString order = QStringLiteral(": Pierwsza data jest późniejsza niż druga ! Popraw dane !\n");
    // With no date given, today in 2026 is the second date. The birth date is then the value to
    // correct, so the line names --birth.
    run = Readout(QStringLiteral("01-01-3000"), std::nullopt, today);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("--birth 01-01-3000") + order);
    // Here a date was given, one day before the birth date, so the line names --date although the
    // birth date is after today as well.
    run = Readout(QStringLiteral("01-01-3000"), QStringLiteral("31-12-2999"), today);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("--date 31-12-2999") + order);
}

using ArgumentsRun = testing::CliRun;

// Takes the arguments untouched, so a test can repeat an option, leave out a value or put options
// in another order, which Readout cannot do. The program path and today are the defaults of
// testing::Call.
ArgumentsRun RunArguments(const QStringList& args) { return testing::Call(args); }

TEST(CommandLine, Arguments) {
    const QString usage = QStringLiteral("Użycie: kalvenrum --birth DATA [--date DATA] [OPCJE]");
    const QString readoutOf8145 = QStringLiteral("Dzień życia: 8145\n");
    // The kinds of outcome differ in status and in the shape of standard error. A malformed
    // command line is a UsageError, a well-formed one with a bad date is Refused. So "--birth"
    // with nothing after it is a UsageError and "--birth=" is Refused. Likewise "--birth --date
    // ..." lacks a value, while "--birth=--date" has one that is no date.
    enum Expect { Readout8145, Version, Help, UsageError, Refused };
    // Some rows guard rules that are easy to lose: --version wins over a birth date, -h and --help
    // count as one option given twice, digits of another script are not read as a date, and a
    // number of twenty digits, too long for 64 bits, is refused and does not wrap into a valid
    // year.
    struct Case {
        QStringList args;
        Expect expect;
    } cases[] = {
        {{QStringLiteral("--birth"), QStringLiteral("05-03-75"), QStringLiteral("--date"), QStringLiteral("21-06-97")},
         Readout8145},
        {{QStringLiteral("--date"), QStringLiteral("21-06-97"), QStringLiteral("--birth"), QStringLiteral("05-03-75")},
         Readout8145},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=21-06-97")}, Readout8145},
        {{QStringLiteral("--birth=5 3 1975"), QStringLiteral("--date"), QStringLiteral("21,6,97")}, Readout8145},
        {{QStringLiteral("--birth=1975-03-05"), QStringLiteral("--date"), QStringLiteral("1997-06-21")}, Readout8145},
        // Given twice: which one was meant?
        {{QStringLiteral("--birth"), QStringLiteral("01-01-80"), QStringLiteral("--birth=05-03-75"),
          QStringLiteral("--date=21-06-97")},
         UsageError},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=21-06-97"), QStringLiteral("--date=21-06-97")},
         UsageError},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--json"), QStringLiteral("--json")}, UsageError},
        {{QStringLiteral("-h"), QStringLiteral("--help")}, UsageError},
        {{QStringLiteral("--version")}, Version},
        {{QStringLiteral("--birth"), QStringLiteral("05-03-75"), QStringLiteral("--version")}, Version},
        {{QStringLiteral("--help")}, Help},
        {{QStringLiteral("-h")}, Help},
        {{QStringLiteral("--date"), QStringLiteral("21-06-97")}, UsageError},
        {{QStringLiteral("--birth")}, UsageError},
        {{QStringLiteral("--birth"), QStringLiteral("05-03-75"), QStringLiteral("--date")}, UsageError},
        {{QStringLiteral("05-03-75")}, UsageError},
        {{QStringLiteral("--birthday=05-03-75")}, UsageError},
        {{QStringLiteral("--=05-03-75")}, UsageError},
        {{QStringLiteral("-")}, UsageError},
        {{QString()}, UsageError},
        {{QStringLiteral("--birth=")}, Refused},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=")}, Refused},
        {{QStringLiteral("--birth"), QStringLiteral("--date"), QStringLiteral("21-06-97")}, UsageError},
        {{QStringLiteral("--birth=--date"), QStringLiteral("--date=21-06-97")}, Refused},
        {{QStringLiteral("--birth=05\t03\t75")}, Refused},
        {{QStringLiteral("--birth=05-03-75\n")}, Refused},
        {{QStringLiteral("--birth=٠٥-٠٣-٧٥")}, Refused},
        {{QStringLiteral("--birth=99999999999999999999-1-1")}, Refused},
    };
    for (const Case& c : cases) {
        // The bar between arguments shows where one ends, which matters for an empty argument and
        // for values with spaces in them.
        SCOPED_TRACE(c.args.join(QLatin1Char('|')).toStdString());
        const ArgumentsRun run = RunArguments(c.args);
        switch (c.expect) {
        case Readout8145:
            EXPECT_EQ(run.status, 0);
            // Only the day number is looked for, since the test above fixes the full text. 8145 is
            // enough to show that both dates were understood, whatever their spelling or order.
            EXPECT_TRUE(run.out.contains(readoutOf8145)) << run.out.toStdString();
            EXPECT_EQ(run.err, QString());
            break;
        case Version:
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, QStringLiteral("Kalvenrum ") + QLatin1String(kVersion) + QLatin1Char('\n'));
            break;
        case Help:
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(run.out.startsWith(usage)) << run.out.toStdString();
            EXPECT_EQ(run.err, QString());
            break;
        case UsageError:
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, QString());
            // One line naming the problem, then where to look.
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 2) << run.err.toStdString();
            // The first line differs from case to case and is checked in the next test; here only
            // the count of two lines and the closing hint are fixed.
            EXPECT_TRUE(run.err.endsWith(QStringLiteral("\nSpróbuj: kalvenrum --help\n"))) << run.err.toStdString();
            break;
        case Refused:
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, QString());
            // The start of the line is left open because some rows have the birth date refused and
            // others the second date. Together with the count of one line below, the ending
            // settles the rest.
            EXPECT_TRUE(run.err.endsWith(QStringLiteral(": Podano błędną datę !!!\n"))) << run.err.toStdString();
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
            break;
        }
    }
}

// A usage error names the argument as it was given.
TEST(CommandLine, UsageErrorsNameTheArgument) {
    // An unknown argument, or a value given to an option that takes none, is repeated whole, as in
    // --json=1. An option given twice is named without its value: --chart=a.png followed by
    // --chart b.png gives "--chart", which also shows that both spellings count as the same
    // option. With several wrong arguments the first is named, so "-birth 05-03-75" reports
    // -birth.
    const struct {
        QStringList args;
        QString firstLine;
    } cases[] = {
        {{QStringLiteral("-birth"), QStringLiteral("05-03-75")}, QStringLiteral("Nieznany argument: -birth")},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--birthday=x")},
         QStringLiteral("Nieznany argument: --birthday=x")},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("21-06-97")},
         QStringLiteral("Nieznany argument: 21-06-97")},
        {{QStringLiteral("--json=1"), QStringLiteral("--birth=05-03-75")},
         QStringLiteral("Opcja bez wartości: --json=1")},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date")}, QStringLiteral("Brak daty po --date")},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--report")},
         QStringLiteral("Brak nazwy pliku po --report")},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--critical"), QStringLiteral("--critical")},
         QStringLiteral("Opcja podana dwa razy: --critical")},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--chart=a.png"), QStringLiteral("--chart"),
          QStringLiteral("b.png")},
         QStringLiteral("Opcja podana dwa razy: --chart")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ArgumentsRun run = RunArguments(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.firstLine + QStringLiteral("\nSpróbuj: kalvenrum --help\n"));
    }
}

// ===== The report ===========================================================

using testing::ReadFile;

// The window's own run of the same two answers, through its button and its
// question panel.
QByteArray WindowReport(const QString& birth, const QString& date, const QString& fileName, const QString& days,
                        const QString& writtenPath) {
    // The same today as in testing::Call, so the clock cannot make the two reports differ.
    FixedClock clock(DayNumberOf(2026, 12, 22));
    HeadlessPlatform platform(clock, testing::InEmptyRoot(QStringLiteral("opt/k/kalvenrum")));
    WindowModel model(platform);
    model.Load();
    // Answers the question now open in the panel: puts the text in its field and presses OK. It
    // does not choose the question, so the calls below must follow the order in which the window
    // asks.
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    // The birth date goes first because taking it resets the computation date to today; entered
    // the other way round, the date would be lost.
    model.PressButton(model.form().D1Btn);
    answer(birth);
    model.PressButton(model.form().D2Btn);
    answer(date);
    // F7 starts the report, which asks for the file name and then for the number of days.
    model.KeyDown(nullptr, keys::F(7), 0);
    answer(fileName);
    answer(days);
    // ReadFile gives empty bytes when the file cannot be opened, so a window that wrote nothing
    // shows up as a difference in the caller's comparison.
    return ReadFile(writtenPath);
}

TEST(CommandLineReport, WritesWhatTheWindowWrites) {
    QTemporaryDir dir;
    // The rows expected for letters depend on the date: R from 21-06-97 is 365 days, to the same
    // day of the next year, and m from 31-01-2000 is 29, the distance to 29-02-2000. The first
    // case runs across the end of 1999, and 2.5 gives two rows.
    const struct {
        QString date, days;
        int rows;
    } cases[] = {
        {QStringLiteral("30-12-99"), QStringLiteral("4"), 4},
        {QStringLiteral("21-06-97"), QStringLiteral("R"), 365},
        {QStringLiteral("31-01-2000"), QStringLiteral("m"), 29},
        {QStringLiteral("21-06-97"), QStringLiteral("2.5"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toStdString() + " " + c.days.toStdString());
        // The name is given in small letters without an extension; the program writes WIERSZ.PRN
        // and leaves the folder part as it is. The cases share this file, so a later run has to
        // replace the earlier report.
        const QString cli = dir.filePath(QStringLiteral("wiersz"));
        const ArgumentsRun run =
            RunArguments({QStringLiteral("--birth"), QStringLiteral("05-03-1975"), QStringLiteral("--date"), c.date,
                          QStringLiteral("--report"), cli, QStringLiteral("--days"), c.days});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        EXPECT_EQ(run.out, QStringLiteral("\nBiorytm nagrany do pliku  \n") + dir.path() +
                               QStringLiteral("/WIERSZ.PRN.\n\nStandard Windows\n"));
        const QByteArray fromCli = ReadFile(dir.filePath(QStringLiteral("WIERSZ.PRN")));
        const QByteArray fromWindow =
            WindowReport(QStringLiteral("05-03-1975"), c.date, dir.filePath(QStringLiteral("okno")), c.days,
                         dir.filePath(QStringLiteral("OKNO.PRN")));
        // The two files have different names, so equal bytes also mean that the report does not
        // contain the name of its own file.
        EXPECT_EQ(fromCli, fromWindow);
        // Latin-1 turns each byte into one character, so letters in any 8-bit standard cannot
        // upset the search. A row is a line that starts with a bar, spaces, the number of the day
        // of life and another bar; headings have no number there and are not counted.
        EXPECT_EQ(QString::fromLatin1(fromCli).count(QRegularExpression(QStringLiteral("\r\n\\| +\\d+ \\| "))), c.rows);
        // The report ends with a form feed on a line of its own, which makes a printer eject the
        // page.
        EXPECT_TRUE(fromCli.endsWith("\r\n\x0c\r\n"));
    }
}

TEST(CommandLineReport, FortyEightDaysUnlessTold) {
    QTemporaryDir dir;
    // The first row is the given date itself, day 8145, so 48 rows end at 8145 + 47 = 8192. The
    // absence of 8193 shows that the table stops there.
    const ArgumentsRun run = RunArguments({QStringLiteral("--birth=05-03-1975"), QStringLiteral("--date=21-06-97"),
                                           QStringLiteral("--report=") + dir.filePath(QStringLiteral("d"))});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray bytes = ReadFile(dir.filePath(QStringLiteral("D.PRN")));
    EXPECT_TRUE(bytes.contains("|  8192 | 07-08-1997 |"));  // the 48th day
    EXPECT_FALSE(bytes.contains("|  8193 |"));
}

// Every refusal: the program's message on one line of standard error,
// named by the argument it refuses (the box's title and its first
// sentence), status 1, and a report file that was there left as it was.
TEST(CommandLineReport, RefusalsGetTheMessageAndStatusOne) {
    // The limits are tested from just outside: 0 and -5 below, 36501 above, one more than a
    // hundred years of 365 days. 1e9 is read as a number, so it is too large rather than unknown.
    // The line about an age of 273 years names no option, unlike the others.
    QTemporaryDir dir;
    // The folder "brak" is not created, so the path leads nowhere. The message repeats the name as
    // it was given, without .PRN or capitals.
    const QString missing = dir.filePath(QStringLiteral("brak/a"));
    const QString report = QStringLiteral("--report ") + dir.filePath(QStringLiteral("a"));
    const struct {
        QString birth, date, file, days;
        QString message;  // the line on standard error
    } cases[] = {
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QStringLiteral("a"), QStringLiteral("abc"),
         QStringLiteral("--days abc: Nieznana liczba: Podano nieznaną liczbę.")},
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QStringLiteral("a"), QStringLiteral("0"),
         QStringLiteral("--days 0: Ilość dni równa ZERO?")},
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QStringLiteral("a"), QStringLiteral("-5"),
         QStringLiteral("--days -5: Mniej niż zero: Podano liczbę mniejszę od zera.")},
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QStringLiteral("a"), QStringLiteral("36501"),
         QStringLiteral("--days 36501: Ponad sto lat: Podano liczbę przewyższającą wiek stulatka.")},
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QStringLiteral("brak/a"), QStringLiteral("4"),
         QStringLiteral("--report ") + missing + QStringLiteral(": Zła ścieżka: Nie ma takiej ścieżki dostępu !")},
        {QStringLiteral("01-01-1700"), QStringLiteral("16-10-1973"), QStringLiteral("a"), QStringLiteral("4"),
         QStringLiteral("Czy naprawde masz 273 LATA 9 MIESIĘCY 15 DNI ???")},
        {QStringLiteral("05-03-75"), QStringLiteral("04-03-75"), QStringLiteral("a"), QStringLiteral("4"),
         QStringLiteral("--date 04-03-75: Pierwsza data jest późniejsza niż druga ! Popraw dane !")},
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QStringLiteral("a"), QStringLiteral("1e9"),
         QStringLiteral("--days 1e9: Ponad sto lat: Podano liczbę przewyższającą wiek stulatka.")},
        // Past 31-12-9999 there is nothing to write, and that is said.
        {QStringLiteral("05-03-9990"), QStringLiteral("15-12-9999"), QStringLiteral("a"), QStringLiteral("R"),
         report + QStringLiteral(": Koniec kalendarza: Po 31-12-9999 nie ma już dni do nagrania.")},
        {QStringLiteral("05-03-9990"), QStringLiteral("15-12-9999"), QStringLiteral("a"), QStringLiteral("M"),
         report + QStringLiteral(": Koniec kalendarza: Po 31-12-9999 nie ma już dni do nagrania.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.date + QLatin1Char(' ') + c.days).toStdString());
        {
            // A.PRN is the file that the name "a" stands for, so a run that opened it for writing
            // before checking its input would destroy the content. It is written anew for each
            // case, and the inner block closes it, so the bytes are on disk before the program
            // runs.
            QFile kept(dir.filePath(QStringLiteral("A.PRN")));
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kept.write("precious");
        }
        const ArgumentsRun run =
            RunArguments({QStringLiteral("--birth"), c.birth, QStringLiteral("--date"), c.date,
                          QStringLiteral("--report"), dir.filePath(c.file), QStringLiteral("--days"), c.days});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, c.message + QLatin1Char('\n'));
        QFile kept(dir.filePath(QStringLiteral("A.PRN")));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "precious");
        // The listing includes hidden files, so a temporary file left behind by a refused run
        // would be found as well.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("A.PRN")});
    }
}

// A table that cannot be written tells so on standard error, and the status
// says it failed; no line claims that the report was written.
TEST(CommandLineReport, DiskFullIsAFailure) {
    QTemporaryDir dir;
    // The name "full" becomes FULL.PRN, which is a link here, so what the report writes goes to
    // the device and not to a file in the folder.
    ASSERT_TRUE(QFile::link(testing::FullDevice(dir), dir.filePath(QStringLiteral("FULL.PRN"))));
    const ArgumentsRun run = RunArguments({QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=21-06-97"),
                                           QStringLiteral("--report=") + dir.filePath(QStringLiteral("full"))});
    EXPECT_EQ(run.status, 1);
    // The line names the file as typed, not FULL.PRN and not the target of the link.
    EXPECT_EQ(run.err, QStringLiteral("--report ") + dir.filePath(QStringLiteral("full")) +
                           QStringLiteral(": Koniec nagrywania: Pełny dysk !!!\n"));
    EXPECT_EQ(run.out, QString());
}

TEST(CommandLineReport, UsageErrors) {
    // --days has no meaning without --report, and --report needs a birth date. A blank file name
    // or number of days counts as wrong usage with status 2, unlike a blank date, which is refused
    // with status 1, and unlike --days=0, which is a readable value that the report refuses.
    for (const QStringList& args : {
             QStringList{QStringLiteral("--birth=05-03-75"), QStringLiteral("--days=4")},
             QStringList{QStringLiteral("--birth=05-03-75"), QStringLiteral("--report")},
             QStringList{QStringLiteral("--birth=05-03-75"), QStringLiteral("--report=a"), QStringLiteral("--days")},
             QStringList{QStringLiteral("--birth=05-03-75"), QStringLiteral("--report=  ")},
             QStringList{QStringLiteral("--birth=05-03-75"), QStringLiteral("--report=a"), QStringLiteral("--days= ")},
             QStringList{QStringLiteral("--report=a")},
         }) {
        SCOPED_TRACE(args.join(QLatin1Char('|')).toStdString());
        const ArgumentsRun run = RunArguments(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QString());
        // Two lines, the problem and the hint, set these cases apart from the refusals above,
        // which print one.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("\nSpróbuj: kalvenrum --help\n"))) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace kalvenrum
