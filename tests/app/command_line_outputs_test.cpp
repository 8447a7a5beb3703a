// The command line's outputs for calendars and other tools: the critical days
// as an iCalendar file, the best and the worst days, the report's copy in
// UTF-8, and the chart as SVG or as a PNG on standard output.
#include "tests/app/command_line_run.h"

#include "core/export/utf8_copy.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

namespace kalvenrum {
namespace {

using testing::Call;
using testing::CliRun;
using testing::EnsureApplication;
using testing::ReadFile;

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QStringList kDates{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=21-06-97")};

// ===== The critical days as an iCalendar file ===============================

// The calendar file through python3's icalendar library, as JSON.
QJsonObject ReadCalendar(const QString& path) {
    QProcess python;
    python.start(QStringLiteral(KALVENRUM_PYTHON), {QStringLiteral(KALVENRUM_ICALENDAR_READER), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The dates ("1997-06-24") and the cycles ("emocjonalny ↑") of the list
// --critical prints.
QStringList CriticalDaysOf(const QString& list) {
    QStringList days;
    static const QRegularExpression line(
        QStringLiteral("^(\\d\\d)-(\\d\\d)-(\\d{4}) .*: (.*?)( \\((podwójny|potrójny)\\))?$"));
    for (const QString& l : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(l);
        EXPECT_TRUE(m.hasMatch()) << l.toStdString();
        days << m.captured(3) + QLatin1Char('-') + m.captured(2) + QLatin1Char('-') + m.captured(1) + QLatin1Char(' ') +
                    m.captured(4);
    }
    return days;
}

// The file holds one all-day event for each day of the list --critical
// prints, its summary naming the same cycles; a parser reads it.
TEST(CommandLineOutputs, TheCriticalDaysAsACalendarHoldTheListsDays) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
    } cases[] = {
        {kDates},
        {kDates + QStringList{QStringLiteral("--days=120")}},
        // A triple day, and the last day of the calendar.
        {{QStringLiteral("--birth=01-01-1950"), QStringLiteral("--date=08-03-2008"), QStringLiteral("--days=2")}},
        {{QStringLiteral("--birth=08-12-9999"), QStringLiteral("--date=30-12-9999")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const QString file = dir.filePath(QStringLiteral("dni.ics"));
        const CliRun run = Call(c.args + QStringList{QStringLiteral("--critical"), QStringLiteral("--ics"), file});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        const QStringList listed = CriticalDaysOf(Call(c.args + QStringList{QStringLiteral("--critical")}).out);
        ASSERT_FALSE(listed.isEmpty());
        QStringList held;
        for (const QJsonValue& e : ReadCalendar(file)[QStringLiteral("events")].toArray()) {
            const QString summary = e[QStringLiteral("summary")].toString();
            EXPECT_TRUE(summary.startsWith(QStringLiteral("Dzień krytyczny: "))) << summary.toStdString();
            held << e[QStringLiteral("start")].toString() + QLatin1Char(' ') + summary.section(QStringLiteral(": "), 1);
        }
        EXPECT_EQ(held.join(QLatin1Char('\n')), listed.join(QLatin1Char('\n')));
        const QByteArray bytes = ReadFile(file);
        EXPECT_TRUE(bytes.endsWith("END:VCALENDAR\r\n"));
        EXPECT_FALSE(bytes.contains("\n\n") ||
                     QString::fromLatin1(bytes).contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    }
}

// Each event's description names the day of life, and a double or triple
// day as the list does; its end is the next day, and the calendar's last day
// has none (10000-01-01 is no date).
TEST(CommandLineOutputs, TheCalendarsEventsNameTheirDayAndEndOnARealDate) {
    QTemporaryDir dir;
    const QStringList cases[] = {
        kDates + QStringList{QStringLiteral("--days=400")},  // double days
        {QStringLiteral("--birth=01-01-1950"), QStringLiteral("--date=08-03-2008"),
         QStringLiteral("--days=2")},                                                 // triple
        {QStringLiteral("--birth=04-12-9999"), QStringLiteral("--date=30-12-9999")},  // critical on 31-12-9999
    };
    static const QRegularExpression line(
        QStringLiteral("^(\\d\\d)-(\\d\\d)-(\\d{4}) .* dzień (\\d+): .*?(?: \\((podwójny|potrójny)\\))?$"));
    std::set<QString> kinds;
    bool lastDay = false;
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const QString file = dir.filePath(QStringLiteral("dni.ics"));
        ASSERT_EQ(Call(args + QStringList{QStringLiteral("--critical"), QStringLiteral("--ics=") + file}).status, 0);
        const QStringList listed =
            Call(args + QStringList{QStringLiteral("--critical")}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QJsonArray events = ReadCalendar(file)[QStringLiteral("events")].toArray();
        ASSERT_EQ(events.size(), listed.size());
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject e = events[i].toObject();
            const QRegularExpressionMatch m = line.match(listed[i]);
            ASSERT_TRUE(m.hasMatch()) << listed[i].toStdString();
            const QString kind = m.captured(5);
            kinds.insert(kind);
            EXPECT_EQ(
                e[QStringLiteral("description")].toString(),
                QStringLiteral("Dzień życia ") + m.captured(4) + (kind.isEmpty() ? QString() : " (" + kind + ")"));
            const QDate start = QDate::fromString(e[QStringLiteral("start")].toString(), Qt::ISODate);
            EXPECT_EQ(start, QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()));
            if (start == QDate(9999, 12, 31)) {
                lastDay = true;
                EXPECT_TRUE(e[QStringLiteral("end")].isNull()) << e[QStringLiteral("end")].toString().toStdString();
            } else {
                EXPECT_EQ(QDate::fromString(e[QStringLiteral("end")].toString(), Qt::ISODate), start.addDays(1));
            }
        }
        EXPECT_FALSE(ReadFile(file).contains("10000"));
    }
    EXPECT_EQ(kinds, (std::set<QString>{QString(), QString::fromUtf8("podwójny"), QString::fromUtf8("potrójny")}));
    EXPECT_TRUE(lastDay);
}

// "-" is standard output; made again, the same days have the same UIDs (a
// calendar replaces them on a second import): the files differ only in
// their time stamps.
TEST(CommandLineOutputs, TheCalendarOnStandardOutputAndMadeAgain) {
    QTemporaryDir dir;
    const QStringList args = kDates + QStringList{QStringLiteral("--critical"), QStringLiteral("--days=60")};
    const CliRun toOutput = Call(args + QStringList{QStringLiteral("--ics=-")});
    ASSERT_EQ(toOutput.status, 0) << toOutput.err.toStdString();
    const QString file = dir.filePath(QStringLiteral("dni.ics"));
    ASSERT_EQ(Call(args + QStringList{QStringLiteral("--ics=") + file}).status, 0);
    const auto withoutStamps = [](QByteArray bytes) {
        return QString::fromUtf8(bytes).remove(QRegularExpression(QStringLiteral("DTSTAMP:[0-9TZ]+\r\n")));
    };
    EXPECT_TRUE(toOutput.outBytes.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_EQ(withoutStamps(toOutput.outBytes), withoutStamps(ReadFile(file)));
    EXPECT_GT(toOutput.outBytes.count("UID:"), 3);
}

// A calendar that cannot be written is a failure that names the file; a
// file that was there stays as it was.
TEST(CommandLineOutputs, ACalendarThatCannotBeWritten) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("brak/dni.ics"));
    CliRun run = Call(kDates + QStringList{QStringLiteral("--critical"), QStringLiteral("--ics=") + missingFolder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("Nie mogę zapisać pliku ") + missingFolder + QLatin1Char('\n'));

    // A birth date after the computation date: its refusal, and no file.
    const QString file = dir.filePath(QStringLiteral("stary.ics"));
    WriteFile(file, "stary");
    run = Call({QStringLiteral("--birth=01-01-98"), QStringLiteral("--date=21-06-97"), QStringLiteral("--critical"),
                QStringLiteral("--ics=") + file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("--date 21-06-97: Pierwsza data jest późniejsza niż druga ! Popraw dane !\n"));
    EXPECT_EQ(ReadFile(file), QByteArray("stary"));
}

// ===== The best and the worst days ==========================================

// The average a readout of the day shows.
QString AverageOn(const QString& date) {
    const CliRun run = Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=") + date});
    return run.out.section(QStringLiteral("Średnia biorytmów: "), 1).section(QLatin1Char('\n'), 0, 0);
}

double Number(const QString& average) {
    return QString(average).remove(QLatin1Char('%')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

TEST(CommandLineOutputs, TheBestAndTheWorstDays) {
    const CliRun best = Call(kDates + QStringList{QStringLiteral("--best=3")});
    ASSERT_EQ(best.status, 0) << best.err.toStdString();
    EXPECT_EQ(
        best.out,
        QStringLiteral(
            "29-06-1997 Niedziela    dzień 8153: średnia +46,7% (fizyczny +13%, emocjonalny +90%, intelektualny +37%)\n"
            "30-06-1997 Poniedziałek dzień 8154: średnia +46,0% (fizyczny -13%, emocjonalny +97%, intelektualny +54%)\n"
            "28-06-1997 Sobota       dzień 8152: średnia +45,0% (fizyczny +39%, emocjonalny +78%, intelektualny "
            "+18%)\n"));

    // Against the readouts of every day of the range: each listed day has
    // the average its readout shows, the list is in order, and no day left
    // out is better (or worse) than the last one listed.
    const DayNumber from = DayNumberOf(1997, 6, 21);
    for (const char* option : {"--best", "--worst"}) {
        SCOPED_TRACE(option);
        const bool isBest = QLatin1String(option) == QLatin1String("--best");
        const CliRun run =
            Call(kDates + QStringList{QLatin1String(option) + QStringLiteral("=5"), QStringLiteral("--days=40")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 5);
        QStringList listedDates;
        double previous = isBest ? 1000 : -1000;
        for (const QString& line : lines) {
            const QString date = line.left(10);
            const QString average = line.section(QStringLiteral("średnia "), 1).section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(average, AverageOn(date)) << line.toStdString();
            EXPECT_TRUE(isBest ? Number(average) <= previous : Number(average) >= previous) << line.toStdString();
            previous = Number(average);
            listedDates << date;
        }
        for (int i = 0; i < 40; ++i) {
            const QString date = FormatDate(from + i);
            const CalendarDate d = DateOf(from + i);
            const QString longDate = QString::asprintf("%02d-%02d-%04d", d.day, d.month, d.year);
            if (listedDates.contains(longDate)) continue;
            const double average = Number(AverageOn(date));
            EXPECT_TRUE(isBest ? average <= previous : average >= previous) << date.toStdString();
        }
    }
}

// With --json the same days in the same order, each the day's object with
// the document's meta.
TEST(CommandLineOutputs, TheRankedDaysAsJson) {
    for (const char* option : {"--best=4", "--worst=4"}) {
        SCOPED_TRACE(option);
        const QStringList args = kDates + QStringList{QLatin1String(option), QStringLiteral("--days=50")};
        const CliRun text = Call(args);
        const CliRun json = Call(args + QStringList{QStringLiteral("--json")});
        ASSERT_EQ(json.status, 0) << json.err.toStdString();
        const QJsonObject document = QJsonDocument::fromJson(json.outBytes).object();
        EXPECT_EQ(document[QStringLiteral("meta")][QStringLiteral("program")].toString(), QStringLiteral("kalvenrum"));
        QStringList fromJson, fromText;
        for (const QJsonValue& day : document[QStringLiteral("days")].toArray()) {
            fromJson << day[QStringLiteral("day")][QStringLiteral("date")].toString() + QLatin1Char(' ') +
                            day[QStringLiteral("average")][QStringLiteral("text")].toString();
        }
        for (const QString& line : text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            fromText << line.mid(6, 4) + QLatin1Char('-') + line.mid(3, 2) + QLatin1Char('-') + line.left(2) +
                            QLatin1Char(' ') +
                            line.section(QStringLiteral("średnia "), 1).section(QLatin1Char(' '), 0, 0);
        }
        EXPECT_EQ(fromJson.join(QLatin1Char('|')), fromText.join(QLatin1Char('|')));
        EXPECT_EQ(fromJson.size(), 4);
    }
}

// The range is the days from the computation date on, 31 unless told; the
// calendar's end is said on standard error; a birth date after the
// computation date is refused, not an empty list.
TEST(CommandLineOutputs, TheRangeOfTheRankedDays) {
    const CliRun all = Call(kDates + QStringList{QStringLiteral("--worst=36500")});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.count(QLatin1Char('\n')), 31);
    EXPECT_EQ(all.out, Call(kDates + QStringList{QStringLiteral("--worst=36500"), QStringLiteral("--days=31")}).out);

    const CliRun end =
        Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=30-12-9999"), QStringLiteral("--best=5")});
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.out.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(end.err, QString::fromUtf8("Kalendarz kończy się 31-12-9999: 2 z 31 dni.\n"));

    const CliRun refused =
        Call({QStringLiteral("--birth=1998-01-01"), QStringLiteral("--date=1997-06-21"), QStringLiteral("--best=3")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err,
              QStringLiteral("--date 1997-06-21: Pierwsza data jest późniejsza niż druga ! Popraw dane !\n"));
}

// ===== The report's copy in UTF-8 ===========================================

TEST(CommandLineOutputs, TheReportsCopyInUtf8) {
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("RAPORT.PRN"));
    for (const QString& dest : {QString(), dir.filePath(QStringLiteral("raport.txt"))}) {
        SCOPED_TRACE(dest.toStdString());
        const QString copy = dest.isEmpty() ? dir.filePath(QStringLiteral("KALVO.PRN")) : dest;
        QStringList args = kDates + QStringList{QStringLiteral("--report=") + dir.filePath(QStringLiteral("raport")),
                                                QStringLiteral("--days=40"), QStringLiteral("--standard=utf8")};
        if (!dest.isEmpty()) args << QStringLiteral("--dest=") + dest;
        const CliRun run = Call(args);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        EXPECT_EQ(run.out,
                  QStringLiteral("\nBiorytm nagrany do pliku  \n") + report + QStringLiteral(".\n\nStandard UTF-8\n"));
        const QByteArray windows = ReadFile(report);
        ASSERT_TRUE(windows.endsWith("\r\n\x0c\r\n"));  // the report stays as the window writes it
        const QByteArray utf8 = ReadFile(copy);
        EXPECT_EQ(utf8, ConvertTextToUtf8(windows));
        EXPECT_FALSE(utf8.contains('\r'));
        EXPECT_TRUE(utf8.endsWith("\n\x0c\n"));
        EXPECT_TRUE(QString::fromUtf8(utf8).contains(QStringLiteral("urodzonej w środę, 5 Marca 1975")));
        QFile::remove(copy);
    }
}

TEST(CommandLineOutputs, AUtf8CopyThatCannotBeWritten) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("brak/kopia.txt"));
    const CliRun run = Call(kDates + QStringList{QStringLiteral("--report=") + dir.filePath(QStringLiteral("r")),
                                                 QStringLiteral("--days=3"), QStringLiteral("--standard=utf8"),
                                                 QStringLiteral("--dest=") + copy});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("--dest ") + copy + QStringLiteral(": Nie mogę zapisać pliku.\n"));
    // The report itself was written, in the window's standard.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("R.PRN.\n\nStandard Windows\n"))) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("R.PRN"))));
}

// ===== The chart as SVG and on standard output ==============================

TEST(CommandLineOutputs, TheChartAsSvgAndOnStandardOutput) {
    EnsureApplication();
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("wykres.svg"), QStringLiteral("WYKRES.SVG")}) {
        const QString svg = dir.filePath(name);
        const CliRun run = Call(kDates + QStringList{QStringLiteral("--chart=") + svg});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QByteArray bytes = ReadFile(svg);
        EXPECT_TRUE(bytes.contains("<svg")) << name.toStdString();
        for (const char* colour : {"#ff0000", "#800080", "#0000ff"}) EXPECT_TRUE(bytes.contains(colour)) << colour;
    }

    const QString png = dir.filePath(QStringLiteral("wykres.png"));
    ASSERT_EQ(Call(kDates + QStringList{QStringLiteral("--chart=") + png, QStringLiteral("--scale=2")}).status, 0);
    const CliRun toOutput = Call(kDates + QStringList{QStringLiteral("--chart=-"), QStringLiteral("--scale=2")});
    ASSERT_EQ(toOutput.status, 0) << toOutput.err.toStdString();
    EXPECT_EQ(toOutput.err, QString());
    EXPECT_TRUE(toOutput.outBytes.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(toOutput.outBytes, ReadFile(png));
    EXPECT_EQ(QImage::fromData(toOutput.outBytes).size(), QSize(509 * 2, 170 * 2));
}

}  // namespace
}  // namespace kalvenrum
