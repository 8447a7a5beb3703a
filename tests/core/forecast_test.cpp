// The forecast pop-up text, its average and the cycle-end count.
#include "core/biorhythm/forecast.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kalvenrum {
namespace {

// Holds the forecast's texts against answers written out in full, so that a changed sign, rounding
// or line break fails. The tests share no state and may run in any order. Two of them walk a table
// and print the input of a row that fails. The pop-up takes its average as finished text, so
// rounding is checked apart from layout.
TEST(Forecast, AverageOfTheWholePercents) {
    struct Case {
        int fiz, emo, intl;
        const char* text;
    };
    // (27 - 43 + 99) / 3 = 27.67 gives +27,7%: one decimal, a comma, a sign on both sides of zero.
    // Only a zero sum drops the sign and the decimal; 1, 1, 1 still gives +1,0%.
    const Case cases[] = {
        {27, -43, 99, "+27,7%"},    {0, 0, 0, "0%"},
        {-13, -22, -2, "-12,3%"},   {1, 0, 0, "+0,3%"},
        {-1, 0, 0, "-0,3%"},        {2, 0, 0, "+0,7%"},
        {-2, 0, 0, "-0,7%"},        {5, -5, 0, "0%"},
        {1, 1, 1, "+1,0%"},         {100, 100, 100, "+100,0%"},
        {-100, -97, -99, "-98,7%"}, {99, 97, 4, "+66,7%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AverageText(c.fiz, c.emo, c.intl), QString::fromUtf8(c.text))
            << c.fiz << " " << c.emo << " " << c.intl;
    }
}

TEST(Forecast, TenLinesWithRulers) {
    const QString ruler(43, QLatin1Char('-'));
    const QString text = ForecastText(QStringLiteral("Normalny dzień"), QStringLiteral("+27,7%"),
                                      QStringLiteral("RYBY"), QStringLiteral("25 URODZINY"));
    EXPECT_EQ(
        text.split(QStringLiteral("\r\n")),
        (QStringList{QStringLiteral("PROGNOZA:"), QStringLiteral(">>  Normalny dzień  <<"), ruler,
                     QStringLiteral("ŚREDNIA BIORYTMÓW:"), QStringLiteral("+27,7%"), ruler,
                     QStringLiteral("ZNAK ZODIAKU:"), QStringLiteral("RYBY"), ruler, QStringLiteral("25 URODZINY")}));
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));

    // The last argument may hold several lines; they follow the last ruler unchanged.
    const QString threeLines = ForecastText(QStringLiteral("x"), QStringLiteral("0%"), QStringLiteral("LEW"),
                                            QStringLiteral("5 LAT\r\n2 MIESIĄCE\r\n2 DNI"));
    EXPECT_TRUE(threeLines.endsWith(ruler + QStringLiteral("\r\n5 LAT\r\n2 MIESIĄCE\r\n2 DNI")));
}

TEST(Forecast, DaysLeftUntilTheCyclesMeetAgain) {
    const QString left = QStringLiteral("Do końca cyklu zostało jeszcze\r\n");
    struct Case {
        const char* wynik;
        QString text;
    };
    // The days left are 21252 (23 * 28 * 33) less the place in the cycle: 21252 - 13969 = 7283.
    // For 3073881, 144 whole cycles take 3060288, 13593 remain, and 7659 are left. Multiples
    // differ: 21252 itself announces the end, 42504 counts a full 21252 days.
    const Case cases[] = {
        {"1", left + QStringLiteral("21251 dni")},     {"13969", left + QStringLiteral("7283 dni")},
        {"21251", left + QStringLiteral("1 dni")},     {"21252", QStringLiteral("KONIEC CYKLU !!!")},
        {"21253", left + QStringLiteral("21251 dni")}, {"42503", left + QStringLiteral("1 dni")},
        {"42504", left + QStringLiteral("21252 dni")}, {"3073881", left + QStringLiteral("7659 dni")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CycleEndText(QString::fromUtf8(c.wynik), true), c.text) << c.wynik;
    }
}

TEST(Forecast, ExplanationWithoutShiftOrWithoutData) {
    const QString explanation = QStringLiteral(
        "W tym miejscu pojawia się liczba dni,\r\n"
        "które upłynęły od dnia urodzenia\r\n"
        "do dnia wyliczenia biorytmu.\r\n"
        "(Przyjęto, że dzień urodzenia\r\n"
        "jest pierwszym dniem życia)");
    EXPECT_EQ(DayCountExplanation(), explanation);
    // With false the number no longer matters, not even 21252, which would otherwise announce the
    // end.
    EXPECT_EQ(CycleEndText(QStringLiteral("5"), false), explanation);
    EXPECT_EQ(CycleEndText(QStringLiteral("21252"), false), explanation);
    // With true the whole text has to be a number: 12ab is not read as 12.
    EXPECT_EQ(CycleEndText(QStringLiteral("???"), true), explanation);
    EXPECT_EQ(CycleEndText(QString(), true), explanation);
    EXPECT_EQ(CycleEndText(QStringLiteral("12ab"), true), explanation);
}

}  // namespace
}  // namespace kalvenrum
