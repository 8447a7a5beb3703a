// The critical days as an iCalendar file, read back by a real parser.
#include "core/export/icalendar.h"

#include "core/calendar/iso_date.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace kalvenrum {
namespace {

// A fixed moment in UTC makes the stamp predictable: the file holds it as 20261224T183005Z, and
// the reader gives it back as 2026-12-24T18:30:05+00:00.
const QDateTime kStamp(QDate(2026, 12, 24), QTime(18, 30, 5), Qt::UTC);

// The calendar through python3's icalendar library, as JSON.
QJsonObject ReadWithParser(const QByteArray& calendar) {
    // The bytes go to a file in a folder that lives as long as this call, the reader script gets
    // its path, and its standard output is taken as JSON. The checks are EXPECT, not ASSERT,
    // because a fatal assertion cannot stand in a function that returns a value. When the reader
    // prints no valid JSON, the result is an empty object, so a test that expects events then
    // fails on their count.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dni.ics"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(calendar);
    // QFile buffers what it writes; closing it first makes sure that the other process reads the
    // whole calendar.
    file.close();
    QProcess python;
    python.start(QStringLiteral(KALVENRUM_PYTHON), {QStringLiteral(KALVENRUM_ICALENDAR_READER), path});
    // The limit is one minute, in milliseconds. The exit code and the full output can be relied on
    // only once the process has ended.
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

TEST(ICalendar, TheParserFindsEveryCriticalDay) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    const DayNumber from = DayNumberOf(1997, 6, 1);
    const std::vector<CriticalDay> days = CriticalDays(birth, from, 120);
    // Without this lower limit, an empty list on both sides would pass the loop below without one
    // comparison.
    ASSERT_GT(days.size(), 10u);
    const QJsonObject read = ReadWithParser(CriticalDaysCalendar(birth, days, kStamp));
    EXPECT_EQ(read[QStringLiteral("version")].toString(), QStringLiteral("2.0"));
    EXPECT_FALSE(read[QStringLiteral("prodid")].toString().isEmpty());
    const QJsonArray events = read[QStringLiteral("events")].toArray();
    // Fatal, because the loop pairs event i with day i: the events must be as many as the days and
    // in the same order.
    ASSERT_EQ(events.size(), static_cast<qsizetype>(days.size()));
    bool doubleDay = false;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject e = events[i].toObject();
        const CriticalDay& day = days[static_cast<std::size_t>(i)];
        SCOPED_TRACE(FormatIsoDate(day.date).toStdString());
        EXPECT_EQ(e[QStringLiteral("start")].toString(), FormatIsoDate(day.date));
        // For an all-day event, iCalendar's end date is exclusive, so a critical day on 5 June
        // ends on 6 June.
        EXPECT_EQ(e[QStringLiteral("end")].toString(), FormatIsoDate(day.date + 1));
        EXPECT_EQ(e[QStringLiteral("summary")].toString(), QStringLiteral("Dzień krytyczny: ") + CrossingsText(day));
        EXPECT_TRUE(e[QStringLiteral("description")].toString().startsWith(
            QStringLiteral("Dzień życia %1").arg(day.dayOfLife)));
        EXPECT_EQ(e[QStringLiteral("uid")].toString(), CriticalDayUid(birth, day.date));
        EXPECT_EQ(e[QStringLiteral("stamp")].toString(), QStringLiteral("2026-12-24T18:30:05+00:00"));
        // Remembers whether a day with two or more crossings came up. Only such a day puts a
        // separator between crossings, and so tests the comma in the summary.
        doubleDay = doubleDay || day.count() > 1;
    }
    EXPECT_TRUE(doubleDay);  // a summary with a comma in it
}

TEST(ICalendar, SummaryOfTheSpokenForm) {
    // With the birth as day of life 1, birth + 321 is day 322. 322 = 14 * 23, a full physical
    // cycle, and 322 = 11 * 28 + 14, the middle of an emotional one. Counted from 5 March 1975 the
    // date is 20 January 1976, the DTSTART expected below.
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    // Day of life 322: the physical cycle starts anew, the emotional one goes down.
    const CriticalDay day = CriticalDayOf(birth, birth + 321);
    const QByteArray calendar = CriticalDaysCalendar(birth, {day}, kStamp);
    const QJsonArray events = ReadWithParser(calendar)[QStringLiteral("events")].toArray();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].toObject()[QStringLiteral("summary")].toString(),
              QStringLiteral("Dzień krytyczny: fizyczny ↑, emocjonalny ↓"));
    // The raw bytes carry a backslash before the comma, which the parser has removed in the
    // summary above. The line takes 56 octets, so it is not folded and can be searched for in one
    // piece.
    EXPECT_TRUE(calendar.contains("SUMMARY:Dzień krytyczny: fizyczny ↑\\, emocjonalny ↓\r\n"));
    EXPECT_TRUE(calendar.contains("DTSTART;VALUE=DATE:19760120\r\n"));
    EXPECT_TRUE(calendar.contains("DTSTAMP:20261224T183005Z\r\n"));
}

// Every line ends with CR LF, holds at most 75 octets and is whole UTF-8;
// the triple days' summaries are long enough to be folded.
TEST(ICalendar, LinesEndWithCrLfAndFoldAt75Octets) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    // 23 * 28 * 33 = 21252, so on day of life 21252, which is birth + 21251, all three cycles
    // start anew together. The span begins 40 days before it and lasts 100 days, so that day falls
    // inside.
    const std::vector<CriticalDay> days = CriticalDays(birth, birth + 21251 - 40, 100);
    const QByteArray calendar = CriticalDaysCalendar(birth, days, kStamp);
    ASSERT_TRUE(calendar.endsWith("END:VCALENDAR\r\n"));
    bool folded = false;
    // Cutting off the last LF keeps split from giving an empty last piece, which would fail the
    // check for CR. Each piece still ends with its CR, taken off before the octets are counted.
    for (const QByteArray& line : calendar.chopped(1).split('\n')) {
        ASSERT_TRUE(line.endsWith('\r')) << line.toStdString();
        const QByteArray content = line.chopped(1);
        EXPECT_FALSE(content.contains('\r'));
        EXPECT_LE(content.size(), 75) << content.toStdString();
        // Decoding puts a replacement character in place of a broken sequence, so bytes cut in the
        // middle of a letter would not come back the same.
        EXPECT_EQ(QString::fromUtf8(content).toUtf8(), content) << "a UTF-8 sequence cut: " << content.toStdString();
        // A line that continues the one before it starts with a blank; at least one is needed, or
        // the fold would not have been tried.
        folded = folded || content.startsWith(' ');
    }
    EXPECT_TRUE(folded);
    // The parser joins folded lines again, so the whole summary must come back with nothing lost
    // or added at the folds.
    const QJsonArray events = ReadWithParser(calendar)[QStringLiteral("events")].toArray();
    ASSERT_EQ(events.size(), static_cast<qsizetype>(days.size()));
    bool triple = false;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const CriticalDay& day = days[static_cast<std::size_t>(i)];
        EXPECT_EQ(events[i].toObject()[QStringLiteral("summary")].toString(),
                  QStringLiteral("Dzień krytyczny: ") + CrossingsText(day));
        triple = triple || day.count() == 3;
    }
    EXPECT_TRUE(triple);
}

TEST(ICalendar, UidsStableForThePersonAndTheDay) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    const DayNumber from = DayNumberOf(1997, 6, 1);
    // Two files of overlapping days, made at other moments: the same day has
    // the same UID in both.
    const QJsonArray first =
        ReadWithParser(CriticalDaysCalendar(birth, CriticalDays(birth, from, 60), kStamp))[QStringLiteral("events")]
            .toArray();
    // The spans are 60 days each and start 30 days apart, so they share 30 days. The stamp three
    // days later shows that the UID does not depend on when the file was made.
    const QJsonArray second = ReadWithParser(CriticalDaysCalendar(birth, CriticalDays(birth, from + 30, 60),
                                                                  kStamp.addDays(3)))[QStringLiteral("events")]
                                  .toArray();
    int shared = 0;
    for (const QJsonValue a : first) {
        for (const QJsonValue b : second) {
            if (a[QStringLiteral("start")] == b[QStringLiteral("start")]) {
                EXPECT_EQ(a[QStringLiteral("uid")], b[QStringLiteral("uid")]);
                ++shared;
            }
        }
    }
    // Guards against spans with no common critical day, where no UID would have been compared.
    EXPECT_GT(shared, 0);
    // Another person, or another day: another UID.
    EXPECT_NE(CriticalDayUid(birth, from), CriticalDayUid(birth + 1, from));
    EXPECT_NE(CriticalDayUid(birth, from), CriticalDayUid(birth, from + 1));
}

TEST(ICalendar, TheLastSupportedDayHasNoEnd) {
    const DayNumber birth = kLastSupportedDay - 27;  // day of life 28: the emotional cycle starts anew
    // Five days are asked for from the last supported day on, but only that day exists, hence the
    // single event.
    const QJsonArray events = ReadWithParser(CriticalDaysCalendar(birth, CriticalDays(birth, kLastSupportedDay, 5),
                                                                  kStamp))[QStringLiteral("events")]
                                  .toArray();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].toObject()[QStringLiteral("start")].toString(), QStringLiteral("9999-12-31"));
    // The exclusive end would be 10000-01-01, which the four-digit year of an iCalendar date
    // cannot hold. isNull is true for an explicit JSON null but not for a missing key, so the
    // reader has to write the key even when there is no end.
    EXPECT_TRUE(events[0].toObject()[QStringLiteral("end")].isNull());
}

// A span without a critical day is still a calendar RFC 5545's grammar
// accepts (one component at least): free time over the span.
TEST(ICalendar, AnEmptySpanIsOneFreeBusyComponent) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    const DayNumber from = DayNumberOf(1997, 9, 19);
    ASSERT_TRUE(CriticalDays(birth, from, 1).empty());
    // The spans are one without a name, one with a name, one on the last supported day and a
    // default one. The last shows that the component is written even when no dates are given.
    for (const CalendarSpan& span : {CalendarSpan{QString(), from, 1}, CalendarSpan{QStringLiteral("Anna"), from, 1},
                                     CalendarSpan{QString(), kLastSupportedDay, 1}, CalendarSpan{}}) {
        SCOPED_TRACE(span.days);
        const QByteArray calendar = CriticalDaysCalendar(birth, {}, kStamp, span);
        const QJsonObject read = ReadWithParser(calendar);
        EXPECT_EQ(read[QStringLiteral("events")].toArray(), QJsonArray());
        const QJsonArray components = read[QStringLiteral("components")].toArray();
        ASSERT_EQ(components.size(), 1) << calendar.toStdString();
        EXPECT_EQ(components[0][QStringLiteral("name")].toString(), QStringLiteral("VFREEBUSY"));
        const QJsonArray properties = components[0][QStringLiteral("properties")].toArray();
        EXPECT_TRUE(properties.contains(QStringLiteral("UID")) && properties.contains(QStringLiteral("DTSTAMP")));
        // UID and DTSTAMP are expected for each span, but a start only when the span has days.
        EXPECT_EQ(properties.contains(QStringLiteral("DTSTART")), span.days > 0);
    }
    // One day from 19 September ends at midnight UTC of the 20th. On the last supported day that
    // midnight would fall in the year 10000, so the end stays at 23:59:59 of the day itself.
    EXPECT_TRUE(CriticalDaysCalendar(birth, {}, kStamp, {QString(), from, 1}).contains("DTEND:19970920T000000Z\r\n"));
    EXPECT_TRUE(CriticalDaysCalendar(birth, {}, kStamp, {QString(), kLastSupportedDay, 1})
                    .contains("DTEND:99991231T235959Z\r\n"));
}

// A named person's calendar names the person in its name and every summary;
// two persons born on the same day keep their own UIDs (a name in another
// case is the same person, as names are matched).
TEST(ICalendar, ANamedPersonsCalendar) {
    const DayNumber birth = DayNumberOf(1975, 3, 5);
    const DayNumber from = DayNumberOf(1997, 6, 1);
    const std::vector<CriticalDay> days = CriticalDays(birth, from, 60);
    const QJsonObject anna =
        ReadWithParser(CriticalDaysCalendar(birth, days, kStamp, {QStringLiteral("ANNA NOWAK"), from, 60}));
    // The comma in this name has to be escaped in the file and come back plain in the summaries
    // below.
    const QJsonObject jan =
        ReadWithParser(CriticalDaysCalendar(birth, days, kStamp, {QStringLiteral("JAN, SYN"), from, 60}));
    EXPECT_EQ(anna[QStringLiteral("name")].toString(), QStringLiteral("Dni krytyczne (ANNA NOWAK)"));
    const QJsonArray a = anna[QStringLiteral("events")].toArray(), j = jan[QStringLiteral("events")].toArray();
    ASSERT_EQ(a.size(), static_cast<qsizetype>(days.size()));
    ASSERT_EQ(j.size(), a.size());
    // Both calendars are made from the same days, so index i is the same day in each and only the
    // name can make the UIDs differ.
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(a[i][QStringLiteral("summary")].toString().startsWith(QStringLiteral("Dzień krytyczny: ")));
        EXPECT_TRUE(a[i][QStringLiteral("summary")].toString().endsWith(QStringLiteral(" (ANNA NOWAK)")));
        EXPECT_TRUE(j[i][QStringLiteral("summary")].toString().endsWith(QStringLiteral(" (JAN, SYN)")));
        EXPECT_NE(a[i][QStringLiteral("uid")], j[i][QStringLiteral("uid")]);
        EXPECT_EQ(a[i][QStringLiteral("uid")].toString(),
                  CriticalDayUid(birth, days[static_cast<std::size_t>(i)].date, QStringLiteral("anna nowak")));
    }
    EXPECT_NE(CriticalDayUid(birth, from, QStringLiteral("ANNA NOWAK")), CriticalDayUid(birth, from));
}

TEST(ICalendar, TextEscapes) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // CR LF and a lone LF both become the two characters \n, while a colon stays as it is. The
    // backslashes are doubled here for C++ as well: "\\," is one backslash and a comma.
    const Case cases[] = {
        {"fizyczny ↓, emocjonalny ↑", "fizyczny ↓\\, emocjonalny ↑"},
        {"a;b\\c", "a\\;b\\\\c"},
        {"one\r\ntwo\nthree", "one\\ntwo\\nthree"},
        {"Dzień: 1", "Dzień: 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeText(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped));
}

TEST(ICalendar, FoldingNeverCutsAUtf8Sequence) {
    struct Case {
        QByteArray line;
        QByteArray folded;
    };
    const QByteArray a74(74, 'a'), a75(75, 'a'), b73(73, 'b');
    const QByteArray arrow = "\xE2\x86\x93";  // ↓, three octets
    // The limit of 75 octets leaves out the CR LF but includes the blank that starts a further
    // line. In the last case the second line holds 1 + 73 octets and the arrow would bring it to
    // 77, so the arrow moves to a third line.
    const Case cases[] = {
        {"", "\r\n"},
        {a75, a75 + "\r\n"},
        {a75 + "b", a75 + "\r\n b\r\n"},
        // 74 octets, then the arrow: it would end at octet 77, so it starts the next line.
        {a74 + arrow, a74 + "\r\n " + arrow + "\r\n"},
        {a74 + "\xC5\x84", a74 + "\r\n \xC5\x84\r\n"},  // ń, two octets
        // A further line holds the blank and 74 octets.
        {a75 + a74 + "c", a75 + "\r\n " + a74 + "\r\n c\r\n"},
        {a75 + b73 + arrow, a75 + "\r\n " + b73 + "\r\n " + arrow + "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(FoldContentLine(c.line), c.folded) << c.line.toStdString();
}

}  // namespace
}  // namespace kalvenrum
