// The command line's JSON: the streaming writer against Qt's own document
// writer, the documents' shape (an example output held in a file), their
// values against the core, and the days built from the core against the
// window stepped day by day.
#include "app/cli/command_line.h"
#include "app/cli/json_writer.h"
#include "app/cli/readout_json.h"
#include "app/cli/session.h"
#include "app/version.h"
#include "core/biorhythm/best_days.h"
#include "core/biorhythm/critical_days.h"
#include "core/biorhythm/cycle_labels.h"
#include "core/biorhythm/forecast.h"
#include "core/biorhythm/zodiac_age.h"
#include "core/calendar/iso_date.h"
#include "core/text/text.h"
#include "tests/app/command_line_run.h"
#include "tests/support/empty_root.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/window_model_access.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringTokenizer>
#include <QTextStream>

#include <cmath>
#include <random>

namespace kalvenrum {
namespace {

// Runs write on a fresh JsonWriter and returns the bytes its sink received, joined in the order
// they came. Finish comes before the return, so the result is the whole text whatever flushBytes
// is; the sink refers to the local all, so the writer must not be used after the call.
QByteArray Streamed(const std::function<void(JsonWriter&)>& write, std::size_t flushBytes = 1 << 16) {
    QByteArray all;
    JsonWriter json([&](QByteArrayView bytes) { all.append(bytes); }, flushBytes);
    write(json);
    json.Finish();
    return all;
}

// Every string and number kind the readout may carry, empty containers,
// nesting, and pieces smaller than one value handed to the sink.
TEST(CommandLineJson, WritesWhatQJsonDocumentWrites) {
    // The null string, letters of two and three UTF-8 bytes, the characters JSON escapes, control
    // characters with 0x7f beside them, a character that takes a surrogate pair, and lone
    // surrogates on both sides of an x.
    const QString texts[] = {
        QString(),
        QStringLiteral("Środa"),
        QString::fromUtf8("ZAŻÓŁĆ GĘŚLĄ JAŹŃ €"),
        QStringLiteral("\"cudzysłów\" \\ / \b\f\n\r\t"),
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
        QString::fromUtf8("\xf0\x9f\x98\x80 poza BMP"),
        QString(QChar(0xd800)) + QStringLiteral("x") + QChar(0xdc00),
    };
    // 0.1 + 0.2 is not the double nearest to 0.3 and needs 17 digits to be read back, 1e-7 calls
    // for an exponent, and 2931005.0 is a whole number held in a double.
    const double numbers[] = {0.0, -0.0, 73.1, -62.3, -91.0, 100.0, 0.1 + 0.2, 1e-7, 2931005.0, -0.6234898018587337};
    for (std::size_t flush : {std::size_t{1}, std::size_t{1} << 16}) {
        SCOPED_TRACE(flush);
        // Filled inside the callback, side by side with the writer's calls, so it is complete only
        // once Streamed has returned. A value added to one side must be added to the other at the
        // same place.
        QJsonArray expected;
        const QByteArray streamed = Streamed(
            [&](JsonWriter& json) {
                json.BeginArray();
                for (const QString& t : texts) {
                    json.Value(t);
                    expected.append(t);
                    // The same text once more by the other road: JsonText makes the finished token
                    // and Json puts it in as it is. Both roads must give the same bytes, so the
                    // expected array gets the text twice.
                    json.Json(JsonText(t));
                    expected.append(t);
                }
                for (double d : numbers) {
                    json.Value(d);
                    expected.append(d);
                    json.Json(JsonNumber(d));
                    expected.append(d);
                }
                for (long long tenths : {0LL, 1LL, -1LL, 731LL, -623LL, -910LL, 1000LL, -5LL}) {
                    // Takes a whole count of tenths: 731 must read 73.1, -5 must read -0.5 and
                    // 1000 must read 100, just as Qt writes the double tenths / 10.0.
                    json.ValueInTenths(tenths);
                    expected.append(static_cast<double>(tenths) / 10.0);
                }
                json.Value(2931005LL);
                expected.append(static_cast<qint64>(2931005));
                json.Value(true);
                json.Value(false);
                json.Null();
                expected.append(true);
                expected.append(false);
                expected.append(QJsonValue::Null);
                json.Value(std::string_view("1997-06-21"));
                expected.append(QStringLiteral("1997-06-21"));
                // Empty containers are tried as elements here, as a member's value below, and as
                // the whole document at the end of the test; the bytes are compared, so their line
                // breaks and indentation count too.
                json.BeginArray();
                json.EndArray();
                expected.append(QJsonArray());
                json.BeginObject();
                json.EndObject();
                expected.append(QJsonObject());
                json.BeginObject();
                // QJsonObject sorts its members by name while JsonWriter keeps the order of the
                // calls, so the names here must go up in the alphabet (a, d outside; b, c inside)
                // for the two texts to agree.
                json.Key(QLatin1StringView("a"));
                json.BeginArray();
                json.BeginObject();
                json.Key(QLatin1StringView("b"));
                json.Value(1);
                json.Key(QLatin1StringView("c"));
                json.BeginObject();
                json.EndObject();
                json.EndObject();
                json.EndArray();
                json.Key(QLatin1StringView("d"));
                json.Value(QStringLiteral("e"));
                json.EndObject();
                expected.append(QJsonObject{
                    {"a", QJsonArray{QJsonObject{{"b", 1}, {"c", QJsonObject()}}}},
                    {"d", "e"},
                });
                json.EndArray();
            },
            flush);
        EXPECT_EQ(streamed, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    }
    EXPECT_EQ(Streamed([](JsonWriter& json) {
                  json.BeginArray();
                  json.EndArray();
              }),
              QJsonDocument(QJsonArray()).toJson(QJsonDocument::Indented));
}

using testing::Call;
using testing::CliRun;

// Parses a run's output for looking up values. The check is an EXPECT because an ASSERT cannot be
// used in a function that returns a value; after a parse error the test goes on with an empty
// object.
QJsonObject Document(const CliRun& run) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << run.out.toStdString();
    return document.object();
}

// The meta of a document of a person born on 05-03-1975.
QJsonObject Meta(const QString& date, int asked, int covered, int written) {
    // Compared as a whole object, so a missing or an extra member fails, but the order of members
    // does not count. cut follows from the span alone: 12 days covered of 30 asked is a cut, while
    // 40 covered of 40 with only a few written is not.
    return {
        {"program", "kalvenrum"},
        {"version", QString::fromLatin1(kVersion)},
        {"date", date},
        {"person", QJsonValue::Null},
        {"birth", QJsonObject{{"date", "1975-03-05"}, {"text", "05-03-75"}, {"weekday", QString::fromUtf8("Środa")}}},
        {"daysAsked", asked},
        {"daysCovered", covered},
        {"daysWritten", written},
        {"cut", covered < asked},
        {"cycles", QJsonObject{{"physical", 23}, {"emotional", 28}, {"intellectual", 33}}},
        {"dayOfLifeOfBirth", 1},
        {"dayOfLifeConvention",
         QString::fromUtf8("Dzień urodzenia to dzień życia 1 i od niego liczy się faza cykli; programy, które "
                           "liczą dni od urodzenia od 0, pokazują te same wartości dzień później.")}};
}

// The names of an object's members in the order the text gives them.
QStringList KeysInOrder(const QByteArray& object) {
    // Scans the bytes by hand because a parsed QJsonObject has its names sorted and no longer
    // knows the order of the text. current holds the string read last, depth the number of open
    // objects and arrays.
    QStringList keys;
    int depth = 0;
    bool inString = false;
    QByteArray current;
    for (qsizetype i = 0; i < object.size(); ++i) {
        const char c = object[i];
        if (inString) {
            if (c == '\\') {
                // The byte after a backslash is taken with it, so an escaped quote does not end
                // the string. The escape is not decoded, which does for names that have none.
                current += object[++i];
            } else if (c == '"') {
                inString = false;
            } else {
                current += c;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':' && depth == 1) {
            // A colon outside a string follows a member's name, so the last string is that name.
            // In {"meta": {"date": ...}} the colon after meta is at depth 1 and counts, the one
            // after date is at depth 2 and does not.
            keys << QString::fromUtf8(current);
        }
    }
    return keys;
}

// One shape whatever --days says, as the example output shows it (the
// version is the program's own).
TEST(CommandLineJson, TheExampleOutput) {
    QFile file(QStringLiteral(KALVENRUM_JSON_EXAMPLE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << KALVENRUM_JSON_EXAMPLE;
    // The file holds the word VERSION in place of the number, so it need not change when kVersion
    // does.
    const QString example = QString::fromUtf8(file.readAll())
                                .replace(QStringLiteral("\"VERSION\""), QLatin1Char('"') + kVersion + QLatin1Char('"'));
    // The second day is critical.
    const QStringList dates{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=23-06-97")};
    // 24-06-97 is day of life 8148, which is 28 × 291, the end of a whole emotional cycle;
    // 23-06-97, the day before, has no crossing. The two days thus show both an empty and a filled
    // critical list.
    const CliRun run = Call(dates + QStringList{QStringLiteral("--json"), QStringLiteral("--days=2")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Compared as text, so the order of members, the indentation and the spelling of numbers are
    // held to the file as well as the values.
    EXPECT_EQ(run.out, example);

    // Without --days one day is written, the same as with --days=1, and it still stands in a list
    // under "days" rather than alone.
    for (const QStringList& days : {QStringList(), QStringList{QStringLiteral("--days=1")}}) {
        const CliRun oneDay = Call(dates + QStringList{QStringLiteral("--json")} + days);
        const QJsonObject one = Document(oneDay);
        EXPECT_EQ(KeysInOrder(oneDay.outBytes), (QStringList{QStringLiteral("meta"), QStringLiteral("days")}));
        EXPECT_EQ(one["meta"].toObject(), Meta(QStringLiteral("1997-06-23"), 1, 1, 1));
        ASSERT_EQ(one["days"].toArray().size(), 1);
        EXPECT_EQ(one["days"][0], QJsonDocument::fromJson(example.toUtf8())["days"][0]);
    }
}

// Each day's values are the core's: the sine, the level of the rating, the
// crossings, the age in numbers.
TEST(CommandLineJson, TheDaysHoldTheCoresValues) {
    struct Case {
        const char* birth;
        const char* date;
        int days;
    } cases[] = {
        {"05-03-1975", "05-03-1975", 40},   // the birth date and its first crossings
        {"01-01-1950", "20-02-2008", 30},   // the three cycles crossing together
        {"29-02-2000", "27-02-2001", 400},  // a birth on the 29th of February
        {"01-01-1584", "25-12-9999", 10},   // the calendar's edges
        {"05-03-1975", "28-12-1998", 10},   // into 1999 after the first day
        {"05-03-1975", "01-01-1999", 400},  // a range in 1999 from its first day on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.birth) + " " + c.date);
        // The three cycles together repeat after 23 × 28 × 33 = 21252 days. For the birth on
        // 01-01-1950 that day of life is 08-03-2008, inside the 30 days asked from 20-02-2008.
        const CliRun run = Call({QStringLiteral("--birth=") + c.birth, QStringLiteral("--date=") + c.date,
                                 QStringLiteral("--json"), QStringLiteral("--days=") + QString::number(c.days)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonArray days = Document(run)["days"].toArray();
        const DayNumber birth = *ParseDate(QString::fromLatin1(c.birth));
        const DayNumber first = *ParseDate(QString::fromLatin1(c.date));
        // The list ends at the last supported day even when more days are asked: 10 days from
        // 25-12-9999 give 7, the 25th to the 31st.
        ASSERT_EQ(days.size(), std::min<long long>(c.days, kLastSupportedDay - first + 1));
        for (qsizetype i = 0; i < days.size(); ++i) {
            const QJsonObject day = days[i].toObject();
            const DayNumber date = first + static_cast<DayNumber>(i);
            // The birth date itself is day 1, hence the + 1; without it all three cycles would be
            // compared a day out of step.
            const long long dayOfLife = date - birth + 1;
            ASSERT_EQ(day["day"]["date"].toString(), FormatIsoDate(date));
            ASSERT_EQ(day["dayOfLife"].toInteger(), dayOfLife);
            const CriticalDay critical = CriticalDayOf(birth, date);
            QJsonArray crossing;
            for (Cycle cycle : kCycles) {
                const QJsonObject o = day[CycleKey(cycle)].toObject();
                // Compared for equality, not nearness: the number must be written with enough
                // digits to be read back as the very same double.
                EXPECT_EQ(o["value"].toDouble(), CycleValue(cycle, dayOfLife)) << i;
                const std::optional<int> level = RatingLevel(o["rating"].toString());
                // The readout can carry a null level for a rating that has none; here the rating
                // text must be one that RatingLevel knows, or there is nothing to compare with.
                ASSERT_TRUE(level.has_value());
                // The default 99 is what a missing or null level reads as, so that it is not taken
                // for a level of 0.
                EXPECT_EQ(o["level"].toInt(99), *level);
                EXPECT_EQ(o["text"].toString(), PercentText(CycleValue(cycle, dayOfLife)));
                const Crossing x = critical.crossings[static_cast<std::size_t>(cycle)];
                if (x != Crossing::None) {
                    // Only cycles that cross on this day are listed, in the order of kCycles; the
                    // arrays are compared with their order, so the program must list them in that
                    // order too.
                    crossing.append(
                        QJsonObject{{"cycle", CycleKey(cycle)}, {"direction", x == Crossing::Up ? "up" : "down"}});
                }
            }
            EXPECT_EQ(day["critical"].toArray(), crossing) << i;
            // AgePartsOf works on the two dates as texts, the birth first, so the day number has
            // to be formatted back before the call.
            const AgeParts age = AgePartsOf(QString::fromLatin1(c.birth), FormatDate(date));
            EXPECT_EQ(day["ageParts"].toObject(),
                      (QJsonObject{{"years", age.years}, {"months", age.months}, {"days", age.days}}));
        }
    }
}

// The critical days: the same meta, the list under "days", each critical
// day the object --json writes for its date.
TEST(CommandLineJson, TheCriticalDaysAreTheDaysObjects) {
    // 18-09-97 is day of life 8234. That is 23 × 358, so the physical cycle starts anew and goes
    // up; it is also 33 × 249 + 17, the first day past the middle (16.5) of the intellectual
    // cycle, which goes down.
    const QStringList dates{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=18-09-97")};
    const CliRun run =
        Call(dates + QStringList{QStringLiteral("--critical"), QStringLiteral("--json"), QStringLiteral("--days=40")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject document = Document(run);
    const std::vector<CriticalDay> expected = CriticalDays(DayNumberOf(1975, 3, 5), DayNumberOf(1997, 9, 18), 40);
    EXPECT_EQ(document["meta"].toObject(),
              Meta(QStringLiteral("1997-09-18"), 40, 40, static_cast<int>(expected.size())));
    // The same 40 days without --critical, as the source of the objects the critical list must
    // repeat. The span must be as long as the one above, or the lookup by date below would miss
    // days.
    const QJsonArray all =
        Document(Call(dates + QStringList{QStringLiteral("--json"), QStringLiteral("--days=40")}))["days"].toArray();
    const QJsonArray days = document["days"].toArray();
    ASSERT_EQ(days.size(), static_cast<qsizetype>(expected.size()));
    // Keeps the loop below from passing on a list that is empty or nearly so.
    ASSERT_GT(days.size(), 2);
    for (qsizetype i = 0; i < days.size(); ++i) {
        const CriticalDay& d = expected[static_cast<std::size_t>(i)];
        // The full list has one entry a day from 18-09-97 on, so a date's distance from that day
        // is its index: 18-09-97 itself is at 0.
        EXPECT_EQ(days[i].toObject(), all[d.date - DayNumberOf(1997, 9, 18)].toObject()) << i;
        EXPECT_EQ(days[i]["critical"].toArray().size(), d.count());
    }
    // 18-09-1997: two crossings, each with its direction.
    EXPECT_EQ(days[0]["critical"].toArray(),
              (QJsonArray{QJsonObject{{"cycle", "physical"}, {"direction", "up"}},
                          QJsonObject{{"cycle", "intellectual"}, {"direction", "down"}}}));
    // No critical day in the span: an empty list that the meta tells from a
    // span not looked at.
    const QJsonObject none =
        Document(Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=19-09-97"),
                       QStringLiteral("--critical"), QStringLiteral("--json"), QStringLiteral("--days=1")}));
    // 19-09-97 is day of life 8235, which is 1, 3 and 18 days into the three cycles, so none of
    // them crosses.
    EXPECT_EQ(none["days"].toArray(), QJsonArray());
    EXPECT_EQ(none["meta"].toObject(), Meta(QStringLiteral("1997-09-19"), 1, 1, 0));
}

// A range that 31-12-9999 cuts says so in its meta, in every mode.
TEST(CommandLineJson, TheMetaTellsTheCut) {
    const QStringList dates{QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=20-12-9999"),
                            QStringLiteral("--days=30")};
    // 20 to 31 December are 12 of the 30 days asked. How many days are written differs by mode, so
    // that count is taken from the list itself, while 12 covered and the cut must be the same in
    // all three.
    for (const QStringList& mode :
         {QStringList{QStringLiteral("--json")}, QStringList{QStringLiteral("--json"), QStringLiteral("--critical")},
          QStringList{QStringLiteral("--json"), QStringLiteral("--best=3")}}) {
        SCOPED_TRACE(mode.join(' ').toStdString());
        const CliRun run = Call(dates + mode);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject document = Document(run);
        const int written = static_cast<int>(document["days"].toArray().size());
        EXPECT_EQ(document["meta"].toObject(), Meta(QStringLiteral("9999-12-20"), 30, 12, written));
        EXPECT_TRUE(document["meta"]["cut"].toBool());
    }
}

// The ranked days in their order, each the object --json writes for its
// date among the days from the computation date on.
TEST(CommandLineJson, TheRankedDaysAreTheDaysObjects) {
    // The session's own today is fixed, so the result does not hang on the day the test is run.
    const FixedClock clock(DayNumberOf(2026, 12, 22));
    QString messages;
    QTextStream err(&messages);
    Session session(clock, testing::InEmptyRoot(QStringLiteral("opt/k/kalvenrum")), err);
    // The order matters: the session is loaded, then the two dates are answered, and only then is
    // there a readout to rank from. The text gathered in messages is shown if the dates were not
    // accepted.
    ASSERT_TRUE(session.Load());
    session.AnswerDates(QStringLiteral("05-03-75"), QStringLiteral("21-06-97"));
    ASSERT_TRUE(session.HasReadout()) << messages.toStdString();
    // The reference days run from 21-06-97 to 21-07-97. Their number must match the 31 given to
    // RankDays, so that each ranked date has its place in this list.
    const QJsonArray month = Document(Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=21-06-97"),
                                            QStringLiteral("--json"), QStringLiteral("--days=31")}))["days"]
                                 .toArray();
    ASSERT_EQ(month.size(), 31);
    for (Ranking ranking : {Ranking::Best, Ranking::Worst}) {
        const std::vector<RankedDay> ranked =
            RankDays(session.model.readout().birthDate, session.model.readout().computationDate, 31, 5, ranking);
        // The writer is called directly here with the ranking as an argument, so best and worst
        // days go through the same path. The meta must report 5 days written, the length of
        // ranked, beside 31 asked and covered.
        const QJsonObject document = QJsonDocument::fromJson(Streamed([&](JsonWriter& json) {
                                         WriteRankedDaysJson(session.model, {std::nullopt, 31, 31, 0}, ranked, json);
                                     })).object();
        EXPECT_EQ(document["meta"].toObject(), Meta(QStringLiteral("1997-06-21"), 31, 31, 5));
        const QJsonArray days = document["days"].toArray();
        ASSERT_EQ(days.size(), 5);
        for (qsizetype i = 0; i < days.size(); ++i) {
            const RankedDay& r = ranked[static_cast<std::size_t>(i)];
            // ranked is in order of rank, not of date, so the matching day is found by its
            // distance from the computation date.
            EXPECT_EQ(days[i].toObject(), month[r.date - session.model.readout().computationDate].toObject()) << i;
            EXPECT_EQ(days[i]["average"]["text"].toString(), AverageText(r.whole[0], r.whole[1], r.whole[2]));
        }
    }
}

// A JSON text without the blanks and line ends between its tokens.
QByteArray Compacted(const QByteArray& json) {
    // Works on the bytes instead of parsing and writing again, because QJsonDocument would sort
    // the members and could spell numbers its own way. Blanks inside strings are kept, as they
    // belong to the text.
    QByteArray out;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            out += c;
            if (c == '\\') {
                // An escape is copied as a pair, so the quote in \" does not end the string and
                // blanks after it are still kept.
                out += json[++i];
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n') {
            out += c;
        }
    }
    return out;
}

// --json-lines: the meta object on the first line, then a day a line, each
// line the indented document's object made compact, over the edges of the
// calendar; the indented document is meta first, then the days.
TEST(CommandLineJson, TheJsonLinesAreTheDocumentsObjects) {
    struct Case {
        QString birth, date, days;
    } cases[] = {
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QString()},
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), QStringLiteral("400")},
        {QStringLiteral("01-01-1584"), QStringLiteral("01-01-1584"), QStringLiteral("40")},
        {QStringLiteral("01-01-1584"), QStringLiteral("20-12-9999"), QStringLiteral("30")},
        {QStringLiteral("29-02-2000"), QStringLiteral("28-02-2001"), QStringLiteral("3")},
    };
    for (const Case& c : cases) {
        for (const QStringList& mode :
             {QStringList(), QStringList{QStringLiteral("--critical")}, QStringList{QStringLiteral("--best=3")}}) {
            SCOPED_TRACE(
                (c.birth + QLatin1Char(' ') + c.date + QLatin1Char(' ') + c.days + mode.join(' ')).toStdString());
            QStringList args =
                QStringList{QStringLiteral("--birth=") + c.birth, QStringLiteral("--date=") + c.date} + mode;
            // An empty days leaves the option out, which tries the default span in both forms of
            // output.
            if (!c.days.isEmpty()) args << QStringLiteral("--days=") + c.days;
            const CliRun indented = Call(args + QStringList{QStringLiteral("--json")});
            const CliRun lines = Call(args + QStringList{QStringLiteral("--json-lines")});
            ASSERT_EQ(indented.status, 0) << indented.err.toStdString();
            ASSERT_EQ(lines.status, 0) << lines.err.toStdString();
            // The form of the output must not change what is said on the error stream.
            EXPECT_EQ(lines.err, indented.err);
            const QJsonObject document = Document(indented);
            EXPECT_EQ(KeysInOrder(indented.outBytes), (QStringList{QStringLiteral("meta"), QStringLiteral("days")}));
            ASSERT_TRUE(lines.outBytes.endsWith('\n'));
            // The last line end is cut off first; split would otherwise return an empty piece
            // after it and the count of one meta line and one line a day would be off by one.
            const QList<QByteArray> each = lines.outBytes.chopped(1).split('\n');
            const QJsonArray days = document["days"].toArray();
            ASSERT_EQ(each.size(), days.size() + 1);
            const QByteArray compact = Compacted(indented.outBytes);
            // The bracket makes this match the top-level list only: the "days" inside ageParts is
            // followed by a number, and names such as daysAsked do not have the closing quote
            // there.
            const qsizetype daysAt = compact.indexOf(",\"days\":[");
            ASSERT_GT(daysAt, 0);
            EXPECT_EQ(each[0], compact.mid(8, daysAt - 8));  // after {"meta":
            QByteArray joined;
            for (qsizetype i = 1; i < each.size(); ++i) {
                // Says which day differs when one does; the comparison of the joined lines below
                // is the stricter one, as it also holds the order of members and the spelling of
                // numbers.
                EXPECT_EQ(QJsonDocument::fromJson(each[i]).object(), days[i - 1].toObject()) << i;
                joined += (i > 1 ? "," : "") + each[i];
            }
            // The text searched for is 9 bytes long and its last is the opening bracket, so + 8
            // starts at that bracket. The rest of the compact document is then the list and the
            // brace that closes the whole.
            EXPECT_EQ("[" + joined + "]}", compact.mid(daysAt + 8));
        }
    }
}

// ----- The days built from the core against the window stepped -------------

// The window's readout of its computation date, as the window shows it.
void WriteWindowDay(WindowModel& model, JsonWriter& json) {
    // The members must be written in exactly the program's order, since the result is compared
    // byte by byte with WriteDaysJson's. The values come from the readout and from the captions of
    // the window's controls.
    const Okienko& f = model.form();
    // The verdict and the age are brought up to the current computation date before they are read
    // further down. The zodiac sign is not: WindowDays has it computed before the first day.
    kalvenrum::testing::WindowModelTestAccess::LookupDayVerdict(model);
    kalvenrum::testing::WindowModelTestAccess::ComputeAge(model);
    const double fiz = model.readout().cycles[0].whole;
    const double emo = model.readout().cycles[1].whole;
    const double in = model.readout().cycles[2].whole;
    const auto date = [&](DayNumber day, const Control& text, const Control& weekday) {
        json.BeginObject();
        json.Key(QLatin1StringView("date"));
        json.Value(FormatIsoDate(day));
        json.Key(QLatin1StringView("text"));
        json.Value(text.caption);
        json.Key(QLatin1StringView("weekday"));
        json.Value(weekday.caption);
        json.EndObject();
    };
    const auto cycle = [&](Cycle c, double value, const Control& percent, const Control& up, const Control& symbol) {
        json.Key(QLatin1StringView(CycleKey(c).toLatin1()));
        json.BeginObject();
        json.Key(QLatin1StringView("percent"));
        // A value of 0.7308 times 1000 is 730.8, rounded to 731 tenths and written 73.1; the
        // "value" member below keeps the unrounded number.
        json.ValueInTenths(std::llround(value * 100 * 10));
        json.Key(QLatin1StringView("text"));
        json.Value(percent.caption);
        json.Key(QLatin1StringView("value"));
        json.Value(value);
        json.Key(QLatin1StringView("rising"));
        // The direction is read from the window as the user sees it: the cycle is rising when its
        // up control is visible.
        json.Value(up.visible);
        json.Key(QLatin1StringView("rating"));
        json.Value(symbol.caption);
        json.Key(QLatin1StringView("level"));
        if (const std::optional<int> level = RatingLevel(symbol.caption)) {
            json.Value(*level);
        } else {
            // A rating text without a level gives null, so the member is there in any case and the
            // shape of the object stays the same.
            json.Null();
        }
        json.EndObject();
    };
    json.BeginObject();
    json.Key(QLatin1StringView("day"));
    date(model.readout().computationDate, f.D2, f.DT2);
    json.Key(QLatin1StringView("dayOfLife"));
    json.Value(static_cast<long long>(model.readout().dayOfLife));
    cycle(Cycle::Physical, model.readout().cycles[0].value, f.FizProcent, f.FizUp, f.FizZnak);
    cycle(Cycle::Emotional, model.readout().cycles[1].value, f.EmoProcent, f.EmoUp, f.EmoZnak);
    cycle(Cycle::Intellectual, model.readout().cycles[2].value, f.IntProcent, f.IntUp, f.IntZnak);
    json.Key(QLatin1StringView("average"));
    json.BeginObject();
    json.Key(QLatin1StringView("percent"));
    // The average is taken over the whole percents, not the exact values: 73, -62 and -91 add up
    // to -80, a third of it is -26.67, and -267 tenths are written as -26.7.
    json.ValueInTenths(std::llround((fiz + emo + in) / 3.0 * 10));
    json.Key(QLatin1StringView("text"));
    json.Value(AverageText(static_cast<int>(fiz), static_cast<int>(emo), static_cast<int>(in)));
    json.EndObject();
    json.Key(QLatin1StringView("verdict"));
    json.Value(model.readout().verdict);
    json.Key(QLatin1StringView("critical"));
    json.BeginArray();
    // The crossings are worked out from the readout's two dates by the core, not read from a
    // control, so for this member the comparison checks the dates and the form rather than the
    // window's own sums.
    const CriticalDay critical = CriticalDayOf(model.readout().birthDate, model.readout().computationDate);
    for (Cycle c : kCycles) {
        const Crossing x = critical.crossings[static_cast<std::size_t>(c)];
        if (x == Crossing::None) continue;
        json.BeginObject();
        json.Key(QLatin1StringView("cycle"));
        json.Value(CycleKey(c));
        json.Key(QLatin1StringView("direction"));
        // The string_view is needed: a bare char pointer converts to bool before it converts to a
        // class, and the call would write true instead of the word.
        json.Value(std::string_view(x == Crossing::Up ? "up" : "down"));
        json.EndObject();
    }
    json.EndArray();
    json.Key(QLatin1StringView("age"));
    json.BeginArray();
    // The age is one text with line breaks between its parts; each part becomes an element of the
    // list.
    for (const QStringView part : QStringTokenizer(model.readout().age, LineBreak)) json.Value(part);
    json.EndArray();
    // Taken from the captions, so a birth date typed with a two-digit year goes in with the year
    // as the window shows it.
    const AgeParts age = AgePartsOf(f.D1.caption, f.D2.caption);
    json.Key(QLatin1StringView("ageParts"));
    json.BeginObject();
    json.Key(QLatin1StringView("years"));
    json.Value(age.years);
    json.Key(QLatin1StringView("months"));
    json.Value(age.months);
    json.Key(QLatin1StringView("days"));
    json.Value(age.days);
    json.EndObject();
    json.Key(QLatin1StringView("zodiac"));
    json.Value(model.readout().zodiacSign);
    json.Key(QLatin1StringView("birth"));
    date(model.readout().birthDate, f.D1, f.DT1);
    json.EndObject();
}

// The days' elements as the window shows them, pressing its next-day
// command between them; the zodiac sign once, as the birth date stays.
QByteArray WindowDays(WindowModel& model, int days) {
    return Streamed([&](JsonWriter& json) {
        kalvenrum::testing::WindowModelTestAccess::ComputeZodiacSign(model);
        json.BeginArray();
        for (int written = 0; written < days; ++written) {
            // The command is given between days and not after the last one, so the model is left
            // standing on the last day written.
            if (written > 0) {
                const DayNumber before = model.readout().computationDate;
                kalvenrum::testing::WindowModelTestAccess::NextDay(model);
                // On the last supported day the command leaves the date where it is. Without this
                // stop the same day would be written again until the count ran out; from
                // 20-12-9999, 30 days asked give 12.
                if (model.readout().computationDate == before) break;
            }
            WriteWindowDay(model, json);
        }
        json.EndArray();
    });
}

// The "days" list of a document, as it stands alone.
QByteArray DaysOf(const QByteArray& document) {
    // The line end and exactly four blanks pick the member at the first level; the "days" of an
    // ageParts lies deeper. The text searched for is 13 bytes long, which is what mid skips below.
    const qsizetype start = document.indexOf("\n    \"days\": ");
    EXPECT_GE(start, 0);
    QByteArray days = document.mid(start + 13);
    days.chop(3);  // "\n}\n"
    // Takes one level of indentation off, so the list looks as if written alone, and adds the line
    // end a document closes with. Line ends within strings are escaped in JSON, so only those
    // between tokens are touched.
    return days.replace("\n    ", "\n") + "\n";
}

TEST(CommandLineJson, TheDaysFromTheCoreAreTheWindowsDays) {
    struct Case {
        QString birth, date;
        int days;
    };
    std::vector<Case> cases = {
        {QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), 400},       // two-digit years as typed
        {QStringLiteral("01-01-1584"), QStringLiteral("01-01-1584"), 800},   // the first day, the birth date
        {QStringLiteral("01-01-1584"), QStringLiteral("20-12-9999"), 30},    // the stop at 31-12-9999
        {QStringLiteral("29-02-2000"), QStringLiteral("28-02-2001"), 1500},  // 29 February, anniversaries
        {QStringLiteral("31-01-1990"), QStringLiteral("30-01-1991"), 70},    // short months after the 31st
        {QStringLiteral("05-03-1975"), QStringLiteral("31-12-1999"), 3},     // from the 1900s on
    };
    // A fixed seed gives the same cases on each run, and the standard fixes the sequence of
    // mt19937. The remainder is taken by hand because the library's distributions may differ
    // between implementations.
    std::mt19937 random(20261224);
    const DayNumber firstDay = DayNumberOf(1584, 1, 1);
    for (int i = 0; i < 40; ++i) {
        // A number from 0 to n - 1; n must be at least 1.
        const auto below = [&](DayNumber n) {
            return static_cast<DayNumber>(random() % static_cast<std::uint32_t>(n));
        };
        const DayNumber birth = firstDay + below(kLastSupportedDay - firstDay + 1);
        // From the birth date to the last supported day, both included. The + 1 keeps the argument
        // at 1 or more even for a birth on the last day, where the remainder by zero would
        // otherwise be undefined.
        const DayNumber date = birth + below(kLastSupportedDay - birth + 1);
        // From 1 to 3000 days. The span may reach past the end of the calendar, and then both ways
        // of building the days have to stop at the same one.
        cases.push_back({FormatDate(birth), FormatDate(date), 1 + static_cast<int>(random() % 3000)});
    }
    const FixedClock clock(DayNumberOf(2026, 12, 22));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.birth + QLatin1Char(' ') + c.date + QLatin1Char(' ') + QString::number(c.days)).toStdString());
        QString messages;
        QTextStream err(&messages);
        // A new session for each case, as stepping the window moves its computation date and
        // leaves the model on another day.
        Session session(clock, testing::InEmptyRoot(QStringLiteral("opt/k/kalvenrum")), err);
        ASSERT_TRUE(session.Load());
        session.AnswerDates(c.birth, c.date);
        ASSERT_TRUE(session.HasReadout()) << messages.toStdString();
        // This must come before WindowDays: both start from the model's computation date, and
        // WindowDays moves it.
        const QByteArray fast = Streamed([&](JsonWriter& json) {
            WriteDaysJson(session.model, {std::nullopt, c.days}, json);
        });
        const QByteArray window = WindowDays(session.model, c.days);
        // As std::string a mismatch is printed by gtest as readable text, with the lines that
        // differ, instead of as a row of single bytes.
        ASSERT_EQ(DaysOf(fast).toStdString(), window.toStdString());
    }
}

}  // namespace
}  // namespace kalvenrum
