// The command line's options for scripts: the conversion of a report, the
// readout and the days as JSON, the critical days and the chart as a picture.
#include "tests/app/command_line_run.h"

#include "core/chart/chart.h"
#include "core/export/conversion_file.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace kalvenrum {
namespace {

using testing::Call;
using testing::CliRun;
using testing::EnsureApplication;
using testing::ReadFile;

// The dates most runs here share. The birth date counts as day 1, so 21-06-1997 is day 8145 of
// life: 8144 days have passed since 05-03-1975. Other tests rely on that number, so changing
// either date also means changing the chart's arguments below.
const QStringList kDates{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=21-06-97")};

// Runs the report once for each standard and compares the converted file with ConvertText applied
// to the report left on disk. The standard's number therefore has to match the option's name, and
// the report itself has to keep its Windows form.
TEST(CommandLineOptions, TheStandardIsChosenInTheDialogAndConverted) {
    QTemporaryDir dir;
    struct Case {
        QStringList extra;
        QString destination;  // the file the dialog writes, empty: none
        // The number handed to ConvertText for the comparison. The Windows case has no
        // destination, so its 4 is never passed on.
        int standard;
        QString name;
    };
    // Two cases leave out --dest and get KALVO.PRN beside the report, one names its own file, and
    // one asks for the standard the report already has, so no second file is written. The third
    // passes the value as a separate argument instead of after an equals sign.
    const Case cases[] = {
        {{QStringLiteral("--standard=latin2")},
         dir.filePath(QStringLiteral("KALVO.PRN")),
         1,
         QStringLiteral("Standard Latin2")},
        {{QStringLiteral("--standard=mazovia"), QStringLiteral("--dest=") + dir.filePath(QStringLiteral("druk.txt"))},
         dir.filePath(QStringLiteral("druk.txt")),
         2,
         QStringLiteral("Standard Mazovia")},
        {{QStringLiteral("--standard"), QStringLiteral("plain")},
         dir.filePath(QStringLiteral("KALVO.PRN")),
         3,
         QString::fromUtf8("Bez polskich znaków")},
        {{QStringLiteral("--standard=windows")}, QString(), 4, QStringLiteral("Standard Windows")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // All cases share one folder. Without this, the KALVO.PRN of the Latin2 case would still
        // be there in the Mazovia case and the existence check at the end of the loop would fail.
        QFile::remove(dir.filePath(QStringLiteral("KALVO.PRN")));
        // The option is given "raport" in small letters and without an extension; the file that
        // appears is RAPORT.PRN.
        const QString report = dir.filePath(QStringLiteral("RAPORT.PRN"));
        const CliRun run = Call(kDates +
                                QStringList{QStringLiteral("--report=") + dir.filePath(QStringLiteral("raport")),
                                            QStringLiteral("--days=40")} +
                                c.extra);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        // The destination as it was created ("druk.txt").
        const QString shown = c.destination.isEmpty() ? report : c.destination;
        EXPECT_EQ(run.out, QStringLiteral("\nBiorytm nagrany do pliku  \n") + shown + QStringLiteral(".\n\n") + c.name +
                               QLatin1Char('\n'));
        const QByteArray windows = ReadFile(report);
        // The report ends with a form feed on a line of its own. Stopping here when that is
        // missing keeps the comparison below from passing on two empty or cut-off texts.
        ASSERT_TRUE(windows.endsWith("\r\n\x0c\r\n"));
        if (!c.destination.isEmpty()) {
            EXPECT_EQ(ReadFile(c.destination), ConvertText(windows, c.standard));
        }
        // Holds in both directions: KALVO.PRN exists when it is the expected destination, and is
        // absent when --dest names another file or when nothing is converted.
        EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("KALVO.PRN"))),
                  c.destination == dir.filePath(QStringLiteral("KALVO.PRN")));
    }
}

// The folder "brak" is never created, so the destination cannot be opened. The report is written
// before the conversion is tried, which is why a run with status 1 still has its usual text on
// standard output.
TEST(CommandLineOptions, AFailedConversionShowsItsBoxAndLeavesTheReport) {
    QTemporaryDir dir;
    const CliRun run =
        Call(kDates + QStringList{QStringLiteral("--report=") + dir.filePath(QStringLiteral("r")),
                                  QStringLiteral("--days=3"), QStringLiteral("--standard=latin2"),
                                  QStringLiteral("--dest=") + dir.filePath(QStringLiteral("brak/k.prn"))});
    EXPECT_EQ(run.status, 1);
    // One line: the file, the box's title, its text.
    EXPECT_EQ(run.err, QStringLiteral("--dest ") + dir.filePath(QStringLiteral("brak/k.prn")) +
                           QStringLiteral(": Błąd otwarcia pliku: Nie mogę znaleźć pliku ") +
                           dir.filePath(QStringLiteral("R.PRN")) + QLatin1Char('\n'));
    // The standard named last is Windows although Latin2 was asked for: the report stays in the
    // form it was written in, and the output names that form.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("R.PRN.\n\nStandard Windows\n"))) << run.out.toStdString();
}

// Compares the whole of standard output, so an extra, missing or reordered day fails, as does a
// change in the padding of the weekday column.
TEST(CommandLineOptions, CriticalDays) {
    struct Case {
        QStringList args;
        QString out;
    };
    // A crossing is listed on the first whole day at or after it. Half of the 23-day physical
    // period is 11.5, giving day 12; half of 33 is 16.5, giving day 17; half of 28 is exactly 14.
    // The upward crossings come at the full periods, days 23 and 28. Day 33 is missing because the
    // default range ends with day 31. With --days=12 the range runs from day 1 to day 12
    // inclusive, so the first crossing is just inside it.
    const Case cases[] = {
        // From the birth date: the downward crossings in the middle of the
        // periods, then the upward ones; the birth date itself is none.
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=05-03-75"), QStringLiteral("--critical")},
         QString::fromUtf8("16-03-1975 Niedziela    dzień 12: fizyczny ↓\n"
                           "18-03-1975 Wtorek       dzień 14: emocjonalny ↓\n"
                           "21-03-1975 Piątek       dzień 17: intelektualny ↓\n"
                           "27-03-1975 Czwartek     dzień 23: fizyczny ↑\n"
                           "01-04-1975 Wtorek       dzień 28: emocjonalny ↑\n")},
        {{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=05-03-75"), QStringLiteral("--critical"),
          QStringLiteral("--days=12")},
         QString::fromUtf8("16-03-1975 Niedziela    dzień 12: fizyczny ↓\n")},
        // Day of life 21252: all three start together.
        {{QStringLiteral("--birth=01-01-1950"), QStringLiteral("--date=") + QStringLiteral("08-03-2008"),
          QStringLiteral("--critical"), QStringLiteral("--days=1")},
         QString::fromUtf8("08-03-2008 Sobota       dzień 21252: fizyczny ↑, emocjonalny ↑, intelektualny ↑ "
                           "(potrójny)\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Call(c.args);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
    }
    // The same triple day as JSON. It is day 21252 because 23 * 28 * 33 = 21252, the first day on
    // which all three periods end together. Here the date is in ISO form and the cycles have
    // English names, unlike in the text.
    const CliRun json = Call({QStringLiteral("--birth=01-01-1950"), QStringLiteral("--date=08-03-2008"),
                              QStringLiteral("--critical"), QStringLiteral("--json"), QStringLiteral("--days=1")});
    // Output that is not valid JSON, or has no "days", gives an empty array here, so the size
    // check reports it.
    const QJsonArray days = QJsonDocument::fromJson(json.out.toUtf8())["days"].toArray();
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0]["day"]["date"].toString(), QStringLiteral("2008-03-08"));
    EXPECT_EQ(days[0]["critical"].toArray().size(), 3);
    EXPECT_EQ(days[0]["critical"][1]["cycle"].toString(), QStringLiteral("emotional"));
}

// A day of two crossings is double, in the text and in the JSON, which gives
// each crossing cycle with its direction.
TEST(CommandLineOptions, ADayOfTwoCrossings) {
    // 18-09-1997 is day 8234. That is 23 * 358, so the physical cycle starts again, and 33 * 249 +
    // 17, so the intellectual one has just passed its middle. The emotional cycle is at day 2 of
    // its 28 and does not cross.
    const QStringList args{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=18-09-97"),
                           QStringLiteral("--critical"), QStringLiteral("--days=1")};
    const CliRun text = Call(args);
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_EQ(text.out,
              QString::fromUtf8("18-09-1997 Czwartek     dzień 8234: fizyczny ↑, intelektualny ↓ (podwójny)\n"));
    const CliRun json = Call(args + QStringList{QStringLiteral("--json")});
    const QJsonArray days = QJsonDocument::fromJson(json.out.toUtf8())["days"].toArray();
    ASSERT_EQ(days.size(), 1);
    // Equality covers the order of the cycles and the full set of keys: a new key in a crossing's
    // object would fail this test.
    const QJsonArray expected{QJsonObject{{"cycle", "physical"}, {"direction", "up"}},
                              QJsonObject{{"cycle", "intellectual"}, {"direction", "down"}}};
    EXPECT_EQ(days[0]["critical"].toArray(), expected);
}

// From 02-08-1997 the 31st and the 32nd day are both critical: the default
// range takes the first and not the second.
TEST(CommandLineOptions, TheCriticalDaysOfThirtyOneDaysUnlessTold) {
    // 02-08-1997 is day 8187, so the 31st day of the range is 8217 = 33 * 249, an upward
    // intellectual crossing, and the 32nd is 8218 = 28 * 293 + 14, a downward emotional one. A
    // range one day shorter loses a line and one a day longer gains a line, so the two
    // inequalities below pin the default to exactly 31.
    const QStringList args{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=02-08-97"),
                           QStringLiteral("--critical")};
    const CliRun byDefault = Call(args);
    ASSERT_EQ(byDefault.status, 0) << byDefault.err.toStdString();
    EXPECT_EQ(byDefault.out, Call(args + QStringList{QStringLiteral("--days=31")}).out);
    EXPECT_NE(byDefault.out, Call(args + QStringList{QStringLiteral("--days=30")}).out);
    EXPECT_NE(byDefault.out, Call(args + QStringList{QStringLiteral("--days=32")}).out);
    EXPECT_EQ(byDefault.err, QString());
}

// The limits of --days and --scale: the highest is taken, one more is a usage error.
TEST(CommandLineOptions, TheHighestDayCountAndScale) {
    EnsureApplication();
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("w.png"));
    // The first option of each row decides how its result is checked, so --chart has to come first
    // in a chart row.
    struct Case {
        QStringList extra;
        int status;
    } cases[] = {
        {{QStringLiteral("--critical"), QStringLiteral("--days=36500")}, 0},
        {{QStringLiteral("--critical"), QStringLiteral("--days=36501")}, 2},
        {{QStringLiteral("--json"), QStringLiteral("--days=36501")}, 2},
        {{QStringLiteral("--chart=") + picture, QStringLiteral("--scale=16")}, 0},
        {{QStringLiteral("--chart=") + picture, QStringLiteral("--scale=17")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(QLatin1Char(' ')).toStdString());
        // The chart rows share one path. Without the removal, the picture from --scale=16 would
        // still be there when --scale=17 is refused.
        QFile::remove(picture);
        const CliRun run = Call(kDates + c.extra);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        const bool chart = c.extra.first().startsWith(QLatin1String("--chart"));
        // Nothing is printed after a refusal, and nothing either when the result goes to a picture
        // file; the other runs print their list.
        EXPECT_EQ(run.out.isEmpty(), c.status != 0 || chart);
        if (chart) {
            // A QImage loaded from a missing file is null and has size 0 by 0, so the refused
            // scale is also shown to have written no picture. The accepted one is 8144 by 2720
            // pixels.
            EXPECT_EQ(QImage(picture).size(), c.status == 0 ? QSize(509 * 16, 170 * 16) : QSize(0, 0));
        }
    }
    // The 36,500 critical days reach 1997 + 100 years.
    const CliRun longest = Call(kDates + QStringList{QStringLiteral("--critical"), QStringLiteral("--days=36500")});
    // The range's last day is 26-05-2097, 36,499 days after 21-06-1997. Trimming removes the final
    // line break; otherwise the last section would be empty.
    EXPECT_TRUE(longest.out.trimmed().section(QLatin1Char('\n'), -1).contains(QLatin1String("-2097 ")))
        << longest.out.right(200).toStdString();
}

// The calendar ends on 31-12-9999: what exists is given, and standard error
// says that the rest does not.
TEST(CommandLineOptions, TheCalendarEndsOnTheLastDayOf9999) {
    // Of the three days asked for, only 30 and 31 December exist. A shortened range still counts
    // as success, so the status is 0 and only standard error tells the difference.
    const CliRun json = Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=30-12-9999"),
                              QStringLiteral("--json"), QStringLiteral("--days=3")});
    EXPECT_EQ(json.status, 0);
    const QJsonArray days = QJsonDocument::fromJson(json.out.toUtf8())["days"].toArray();
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[1].toObject()["day"].toObject()["date"].toString(), QStringLiteral("9999-12-31"));
    EXPECT_EQ(json.err, QString::fromUtf8("Kalendarz kończy się 31-12-9999: 2 z 3 dni.\n"));

    // Born on 08-12-9999, the person is at day 23 on 30 December, the end of the first physical
    // period. Day 24 crosses nothing, so one line is printed, while the message counts the days of
    // the range, 2 of 31, and not the critical ones.
    const CliRun critical =
        Call({QStringLiteral("--birth=08-12-9999"), QStringLiteral("--date=30-12-9999"), QStringLiteral("--critical")});
    EXPECT_EQ(critical.status, 0);
    EXPECT_EQ(critical.out, QString::fromUtf8("30-12-9999 Czwartek     dzień 23: fizyczny ↑\n"));
    EXPECT_EQ(critical.err, QString::fromUtf8("Kalendarz kończy się 31-12-9999: 2 z 31 dni.\n"));
}

// A range that ends on 31-12-9999 itself is whole: every day is given and
// nothing is said about the calendar's end.
TEST(CommandLineOptions, ARangeEndingOnTheLastDayIsWhole) {
    // The JSON row without --days shows that a readout covers one day by default. With the 31 days
    // of --critical, the range would run past the calendar and standard error would not be empty.
    const struct {
        QStringList args;
        int days;  // in the JSON; 0: not a JSON run
    } cases[] = {
        {{QStringLiteral("--date=30-12-9999"), QStringLiteral("--json"), QStringLiteral("--days=2")}, 2},
        {{QStringLiteral("--date=31-12-9999"), QStringLiteral("--json"), QStringLiteral("--days=1")}, 1},
        {{QStringLiteral("--date=31-12-9999"), QStringLiteral("--json")}, 1},
        {{QStringLiteral("--date=30-12-9999"), QStringLiteral("--critical"), QStringLiteral("--days=2")}, 0},
        {{QStringLiteral("--date=30-12-9999"), QStringLiteral("--best=1"), QStringLiteral("--days=2")}, 0},
        {{QStringLiteral("--date=30-12-9999"), QStringLiteral("--worst=2"), QStringLiteral("--days=2")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Call(QStringList{QStringLiteral("--birth=08-12-9999")} + c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, QString());
        // The text rows are checked only for their status and for silence on standard error; the
        // JSON rows must also reach the last day.
        if (c.days > 0) {
            const QJsonArray days = QJsonDocument::fromJson(run.out.toUtf8())["days"].toArray();
            ASSERT_EQ(days.size(), c.days);
            EXPECT_EQ(days.last().toObject()["day"].toObject()["date"].toString(), QStringLiteral("9999-12-31"));
        }
    }
}

// In the birth month the window has no chart: no file, status 1.
TEST(CommandLineOptions, NoChartInTheBirthMonth) {
    EnsureApplication();
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("w.png"));
    const CliRun run = Call(
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=20-03-75"), QStringLiteral("--chart=") + picture});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("w miesiącu urodzenia"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(picture));
    // Looks at the whole folder, so a partial or temporary file left under another name would fail
    // too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The picture carries the three curve colours where the chart draws them.
TEST(CommandLineOptions, TheChartAsAPicture) {
    EnsureApplication();
    QTemporaryDir dir;
    // Both scales write to the same path. The size check tells the second picture from the first,
    // so a run that left the old file in place would be noticed.
    for (int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        const QString file = dir.filePath(QStringLiteral("wykres.png"));
        const CliRun run = Call(kDates + QStringList{QStringLiteral("--chart=") + file,
                                                     QStringLiteral("--scale=") + QString::number(scale)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QImage image(file);
        // The surface's size in pixels, scale times.
        ASSERT_EQ(image.size(), QSize(509 * scale, 170 * scale));
        // 8145 is the day of life on 21-06-1997, matching kDates. The strokes are in twips and
        // know nothing of the scale, so it is applied when a sample is turned into a pixel.
        const chart::StrokeList strokes = chart::DrawChart(8145, 7640, 2555);
        // Each cycle's own colour next to most of its samples (a pixel of
        // rounding away; later curves may cross an earlier one); the zero
        // line is black.
        const auto near = [&](QPoint p, QColor colour) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const QPoint q = p + QPoint(dx, dy);
                    if (image.rect().contains(q) && image.pixelColor(q) == colour) return true;
                }
            }
            return false;
        };
        // The fraction of one curve's stroke ends that have the given colour beside them. Ends
        // outside the picture are left out of both counts. With no samples at all it gives 0,
        // which fails the 0.9 checks below instead of dividing by zero.
        const auto share = [&](chart::Part part, QColor colour) {
            int on = 0, all = 0;
            for (const chart::Stroke& s : strokes) {
                if (s.part != part) continue;
                const QPoint p(qRound(s.to.x * scale / kTwipsPerPixel), qRound(s.to.y * scale / kTwipsPerPixel));
                if (!image.rect().contains(p)) continue;
                ++all;
                if (near(p, colour)) ++on;
            }
            return all == 0 ? 0.0 : static_cast<double>(on) / all;
        };
        EXPECT_GT(share(chart::Part::Physical, QColor(255, 0, 0)), 0.9);
        EXPECT_GT(share(chart::Part::Emotional, QColor(128, 0, 128)), 0.9);
        EXPECT_GT(share(chart::Part::Intellectual, QColor(0, 0, 255)), 0.9);
        // And nowhere near the physical curve's samples is there blue only by chance:
        // the colours belong to their curves.
        EXPECT_LT(share(chart::Part::Physical, QColor(0, 0, 255)), 0.5);
        // Reads one pixel of the zero line, ten unscaled pixels in from the left edge. The height
        // is given in twips and the column in pixels, so only the height is divided.
        EXPECT_EQ(image.pixelColor(10 * scale, 1300 * scale / kTwipsPerPixel), QColor(0, 0, 0));
    }
}

// --person takes the birth date of a person the window stored: the current
// one or one of the list, by name in any case.
TEST(CommandLineOptions, APersonFromTheProfile) {
    QTemporaryDir dir;
    // The profile is kalvenrum.INI in the same folder as this program path. Handing the path to
    // Call points the run at the test's own profile.
    const QString program = dir.filePath(QStringLiteral("kalvenrum"));
    QFile profile(dir.filePath(QStringLiteral("kalvenrum.INI")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    // The names are bytes in Windows-1250, where \xa3 and \xaf are Ł and Ż. The literal is split
    // after \xaf because the A that follows is also a hexadecimal digit and would be read as part
    // of the escape. The entry without a number is the current person, and the one numbered 3
    // belongs to the list.
    profile.write(
        "[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\nOsoba=ANNA NOWAK\r\n"
        "Osoba3=\xa3UCJA \xaf"
        "AK\r\nData3=05-03-75\r\nDzie\xf1Tygodnia3=\x8croda\r\n");
    // Closing writes out what QFile still holds in its buffer, so the runs below find the complete
    // profile.
    profile.close();
    struct Case {
        QString person;
        int status;
        QString firstLine;
    };
    // The matches ignore case, for Polish letters as well, and also spaces around the name. An
    // unknown name is a failure with status 1, not a usage error.
    const Case cases[] = {
        {QStringLiteral("Anna Nowak"), 0, QStringLiteral("Data urodzenia: 15-06-75, Niedziela")},
        {QString::fromUtf8("łucja żak"), 0, QString::fromUtf8("Data urodzenia: 05-03-75, Środa")},
        {QStringLiteral("  ANNA NOWAK "), 0, QStringLiteral("Data urodzenia: 15-06-75, Niedziela")},
        {QStringLiteral("Pusty"), 1, QString()},
        {QStringLiteral("Jan"), 1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person.toStdString());
        const CliRun run = Call({QStringLiteral("--person"), c.person, QStringLiteral("--date=21-06-97")}, program);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.status == 0) {
            EXPECT_EQ(run.out.section(QLatin1Char('\n'), 0, 0), c.firstLine);
        } else {
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("Nie znam osoby "))) << run.err.toStdString();
        }
    }
    // A person already brings a birth date, so giving --birth as well is a usage error, even
    // though the person exists.
    EXPECT_EQ(Call({QStringLiteral("--person=Anna Nowak"), QStringLiteral("--birth=01-01-80")}, program).status, 2);
}

// The rows cover values that are unknown or out of range, options without the one they depend on
// (--scale without --chart, --ics without --critical), and options that exclude each other, such
// as --best with --worst. Each row has a valid birth date, so the refusal comes from the other
// options.
TEST(CommandLineOptions, UsageErrors) {
    const QStringList cases[] = {
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--standard=latin2")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--standard=utf8")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--report=a"), QStringLiteral("--standard=utf16")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--report=a"), QStringLiteral("--dest=b")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--json"), QStringLiteral("--report=a")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--json"), QStringLiteral("--days=0")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--critical"), QStringLiteral("--days=x")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--chart=a.png"), QStringLiteral("--scale=0")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--scale=2")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--chart=a.png"), QStringLiteral("--critical")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--chart")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--chart=a.jpg")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--chart=a")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--chart=a.svg"), QStringLiteral("--scale=2")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--ics=a.ics")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--critical"), QStringLiteral("--ics=-"),
         QStringLiteral("--json")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--best=3"), QStringLiteral("--worst=3")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--best=0")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--worst=x")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--best=3"), QStringLiteral("--days=36501")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--best=3"), QStringLiteral("--critical")},
        {QStringLiteral("--birth=05-03-75"), QStringLiteral("--best=3"), QStringLiteral("--chart=a.png")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Call(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QString());
        // One line naming the problem, then where to look.
        const QStringList lines = run.err.split(QLatin1Char('\n'));
        // Two lines that each end in a line break split into three parts, the last one empty. The
        // check stops the test here because the parts are read by index below.
        ASSERT_EQ(lines.size(), 3) << run.err.toStdString();
        EXPECT_NE(lines[0], QString());
        EXPECT_EQ(lines[1], QStringLiteral("Spróbuj: kalvenrum --help"));
        EXPECT_EQ(lines[2], QString());
    }
}

}  // namespace
}  // namespace kalvenrum
