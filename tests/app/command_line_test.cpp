// The command-line readout, driven through the window model.
#include "command_line.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTextStream>

namespace kalvenrum {
namespace {

struct ReadoutRun {
    int status;
    QString out, err;
};

ReadoutRun Readout(const QString& birth, std::optional<QString> date,
            DayNumber today = DayNumberOf(2026, 12, 22)) {
    FixedClock clock(today);
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunReadout(birth, date, clock, QStringLiteral("/opt/k/kalvenrum"), outStream,
                                  errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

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

TEST(CommandLine, DateDefaultsToTodayAndInputIsNormalised) {
    const ReadoutRun run = Readout(QStringLiteral("15 6 1975"), std::nullopt, DayNumberOf(2000, 1, 1));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Data urodzenia: 15-06-75, Niedziela\n"
                                                  "Data biorytmu: 01-01-2000, Sobota\n")))
        << run.out.toStdString();
}

TEST(CommandLine, BirthdayReadsDzienUrodzin) {
    const ReadoutRun run = Readout(QStringLiteral("01-01-2000"), QStringLiteral("01-01-2000"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Dzień życia: 1\n")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Wiek: DZIEŃ URODZIN\n"))) << run.out.toStdString();
}

// Every refused text gets the system's message on standard error, no readout
// and status 1.
TEST(CommandLine, RefusedInputGetsTheMessageAndStatusOne) {
    const QString thousand(1000, QLatin1Char('7'));
    struct Case {
        QString birth;
        std::optional<QString> date;
        QString message;  // a line the message must hold
    } cases[] = {
        {QString(), std::nullopt, QStringLiteral("Podano błędną datę !!!")},
        {QStringLiteral("   "), std::nullopt, QStringLiteral("Podano błędną datę !!!")},
        {QStringLiteral("abc"), std::nullopt, QStringLiteral("Podano błędną datę !!!")},
        {QStringLiteral("99-99-99"), std::nullopt, QStringLiteral("Podano błędną datę !!!")},
        {QStringLiteral("01-01-12000"), std::nullopt, QStringLiteral("Podano błędną datę !!!")},
        {thousand, std::nullopt, QStringLiteral("Podano błędną datę !!!")},
        {QStringLiteral("01-01-999"), std::nullopt, QStringLiteral("Zakres działania -> 1584-9999 n.e.")},
        {QStringLiteral("01-01-1500"), std::nullopt, QStringLiteral("Data urodzenia poza zakresem.")},
        {QStringLiteral("05-03-75"), QStringLiteral(""), QStringLiteral("Podano błędną datę !!!")},
        {QStringLiteral("05-03-75"), QStringLiteral("31-02-1990"), QStringLiteral("Podano błędną datę !!!")},
        {QStringLiteral("01-01-1584"), QStringLiteral("01-01-1000"), QStringLiteral("Data biorytmu poza zakresem.")},
        {QStringLiteral("05-03-75"), QStringLiteral("04-03-75"),
         QStringLiteral("Pierwsza data jest późniejsza niż druga !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth.left(40).toStdString() + " / " + c.date.value_or(QStringLiteral("-")).toStdString());
        const ReadoutRun run = Readout(c.birth, c.date);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.split(QLatin1Char('\n')).contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1Char('\r')));
    }
}

}  // namespace
}  // namespace kalvenrum
