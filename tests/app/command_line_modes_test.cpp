// The command line's modes for two persons and for the desktop: the
// compatibility of two persons, the notification of critical days (through
// a notifier of the test's own; tests/e2e/notify_e2e.py sends to a real
// service), and how every refusal names its argument on one clean line.
#include "tests/app/command_line_run.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <vector>

namespace kalvenrum {
namespace {

using testing::Call;
using testing::CliRun;

// A folder with the program's path and a profile: the current person and
// one of the list, born on the same day, and a third one born later.
struct Profile {
    // Must stay declared before program: members are initialised in declaration order, and
    // program's initialiser asks dir for a path. The folder is deleted with the Profile, so the
    // object has to outlive each Call that is given its program path.
    QTemporaryDir dir;
    // Just a path: no file of this name is created here. What matters is its folder, where the
    // constructor puts the profile.
    QString program = dir.filePath(QStringLiteral("kalvenrum"));
    // The text is written byte for byte, so a caller supplies the CRLF line ends and the
    // single-byte Polish letters itself. The local QFile flushes and closes as the constructor
    // ends, so the profile is complete before a run reads it.
    explicit Profile(const QByteArray& text) {
        QFile profile(dir.filePath(QStringLiteral("kalvenrum.INI")));
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and does not
        // compile in a constructor.
        EXPECT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(text);
    }
};

// The letters outside ASCII are single bytes, not UTF-8: the tests below expect \xa3 and \xaf to
// come back as Ł and Ż, as in Windows-1250. The literal is split after \xaf because a hex escape
// takes every hex digit that follows, and the A of "AK" would be read as part of it. Both persons
// have the birth date 05-03-75, so only the name tells them apart.
const QByteArray kTwoPersons =
    "[Kalvo]\r\nData=05-03-75\r\nDzie\xf1Tygodnia=\x8croda\r\nOsoba=ANNA NOWAK\r\n"
    "Osoba3=\xa3UCJA \xaf"
    "AK\r\nData3=05-03-75\r\nDzie\xf1Tygodnia3=\x8croda\r\n";

TEST(CommandLineCompare, TheTextAndTheJson) {
    // The two dates are given in different forms on purpose, day first with a two-digit year and
    // ISO; the output shows both as DD-MM-YY.
    const CliRun text = Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--compare=1975-06-15")});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_EQ(text.err, QString());
    // The figures agree with (1 + cos(2πd/p)) / 2 for d = 102 days and periods p of 23, 28 and 33
    // days. For the physical cycle 102 leaves 10 of 23, an angle of 156.5° with cosine -0.917,
    // which gives 4.1%. The last line is the mean of the three. Decimals use the Polish comma.
    EXPECT_EQ(text.out, QString::fromUtf8("Osoba: ur. 05-03-75, Środa\n"
                                          "Druga osoba: ur. 15-06-75, Niedziela\n"
                                          "Różnica dat urodzenia: 102 dni\n"
                                          "Fizyczny: 4,1%\n"
                                          "Emocjonalny: 18,8%\n"
                                          "Intelektualny: 92,1%\n"
                                          "Zgodność: 38,3% - Słaba zgodność\n"));
    const CliRun json = Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--compare=15-06-75"),
                              QStringLiteral("--date=01-01-2000"), QStringLiteral("--json")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(json.outBytes).object();
    const QJsonObject meta = document["meta"].toObject();
    // The JSON writes dates in ISO form whatever form the argument had.
    EXPECT_EQ(meta["date"].toString(), QStringLiteral("2000-01-01"));
    EXPECT_EQ(meta["persons"][0]["birth"]["date"].toString(), QStringLiteral("1975-03-05"));
    EXPECT_EQ(meta["persons"][1]["birth"]["date"].toString(), QStringLiteral("1975-06-15"));
    const QJsonObject c = document["compatibility"].toObject();
    EXPECT_EQ(c["difference"].toInt(), 102);
    // The percent is a number already rounded to one decimal, so exact equality with the literal
    // 4.1 holds. The value checked below carries the unrounded figure.
    EXPECT_EQ(c["physical"]["percent"].toDouble(), 4.1);
    EXPECT_EQ(c["emotional"]["text"].toString(), QStringLiteral("18,8%"));
    // The expected constant has five decimals, so it may itself be off by up to 5e-6; the
    // tolerance allows just that.
    EXPECT_NEAR(c["intellectual"]["value"].toDouble(), 92.06268, 5e-6);
    // The mean is taken from the unrounded values: 115.02762 / 3 = 38.34254, shown as 38,3% in the
    // text.
    EXPECT_NEAR(c["average"]["value"].toDouble(), (4.13943 + 18.82551 + 92.06268) / 3, 5e-6);
    EXPECT_EQ(c["verdict"].toString(), QString::fromUtf8("Słaba zgodność"));
    // As JSON lines: the meta, then the compatibility, a line each.
    const CliRun lines = Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--compare=15-06-75"),
                               QStringLiteral("--date=01-01-2000"), QStringLiteral("--json-lines")});
    ASSERT_EQ(lines.status, 0) << lines.err.toStdString();
    // Without trimmed() the newline after the last line would yield a third, empty element and the
    // size check would fail.
    const QList<QByteArray> each = lines.outBytes.trimmed().split('\n');
    ASSERT_EQ(each.size(), 2);
    // Each line is the bare object, without the "meta" or "compatibility" key around it, and
    // equals the matching part of the --json document.
    EXPECT_EQ(QJsonDocument::fromJson(each[0]).object(), meta);
    EXPECT_EQ(QJsonDocument::fromJson(each[1]).object(), c);
}

// A stored person is the same as the birth date given directly; named in
// the text and the meta.
TEST(CommandLineCompare, AStoredPersonAsItsDate) {
    // The added slot skips number 4, so the list is read with a gap in its numbering. Its date is
    // the one the direct runs below pass to --compare.
    const Profile profile(kTwoPersons + "Osoba5=JAN\r\nData5=15-06-75\r\nDzie\xf1Tygodnia5=Niedziela\r\n");
    // The fixed --date keeps the runs independent of the clock. The lambda returns a value, so it
    // has to use EXPECT; ASSERT would not compile in it.
    const auto run = [&](const QStringList& args) {
        const CliRun r = Call(args + QStringList{QStringLiteral("--date=01-01-2000")}, profile.program);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return r;
    };
    // Both names are typed in another case than the profile stores them, so this also covers
    // matching without regard to case.
    const CliRun byName = run({QStringLiteral("--person=anna nowak"), QStringLiteral("--compare=Jan")});
    const CliRun byDate = run({QStringLiteral("--birth=05-03-75"), QStringLiteral("--compare=15-06-75")});
    // Section 2 onwards drops the first two lines, which introduce the persons and differ between
    // the runs. The difference, the percentages and the verdict must be identical.
    EXPECT_EQ(byName.out.section(QLatin1Char('\n'), 2), byDate.out.section(QLatin1Char('\n'), 2));
    EXPECT_TRUE(
        byName.out.startsWith(QString::fromUtf8("Osoba: ANNA NOWAK, ur. 05-03-75, Środa\n"
                                                "Druga osoba: JAN, ur. 15-06-75, Niedziela\n")))
        << byName.out.toStdString();
    const QJsonObject named = QJsonDocument::fromJson(run({QStringLiteral("--person=anna nowak"),
                                                           QStringLiteral("--compare=Jan"), QStringLiteral("--json")})
                                                          .outBytes)
                                  .object();
    const QJsonObject dated =
        QJsonDocument::fromJson(
            run({QStringLiteral("--birth=05-03-75"), QStringLiteral("--compare=15-06-75"), QStringLiteral("--json")})
                .outBytes)
            .object();
    EXPECT_EQ(named["compatibility"], dated["compatibility"]);
    EXPECT_EQ(named["meta"]["persons"][0]["person"].toString(), QStringLiteral("ANNA NOWAK"));
    EXPECT_EQ(named["meta"]["persons"][1]["person"].toString(), QStringLiteral("JAN"));
    // isNull() is true for a JSON null but false for a missing key, so a person given by date must
    // still have the "person" key, holding null.
    EXPECT_TRUE(dated["meta"]["persons"][1]["person"].isNull());
    // A name nobody has, and a date that is none.
    EXPECT_EQ(Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--compare=Piotr")}, profile.program).status, 1);
    // A date that does not exist in the calendar is refused with status 1, not with the status 2
    // of a faulty command line; the message repeats the value as typed.
    const CliRun bad = Call({QStringLiteral("--birth=05-03-75"), QStringLiteral("--compare=31-02-75")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, QString::fromUtf8("--compare 31-02-75: Podano błędną datę !!!\n"));
}

// With --person the JSON's meta and the calendar name the person; two
// persons born on the same day keep their own events.
TEST(CommandLineCompare, TheStoredPersonIsNamedInTheOutputs) {
    const Profile profile(kTwoPersons);
    const auto run = [&](const QString& person, const QStringList& mode) {
        const CliRun r =
            Call(QStringList{QStringLiteral("--person=") + person, QStringLiteral("--date=17-09-97")} + mode,
                 profile.program);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return r;
    };
    const QJsonObject json =
        QJsonDocument::fromJson(run(QStringLiteral("anna nowak"), {QStringLiteral("--json")}).outBytes).object();
    EXPECT_EQ(json["meta"]["person"].toString(), QStringLiteral("ANNA NOWAK"));
    // Two days from 17-09-97 are the 17th and the 18th, and just the 18th is critical for this
    // birth date, hence one event in each calendar.
    const QStringList ics{QStringLiteral("--critical"), QStringLiteral("--days=2"), QStringLiteral("--ics=-")};
    const QByteArray anna = run(QStringLiteral("anna nowak"), ics).outBytes;
    // The lower-case ł and ż must match the stored capitals, so comparing names has to fold case
    // beyond ASCII.
    const QByteArray lucja = run(QString::fromUtf8("łucja żak"), ics).outBytes;
    // The comma in the text is escaped with a backslash, as iCalendar requires. In UTF-8 this line
    // has 71 octets and the one for ŁUCJA ŻAK 72, below the 75 at which iCalendar lines are
    // folded, so the text can be searched for in one piece. A longer name here could be split by a
    // fold.
    EXPECT_TRUE(anna.contains("SUMMARY:Dzień krytyczny: fizyczny ↑\\, intelektualny ↓ (ANNA NOWAK)\r\n"))
        << anna.toStdString();
    EXPECT_TRUE(lucja.contains("(ŁUCJA ŻAK)\r\n")) << lucja.toStdString();
    // Splitting at \n leaves the \r on each line; it does no harm, as the results are only counted
    // and compared with each other.
    const auto uids = [](const QByteArray& calendar) {
        QList<QByteArray> found;
        for (const QByteArray& line : calendar.split('\n'))
            if (line.startsWith("UID:")) found << line;
        return found;
    };
    // Both counts are pinned first: if one calendar had no event, the lists would differ and the
    // comparison below would pass for the wrong reason.
    ASSERT_EQ(uids(anna).size(), 1);
    ASSERT_EQ(uids(lucja).size(), 1);
    // The two events share day and cycles, so the UID must depend on the person too. A calendar
    // program takes events with equal UIDs for the same event, and one would replace the other.
    EXPECT_NE(uids(anna), uids(lucja));
}

// The notifications of a run, as the notifier received them.
struct Sent {
    std::vector<DesktopNotification> notifications;
    // What the notifier answers: empty for a delivered notification, otherwise the text of the
    // failure. Set it before the run.
    std::optional<QString> problem;
    // The returned callable holds a pointer to this object, so the Sent must outlive the run and
    // must not be moved meanwhile. A notification is recorded before the answer is given, so a
    // refused one is kept as well.
    Notifier notifier() {
        return [this](const DesktopNotification& n) {
            notifications.push_back(n);
            return problem;
        };
    }
};

// 05-03-1975: 16-09-1997 emotional up, 18-09-1997 physical up and
// intellectual down (double), none on the 17th or the 19th.
TEST(CommandLineNotify, OneNotificationAPersonWithACriticalDay) {
    // Counting the birth day as day 1, 16-09-1997 is day 8232 = 294 × 28, the start of an
    // emotional cycle. 18-09-1997 is day 8234 = 358 × 23, the start of a physical one, and the
    // first whole day after 249.5 × 33 = 8233.5, the middle of an intellectual one.
    struct Case {
        const char* what;
        QStringList args;
        // Summary, body and urgent, in that order. A person gets one notification for the whole
        // span: the summary speaks of the first critical day, and the body has a line for each day
        // when there are several. Urgent is expected exactly where a double day is among them.
        // Without --ahead the span reaches tomorrow at least, and from 12-09 it ends before the
        // 16th.
        std::vector<DesktopNotification> expected;
    } cases[] = {
        {"tomorrow, double",
         {QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=17-09-97")},
         {{QStringLiteral("Jutro dzień krytyczny: ur. 05-03-75"),
           QString::fromUtf8("fizyczny ↑, intelektualny ↓ (podwójny)"), true}}},
        {"today, single",
         {QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=16-09-97"), QStringLiteral("--ahead=0")},
         {{QString::fromUtf8("Dziś dzień krytyczny: ur. 05-03-75"), QString::fromUtf8("emocjonalny ↑"), false}}},
        {"two days in the span",
         {QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=15-09-97"), QStringLiteral("--ahead=3")},
         {{QStringLiteral("Jutro dzień krytyczny: ur. 05-03-75"),
           QString::fromUtf8("Jutro: emocjonalny ↑\n18-09-1997: fizyczny ↑, intelektualny ↓ (podwójny)"), true}}},
        {"later in the span",
         {QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=14-09-97"), QStringLiteral("--ahead=2")},
         {{QStringLiteral("Dzień krytyczny 16-09-1997: ur. 05-03-75"), QString::fromUtf8("emocjonalny ↑"), false}}},
        {"none",
         {QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=19-09-97"), QStringLiteral("--ahead=0")},
         {}},
        {"none by default", {QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=12-09-97")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent sent;
        const CliRun run = Call(QStringList{QStringLiteral("--notify")} + c.args,
                                testing::InEmptyRoot(QStringLiteral("opt/k/kalvenrum")), sent.notifier());
        // A successful run prints nothing on either stream, even when there was nothing to notify
        // about; status 0 covers both outcomes.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QString());
        // ASSERT, since the loop below indexes the received notifications by the expected count
        // and would read past the end if fewer had come.
        ASSERT_EQ(sent.notifications.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(sent.notifications[i].summary, c.expected[i].summary);
            EXPECT_EQ(sent.notifications[i].body, c.expected[i].body);
            EXPECT_EQ(sent.notifications[i].urgent, c.expected[i].urgent);
        }
    }
}

TEST(CommandLineNotify, EveryStoredPersonOnce) {
    // The current person stored in the list too counts once.
    const Profile profile(kTwoPersons + "Osoba1=ANNA NOWAK\r\nData1=05-03-75\r\nDzie\xf1Tygodnia1=\x8croda\r\n");
    Sent sent;
    const CliRun run =
        Call({QStringLiteral("--notify"), QStringLiteral("--date=17-09-97")}, profile.program, sent.notifier());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Three entries give two notifications: ANNA NOWAK is dropped as a repeat, while ŁUCJA ŻAK
    // stays although she has the same birth date. So the date alone must not decide what counts as
    // a repeat.
    ASSERT_EQ(sent.notifications.size(), 2U);
    // The current person comes first, then those of the list.
    EXPECT_EQ(sent.notifications[0].summary, QStringLiteral("Jutro dzień krytyczny: ANNA NOWAK"));
    EXPECT_EQ(sent.notifications[1].summary, QString::fromUtf8("Jutro dzień krytyczny: ŁUCJA ŻAK"));
    // With --person that one alone.
    Sent one;
    EXPECT_EQ(
        Call({QStringLiteral("--notify"), QStringLiteral("--person=łucja żak"), QStringLiteral("--date=17-09-97")},
             profile.program, one.notifier())
            .status,
        0);
    ASSERT_EQ(one.notifications.size(), 1U);
    EXPECT_EQ(one.notifications[0].summary, QString::fromUtf8("Jutro dzień krytyczny: ŁUCJA ŻAK"));
}

// A person the profile keeps without a name ("PODSUMOWANIE" for the current
// one, "Pusty" or nothing for a slot) is named by the birth date.
TEST(CommandLineNotify, AStoredPersonWithoutANameIsNamedByTheBirthDate) {
    // Neither entry has a weekday key, and slot 1 has a date but no name; both must still count as
    // stored persons.
    const Profile profile("[Kalvo]\r\nData=05-03-75\r\nOsoba=PODSUMOWANIE\r\nData1=15-06-75\r\n");
    Sent sent;
    // 31 is the largest span --ahead takes. A physical critical day comes about every 11.5 days,
    // so the span surely holds one for both persons, whatever their dates.
    const CliRun run = Call({QStringLiteral("--notify"), QStringLiteral("--date=17-09-97"), QStringLiteral("--ahead=31")},
                            profile.program, sent.notifier());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(sent.notifications.size(), 2U);
    // Only the end is compared, because the beginning depends on which day is the first critical
    // one.
    EXPECT_TRUE(sent.notifications[0].summary.endsWith(QStringLiteral(": ur. 05-03-75")))
        << sent.notifications[0].summary.toStdString();
    EXPECT_TRUE(sent.notifications[1].summary.endsWith(QStringLiteral(": ur. 15-06-75")))
        << sent.notifications[1].summary.toStdString();
}

TEST(CommandLineNotify, NoServiceAndNoPersonAreOneLineAndStatusOne) {
    Sent refused;
    // The notifier's answer is an arbitrary text to the command line; the check below wants it
    // passed on unchanged, with just a newline added.
    refused.problem = QString::fromUtf8("Brak usługi powiadomień pulpitu (org.freedesktop.Notifications)");
    const CliRun run =
        Call({QStringLiteral("--notify"), QStringLiteral("--birth=05-03-75"), QStringLiteral("--date=17-09-97")},
             testing::InEmptyRoot(QStringLiteral("opt/k/kalvenrum")), refused.notifier());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, *refused.problem + QLatin1Char('\n'));
    // No stored person and none given.
    const Profile empty("[Kalvo]\r\n");
    Sent none;
    const CliRun nobody = Call({QStringLiteral("--notify")}, empty.program, none.notifier());
    EXPECT_EQ(nobody.status, 1);
    // Only the beginning is fixed, since the message goes on with a path, and the profile lies in
    // a temporary folder with a new name each time.
    EXPECT_TRUE(nobody.err.startsWith(QString::fromUtf8("Brak zapisanych osób w pliku "))) << nobody.err.toStdString();
    EXPECT_EQ(nobody.err.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(none.notifications.empty());
}

// Every usage error is one line naming the faulty argument as given, then
// where to look; values with control characters escaped.
TEST(CommandLineUsage, TheProblemNamesTheArgument) {
    const QString b = QStringLiteral("--birth=05-03-75");
    // The problem is the first line of the error output only; the second is the same for all cases
    // and is added in the loop. The number cases sit at the edges of the ranges: 0 and 36501 for
    // days, 0 for the scale, 32 for --ahead. The last two cases put the escape character into a
    // value and into an unknown argument, where it must appear as \x1B and the bell as \x07.
    const struct Case {
        QStringList args;
        QString problem;
    } cases[] = {
        {{b, QStringLiteral("--json=1")}, QStringLiteral("Opcja bez wartości: --json=1")},
        {{QStringLiteral("--best=5"), QStringLiteral("-b")}, QStringLiteral("Nieznany argument: -b")},
        {{b, QStringLiteral("--bestx=5")}, QStringLiteral("Nieznany argument: --bestx=5")},
        {{b, QStringLiteral("--best=0")}, QStringLiteral("--best 0: liczba dni od 1 do 36500")},
        {{b, QStringLiteral("--worst=x")}, QStringLiteral("--worst x: liczba dni od 1 do 36500")},
        {{b, QStringLiteral("--json"), QStringLiteral("--days=0")},
         QStringLiteral("--days 0: liczba dni od 1 do 36500")},
        {{b, QStringLiteral("--best=3"), QStringLiteral("--days=36501")},
         QStringLiteral("--days 36501: liczba dni od 1 do 36500")},
        {{b, QStringLiteral("--chart=a.png"), QStringLiteral("--scale=0")},
         QStringLiteral("--scale 0: skala od 1 do 16")},
        {{b, QStringLiteral("--chart=a.svg"), QStringLiteral("--scale=2")},
         QStringLiteral("--scale 2: tylko dla wykresu PNG")},
        {{b, QStringLiteral("--chart=a.jpg")},
         QString::fromUtf8("--chart a.jpg: wykres tylko do pliku .png lub .svg albo na -")},
        {{b, QStringLiteral("--notify"), QStringLiteral("--ahead=32")},
         QStringLiteral("--ahead 32: liczba dni od 0 do 31")},
        {{b, QStringLiteral("--report=a"), QStringLiteral("--standard=utf16")},
         QStringLiteral("--standard utf16: nieznany standard (latin2, mazovia, plain, windows, utf8)")},
        {{b, QStringLiteral("--best=3"), QStringLiteral("--worst=3")}, QStringLiteral("--best albo --worst, nie oba")},
        {{b, QStringLiteral("--chart=a.png"), QStringLiteral("--critical")},
         QStringLiteral("--critical albo --chart, nie oba")},
        {{b, QStringLiteral("--json"), QStringLiteral("--json-lines")},
         QStringLiteral("--json albo --json-lines, nie oba")},
        {{b, QStringLiteral("--json"), QStringLiteral("--report=a")},
         QString::fromUtf8("--json nie działa z --report")},
        {{b, QStringLiteral("--ahead=1")}, QStringLiteral("--ahead tylko razem z --notify")},
        {{b, QStringLiteral("--notify"), QStringLiteral("--json")}, QString::fromUtf8("--json nie działa z --notify")},
        {{b, QStringLiteral("--scale=2")}, QStringLiteral("--scale tylko razem z --chart PLIK")},
        {{b, QStringLiteral("--ics=a.ics")}, QStringLiteral("--ics tylko razem z --critical")},
        {{QStringLiteral("--compare=05-03-75")},
         QString::fromUtf8("Podaj datę urodzenia: --birth DATA albo --person OSOBA")},
        {{b, QStringLiteral("--best"), QStringLiteral("x\x1b[2Jy")},
         QStringLiteral("--best x\\x1B[2Jy: liczba dni od 1 do 36500")},
        {{b, QStringLiteral("x\x1b]0;T\ay")}, QStringLiteral("Nieznany argument: x\\x1B]0;T\\x07y")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Call(c.args);
        // Status 2 means the command line itself is wrong; a well-formed one that fails on its
        // values or files gives 1, as the next test expects.
        EXPECT_EQ(run.status, 2);
        // Nothing may reach standard output, so a caller who redirects it gets no partial result
        // along with the error.
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, c.problem + QStringLiteral("\nSpróbuj: kalvenrum --help\n"));
    }
}

// Names and values reach the terminal with their control characters
// escaped, each message on its one line.
TEST(CommandLineUsage, NamesStayOnOneCleanLine) {
    // The folder "brak" under it is not created, so the chart and the report aimed there fail to
    // be written and their paths end up in the error message.
    QTemporaryDir dir;
    const QString b = QStringLiteral("--birth=05-03-75");
    // Two terminal sequences: one that sets the window title, ended by a bell, and one that clears
    // the screen. Printed raw they would act on the terminal instead of being shown.
    const QString hostile = QStringLiteral("\x1b]0;PWNED\a\x1b[2J");
    // The same text as it must be printed: each control character becomes \x and two capital hex
    // digits, while the printable characters around it stay as they are.
    const QString shown = QStringLiteral("\\x1B]0;PWNED\\x07\\x1B[2J");
    // An err left empty means that the wording is not compared, as for the unknown person; that
    // case is held to the status and the line checks alone.
    const struct Case {
        QStringList args;
        QString err;
    } cases[] = {
        {{b, QStringLiteral("--date=21-06-97"),
          QStringLiteral("--chart=") + dir.filePath(QStringLiteral("brak/")) + hostile + QStringLiteral(".svg")},
         QString::fromUtf8("Nie mogę zapisać pliku ") + dir.filePath(QStringLiteral("brak/")) + shown +
             QStringLiteral(".svg\n")},
        {{QStringLiteral("--person=x") + hostile}, QString()},
        {{b, QStringLiteral("--date=") + hostile},
         QStringLiteral("--date ") + shown + QString::fromUtf8(": Podano błędną datę !!!\n")},
        {{b, QStringLiteral("--report=") + dir.filePath(QStringLiteral("brak/")) + hostile, QStringLiteral("--days=2")},
         QStringLiteral("--report ") + dir.filePath(QStringLiteral("brak/")) + shown +
             QString::fromUtf8(": Zła ścieżka: Nie ma takiej ścieżki dostępu !\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Call(c.args);
        EXPECT_EQ(run.status, 1);
        if (!c.err.isEmpty()) {
            EXPECT_EQ(run.err, c.err);
        }
        // One newline in all, so a value can neither break the message in two nor leave it without
        // its line end.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        // The newline itself is below 0x20 and has to be let through; any other character from
        // that range would be a control character that was not escaped.
        for (const QChar ch : run.err) EXPECT_TRUE(ch == u'\n' || ch.unicode() >= 0x20) << run.err.toStdString();
    }
    // The closing words name the report as typed, escaped too.
    const CliRun written =
        Call({b, QStringLiteral("--date=21-06-97"),
              QStringLiteral("--report=") + dir.filePath(QStringLiteral("a\x1b[2J")), QStringLiteral("--days=2")});
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    // The report typed as "a" plus the sequence is announced in capitals with .PRN added. The
    // escape must be applied after that change, or its lower-case x would come out as a capital.
    EXPECT_TRUE(written.out.contains(QStringLiteral("A\\x1B[2J.PRN"))) << written.out.toStdString();
    EXPECT_FALSE(written.out.contains(QChar(0x1b)));
}

// "-" is standard output for --chart and --ics; the report's files refuse it
// (./- names a file called -).
TEST(CommandLineUsage, OneRuleForTheDash) {
    const QString b = QStringLiteral("--birth=05-03-75");
    // The faulty argument has to be the last in each list, because the check below derives the
    // expected option name from args.last().
    for (const QStringList& args :
         {QStringList{b, QStringLiteral("--report=-")},
          QStringList{b, QStringLiteral("--report=r"), QStringLiteral("--standard=utf8"), QStringLiteral("--dest=-")},
          QStringList{b, QStringLiteral("--report=r"), QStringLiteral("--standard=latin2"),
                      QStringLiteral("--dest=-")}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Call(args);
        EXPECT_EQ(run.status, 2);
        // Section 0 up to the "=" gives the option alone, so "--dest=-" must produce a message
        // beginning with "--dest -: ". The reason after the colon is left open.
        EXPECT_TRUE(run.err.startsWith(args.last().section(QLatin1Char('='), 0, 0) + QStringLiteral(" -: ")))
            << run.err.toStdString();
    }
    const CliRun ics = Call({b, QStringLiteral("--date=17-09-97"), QStringLiteral("--critical"),
                             QStringLiteral("--days=2"), QStringLiteral("--ics=-")});
    EXPECT_EQ(ics.status, 0);
    // The raw bytes are compared so that the CRLF line end iCalendar requires is seen as written.
    EXPECT_TRUE(ics.outBytes.startsWith("BEGIN:VCALENDAR\r\n"));
}

}  // namespace
}  // namespace kalvenrum
