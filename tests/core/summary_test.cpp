// The texts of the summary screen.
#include "core/biorhythm/summary.h"

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

// Builds summary texts from one sample input and compares them, character for character, with the
// expected screen. BuildSummaryTexts returns two columns and a footer; the tests split the columns
// at the line ends and address the value lines by fixed index, so a line added or removed there
// moves the later checks. SummaryDateLine, MonthGenitive and SummaryHeader are also tested on
// their own.
const QString kCrLf = QStringLiteral("\r\n");

// A valid input that tests copy and then change in one place. It mixes a two-digit and a
// four-digit year and has both rising and falling cycles. Its percentages carry a plain hyphen as
// the minus sign.
SummaryInput Sample() {
    SummaryInput in;
    in.d1 = QStringLiteral("05-03-75");
    in.dt1 = QStringLiteral("Środa");
    in.d2 = QStringLiteral("21-06-1997");
    in.dt2 = QStringLiteral("Sobota");
    in.wynik = QStringLiteral("8145");
    in.cycles = {
        {{QStringLiteral("+73,1%"), true}, {QStringLiteral("-62,3%"), false}, {QStringLiteral("-91,0%"), true}}};
    in.verdict = QStringLiteral("Nie tak łatwy dzień");
    return in;
}

// Indexes in the result: 1 and 3 are the dates, 5 the day of life, 7 to 9 the three cycles in the
// order of the input; the rest are rules.
QStringList ValueLines(const SummaryInput& in) { return BuildSummaryTexts(in).right.split(kCrLf); }

// Both columns must have 11 lines, or labels and values would no longer stand side by side.
TEST(Summary, LabelAndValueColumns) {
    const SummaryTexts texts = BuildSummaryTexts(Sample());
    const QString l(56, QLatin1Char('-')), r(67, QLatin1Char('-'));
    EXPECT_EQ(texts.left.split(kCrLf),
              (QStringList{l, QStringLiteral("DATA URODZENIA:"), l, QStringLiteral("DATA WYZNACZENIA BIORYTMU:"), l,
                           QStringLiteral("LICZBA DNI ŻYCIA:"), l, QStringLiteral("Biorytm FIZYCZNY:"),
                           QStringLiteral("Biorytm EMOCJONALNY:"), QStringLiteral("Biorytm INTELEKTUALNY:"), l}));
    // Two uneven spots are part of the expected text: the second date ends in a blank while the
    // first does not, and the emotional line is spaced differently from its neighbours.
    EXPECT_EQ(
        texts.right.split(kCrLf),
        (QStringList{r, QStringLiteral("Środa, 5 Marca 1975 roku"), r, QStringLiteral("Sobota, 21 Czerwca 1997 roku "),
                     r, QStringLiteral("8145 dni"), r, QStringLiteral("+73,1%       ===   Tendencja zwyżkowa"),
                     QStringLiteral("–62,3%      ===    Tendencja spadkowa"),
                     QStringLiteral("–91,0%       ===   Tendencja zwyżkowa"), r}));
    EXPECT_EQ(texts.footer, QStringLiteral("PROGNOZA:\r\n»  Nie tak łatwy dzień  «"));
}

TEST(Summary, PercentagePaddingByLength) {
    struct Case {
        const char* percent;
        const char *fiz, *emo, *intl;  // the line up to the tendency text
    };
    // The spacing depends on the length of the percentage. At six characters, as in "+43,4%", the
    // emotional line has one blank fewer before the marker and one more after it, so the tendency
    // text still begins at the same position.
    const Case cases[] = {
        {"0%", "   0%           ===   ", "   0%           ===   ", "   0%           ===   "},
        {"+0,0%", "+0,0%        ===   ", "+0,0%        ===   ", "+0,0%        ===   "},
        {"-9,4%", "–9,4%        ===   ", "–9,4%        ===   ", "–9,4%        ===   "},
        {"+43,4%", "+43,4%       ===   ", "+43,4%      ===    ", "+43,4%       ===   "},
        {"-27,0%", "–27,0%       ===   ", "–27,0%      ===    ", "–27,0%       ===   "},
        {"+100,0%", "+100,0%     ===   ", "+100,0%     ===   ", "+100,0%     ===   "},
        {"-100,0%", "–100,0%     ===   ", "–100,0%     ===   ", "–100,0%     ===   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        SummaryInput in = Sample();
        // Replaces the flag together with the percentage; false selects "Tendencja spadkowa",
        // which lets one tail serve the three lines.
        for (SummaryInput::CycleLine& line : in.cycles) line = {QString::fromUtf8(c.percent), false};
        const QStringList lines = ValueLines(in);
        ASSERT_EQ(lines.size(), 11);
        const QString tail = QStringLiteral("Tendencja spadkowa");
        EXPECT_EQ(lines[7], QString::fromUtf8(c.fiz) + tail);
        EXPECT_EQ(lines[8], QString::fromUtf8(c.emo) + tail);
        EXPECT_EQ(lines[9], QString::fromUtf8(c.intl) + tail);
    }
}

// The replacement is made once, at the sign. A later hyphen stays as it is.
TEST(Summary, OnlyTheFirstMinusBecomesAnEnDash) {
    SummaryInput in = Sample();
    in.cycles[0].procent = QStringLiteral("-1-2,0%");
    EXPECT_TRUE(ValueLines(in)[7].startsWith(QStringLiteral("–1-2,0%")));
}

TEST(Summary, PercentageOfAnotherLengthStillGivesALine) {
    struct Case {
        const char *percent, *shown;
    };
    // Lengths 0, 3, 8 and 12 fall outside the padded forms above. The percentage must still appear
    // uncut, followed by at least one blank and the marker.
    const Case cases[] = {{"", ""}, {"???", "???"}, {"+1000,0%", "+1000,0%"}, {"-12345678901%", "–12345678901%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        SummaryInput in = Sample();
        in.cycles[1].procent = QString::fromUtf8(c.percent);
        const QStringList lines = ValueLines(in);
        ASSERT_EQ(lines.size(), 11);
        EXPECT_TRUE(lines[8].startsWith(QString::fromUtf8(c.shown) + QLatin1Char(' ')));
        EXPECT_TRUE(lines[8].endsWith(QStringLiteral(" ===   Tendencja spadkowa")));
    }
}

// Days of life count from 1, so "1" is the day of birth itself and gets words in place of a
// number.
TEST(Summary, DayOfLife) {
    SummaryInput in = Sample();
    in.wynik = QStringLiteral("1");
    EXPECT_EQ(ValueLines(in)[5], QStringLiteral("DZIEŃ URODZENIA"));
    in.wynik = QStringLiteral("2");
    EXPECT_EQ(ValueLines(in)[5], QStringLiteral("2 dni"));
}

TEST(Summary, DateLines) {
    const QStringList months = MonthGenitive();
    ASSERT_EQ(months.size(), 12);
    for (const QString& m : months) {
        // The blanks around the month are the ones that separate day, month and year: "5" + "
        // Marca " + "1975". Exactly one on either side is required, or the date line would run
        // together or gap.
        EXPECT_TRUE(m.startsWith(QLatin1Char(' ')) && m.endsWith(QLatin1Char(' ')) &&
                    m.trimmed().size() == m.size() - 2)
            << m.toStdString();
    }
    struct Case {
        const char *weekday, *date, *line;
    };
    // Covers the first and last supported dates, a two-digit year and days with a leading zero,
    // which is dropped.
    const Case cases[] = {
        {"Środa", "05-03-75", "Środa, 5 Marca 1975 roku"},
        {"Niedziela", "01-01-1584", "Niedziela, 1 Stycznia 1584 roku"},
        {"Piątek", "31-12-9999", "Piątek, 31 Grudnia 9999 roku"},
        {"Sobota", "30-09-2023", "Sobota, 30 Września 2023 roku"},
        {"Wtorek", "14-10-1997", "Wtorek, 14 Października 1997 roku"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SummaryDateLine(QString::fromUtf8(c.weekday), QString::fromUtf8(c.date)), QString::fromUtf8(c.line));
    }
    // A month that is no month leaves a single blank, no crash.
    EXPECT_EQ(SummaryDateLine(QStringLiteral("X"), QStringLiteral("07-13-2000")), QStringLiteral("X, 7 2000 roku"));
}

// An empty name gives the standard title, and a given name takes its place between the same
// dashes.
TEST(Summary, Header) {
    const QString birth = QStringLiteral("05-03-75");
    EXPECT_EQ(SummaryHeader(birth, QString()), QStringLiteral("------     PODSUMOWANIE     ------"));
    EXPECT_EQ(SummaryHeader(birth, QStringLiteral("Jan Kowalski")),
              QStringLiteral("------     Jan Kowalski     ------"));
    // The two dedication dates win over a name.
    for (const char* date : {"01-01-1584", "31-12-9999"}) {
        const QString d = QString::fromUtf8(date);
        const QString line = SummaryHeader(d, QString());
        EXPECT_EQ(SummaryHeader(d, QStringLiteral("Jan Kowalski")), line);
        EXPECT_NE(line, SummaryHeader(birth, QString()));
        EXPECT_TRUE(line.startsWith(QStringLiteral("------ ")) && line.endsWith(QStringLiteral(" ------")));
    }
    EXPECT_EQ(SummaryHeader(QStringLiteral("01-01-1584"), QString()),
              QStringLiteral("------   WITAJ, PIONIERZE!   ------"));
    EXPECT_EQ(SummaryHeader(QStringLiteral("31-12-9999"), QString()),
              QStringLiteral("------   GOŚĆ Z PRZYSZŁOŚCI   ------"));
}

}  // namespace
}  // namespace kalvenrum
