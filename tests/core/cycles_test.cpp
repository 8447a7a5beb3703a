// Cycle values, percentage texts, ratings and the readout recomputation.
#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace kalvenrum {
namespace {

// Pins down the path from a day of life to what the user reads: the sine of a cycle, its
// percentage text, the whole percent taken from that text, and the symbol chosen for it. Tables
// list the expected result for each position of the three cycles, and smaller tests cover
// rounding, signs and numbers without a rating. The Readout tests then run ComputeReadout on pairs
// of date texts and check the numbers, the tendencies, the corrected dates and the messages.
// Today's date is passed in as an argument, so results do not depend on the clock.
struct PositionRow {
    // Cut toward zero from the one-decimal text, not rounded: +88,8% gives 88 and -13,6% gives
    // -13.
    int whole;
    const char* symbol;
};

// Whole-number percent and symbol of every position of each cycle.
const std::vector<PositionRow> kPhysicalPositions{
    {0, "0"},       {27, "+"},      {52, "++"},   {73, "++"},   {88, "+++"},    {97, "+++"},
    {99, "+++"},    {94, "+++"},    {81, "++"},   {63, "++"},   {39, "+"},      {13, "0"},
    {-13, "0"},     {-39, "-"},     {-63, "- -"}, {-81, "- -"}, {-94, "- - -"}, {-99, "- - -"},
    {-97, "- - -"}, {-88, "- - -"}, {-73, "- -"}, {-52, "- -"}, {-27, "-"}};
// 28 rows, one for each day of the period. The quarter points fall on whole days here, so
// positions 7 and 21 reach 100 and -100, which the other two cycles do not.
const std::vector<PositionRow> kEmotionalPositions{
    {0, "0"},        {22, "+"},      {43, "+"},      {62, "++"},   {78, "++"},   {90, "+++"},    {97, "+++"},
    {100, "+++"},    {97, "+++"},    {90, "+++"},    {78, "++"},   {62, "++"},   {43, "+"},      {22, "+"},
    {0, "0"},        {-22, "-"},     {-43, "-"},     {-62, "- -"}, {-78, "- -"}, {-90, "- - -"}, {-97, "- - -"},
    {-100, "- - -"}, {-97, "- - -"}, {-90, "- - -"}, {-78, "- -"}, {-62, "- -"}, {-43, "-"},     {-22, "-"}};
const std::vector<PositionRow> kIntellectualPositions{
    {0, "0"},     {18, "+"},      {37, "+"},      {54, "++"},     {69, "++"},     {81, "++"},     {91, "+++"},
    {97, "+++"},  {99, "+++"},    {99, "+++"},    {94, "+++"},    {86, "+++"},    {75, "++"},     {61, "++"},
    {45, "+"},    {28, "+"},      {9, "0"},       {-9, "0"},      {-28, "-"},     {-45, "-"},     {-61, "- -"},
    {-75, "- -"}, {-86, "- - -"}, {-94, "- - -"}, {-99, "- - -"}, {-99, "- - -"}, {-97, "- - -"}, {-91, "- - -"},
    {-81, "- -"}, {-69, "- -"},   {-54, "- -"},   {-37, "-"},     {-18, "-"}};

TEST(Cycles, EveryPositionGivesItsPercentAndSymbol) {
    // The order must follow the numeric values of Cycle, because the loop below picks the table by
    // casting the cycle to an index.
    const std::vector<PositionRow>* tables[] = {&kPhysicalPositions, &kEmotionalPositions, &kIntellectualPositions};
    for (Cycle cycle : kCycles) {
        const std::vector<PositionRow>& table = *tables[static_cast<int>(cycle)];
        // Must stop the test on a mismatch: the rows are then read by position without a bounds
        // check.
        ASSERT_EQ(static_cast<int>(table.size()), Period(cycle));
        for (int position = 0; position < Period(cycle); ++position) {
            SCOPED_TRACE(testing::Message() << "cycle " << static_cast<int>(cycle) << " position " << position);
            const PositionRow& row = table[static_cast<std::size_t>(position)];
            // Several turns of the cycle give the same position.
            for (DayNumber dayOfLife : {position, position + Period(cycle), position + 1000 * Period(cycle)}) {
                // The whole percent is read from the text and not from the sine, so rounding to
                // one decimal comes first and the cut second. Going straight from the sine would
                // change some rows of the tables.
                const int whole = WholePercent(PercentText(CycleValue(cycle, dayOfLife)));
                EXPECT_EQ(whole, row.whole);
                EXPECT_EQ(RateCycle(cycle, whole), QString::fromUtf8(row.symbol));
                // Every position has its symbol: the report's table relies on it.
                EXPECT_EQ(RatingOfDay(cycle, dayOfLife), QString::fromUtf8(row.symbol));
                // The position is the remainder of the day of life by the period: physical day
                // 23004 is 1000 turns of 23 and 4 more, so it lands on position 4.
                EXPECT_EQ(CyclePosition(cycle, dayOfLife), static_cast<std::size_t>(position));
            }
        }
    }
}

TEST(Cycles, PercentTexts) {
    struct Case {
        Cycle cycle;
        int position;
        const char* text;
    };
    // Emotional positions 0 and 14 both stand on the zero line but read differently. Position 0 is
    // exactly zero and gives 0%, while at 14 the sine of a rounded pi leaves a tiny positive rest,
    // which gives +0,0%.
    const Case cases[] = {
        {Cycle::Physical, 1, "+27,0%"},  {Cycle::Physical, 4, "+88,8%"},    {Cycle::Physical, 6, "+99,8%"},
        {Cycle::Physical, 12, "-13,6%"}, {Cycle::Emotional, 0, "0%"},       {Cycle::Emotional, 7, "+100,0%"},
        {Cycle::Emotional, 14, "+0,0%"}, {Cycle::Emotional, 21, "-100,0%"}, {Cycle::Intellectual, 1, "+18,9%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentText(CycleValue(c.cycle, c.position)), QString::fromUtf8(c.text))
            << static_cast<int>(c.cycle) << " " << c.position;
    }
    EXPECT_NEAR(CycleValue(Cycle::Physical, 4), 0.887885, 1e-6);
    // Together with the next check this holds the half-period value above zero yet far too small
    // to show. If it became exactly zero, the text would turn from +0,0% into 0%.
    EXPECT_GT(CycleValue(Cycle::Emotional, 14), 0.0);
    EXPECT_LT(CycleValue(Cycle::Emotional, 14), 1e-12);
}

TEST(Cycles, PercentTextSectionsAndWholePercent) {
    struct Case {
        double value;
        const char* text;
        int whole;
    };
    // The sign comes from the value before rounding, so -1e-15 gives -0,0% while both zeros give a
    // bare 0%. Rounding can also carry: 0.9995001 is 99.95001 percent, shown as +100,0% and read
    // back as 100. In contrast 0.94499 shows as +94,5% and is cut to 94.
    const Case cases[] = {
        {0.2698, "+27,0%", 27},
        {-0.8879, "-88,8%", -88},
        {0.0, "0%", 0},
        {-0.0, "0%", 0},
        {1e-15, "+0,0%", 0},
        {-1e-15, "-0,0%", 0},
        {0.9995001, "+100,0%", 100},
        {-0.13579, "-13,6%", -13},
        {0.94499, "+94,5%", 94},
        {1.0, "+100,0%", 100},
        {-1.0, "-100,0%", -100},
    };
    for (const Case& c : cases) {
        const QString text = PercentText(c.value);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.value;
        // Takes the text just produced, so the signs, the decimal comma and the bare 0% must all
        // be readable by WholePercent.
        EXPECT_EQ(WholePercent(text), c.whole) << c.value;
    }
}

// These are percents that no position of the given cycle yields. A number lying between two rated
// ones does not borrow a neighbour's symbol: physical 50 sits between 39 and 52 and still gets
// nothing, so callers have to handle an empty result.
TEST(Cycles, PercentsOutsideTheListsKeepNoRating) {
    EXPECT_EQ(RateCycle(Cycle::Physical, 50), std::nullopt);
    EXPECT_EQ(RateCycle(Cycle::Physical, 100), std::nullopt);
    EXPECT_EQ(RateCycle(Cycle::Emotional, 13), std::nullopt);
    EXPECT_EQ(RateCycle(Cycle::Intellectual, 100), std::nullopt);
    EXPECT_EQ(RateCycle(Cycle::Intellectual, -100), std::nullopt);
}

TEST(Cycles, Legend) {
    const QString expected = QStringLiteral(
        "             CO OZNACZAJĄ TE ZNAKI ?      \r\n"
        "\r\n"
        "+++   maksimum sprawności lub wynik bardzo mu bliski\r\n"
        "++     dzień korzystny\r\n"
        "+       dzień umiarkowanie korzystny\r\n"
        "0       sprawność ma wartość neutralną albo jej bardzo bliską\r\n"
        "-        dzień umiarkowanie niekorzystny\r\n"
        "- -      niekorzystny dzień\r\n"
        "- - -    najgorszy dzień w cyklu lub bardzo mu bliski");
    // Compared character by character, including the padding blanks, the CR LF line ends and the
    // missing line end after the last row.
    EXPECT_EQ(RatingLegend(), expected);
}

TEST(Readout, KnownDay) {
    const RecomputeResult r =
        ComputeReadout(QStringLiteral("05-03-75"), QStringLiteral("21-06-97"), true, DayNumberOf(2026, 1, 1));
    // Stops here if nothing was computed, since the cycle fields below would then mean nothing.
    ASSERT_TRUE(r.computed);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(r.noDataReadout);
    EXPECT_FALSE(r.birthCorrected || r.computationCorrected);
    EXPECT_TRUE(r.tendenciesDecided);
    // The birth date counts as day 1, so this is the difference of the dates, 8144, plus one. The
    // remainders by 23, 28 and 33 are 3, 25 and 27, and those rows of the tables hold 73, -62 and
    // -91.
    EXPECT_EQ(r.dayOfLife, 8145);
    const char* texts[] = {"+73,1%", "-62,3%", "-91,0%"};
    const int wholes[] = {73, -62, -91};
    const char* symbols[] = {"++", "- -", "- - -"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.cycles[i].percentText, QString::fromUtf8(texts[i])) << i;
        EXPECT_EQ(r.cycles[i].whole, wholes[i]) << i;
        // Rising compares with the following day and says nothing about the sign: the emotional
        // cycle goes from -62 to -43 and counts as rising although it is still negative.
        EXPECT_TRUE(r.cycles[i].rising) << i;
        EXPECT_EQ(r.cycles[i].rating, QString::fromUtf8(symbols[i])) << i;
    }
}

TEST(Readout, BirthDayItself) {
    const RecomputeResult r =
        ComputeReadout(QStringLiteral("01-01-2000"), QStringLiteral("01-01-2000"), true, DayNumberOf(2026, 1, 1));
    ASSERT_TRUE(r.computed);
    // The first day of life stands on position 1 of each cycle, not on 0, so no cycle starts its
    // readout at zero.
    EXPECT_EQ(r.dayOfLife, 1);
    const char* texts[] = {"+27,0%", "+22,3%", "+18,9%"};
    const int wholes[] = {27, 22, 18};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.cycles[i].percentText, QString::fromUtf8(texts[i])) << i;
        EXPECT_EQ(r.cycles[i].whole, wholes[i]) << i;
        EXPECT_TRUE(r.cycles[i].rising) << i;
    }
}

TEST(Readout, Tendencies) {
    const QString birth = QStringLiteral("01-01-2000");
    // Day of life 8: intellectual position 8 (99) followed by 9 (99) is falling.
    RecomputeResult r = ComputeReadout(birth, QStringLiteral("08-01-2000"), true, 0);
    // Today is given as 0 because both dates are in range and in the right order, so no correction
    // needs it.
    ASSERT_TRUE(r.computed);
    ASSERT_EQ(r.dayOfLife, 8);
    EXPECT_EQ(r.cycles[2].whole, 99);
    // Both days show a whole percent of 99, and this must not be taken for a rise.
    EXPECT_FALSE(r.cycles[2].rising);
    // Day of life 29: physical position 6 (99) -> 7 (94) falling; emotional
    // position 1 (22) -> 2 (43) rising.
    r = ComputeReadout(birth, QStringLiteral("29-01-2000"), true, 0);
    // 29 leaves 6 when divided by 23 and 1 when divided by 28, so one result holds a falling and a
    // rising cycle at once.
    ASSERT_EQ(r.dayOfLife, 29);
    EXPECT_FALSE(r.cycles[0].rising);
    EXPECT_TRUE(r.cycles[1].rising);
    // Off the readout screen the numbers change but no tendency is decided.
    r = ComputeReadout(birth, QStringLiteral("08-01-2000"), false, 0);
    EXPECT_TRUE(r.computed);
    // The rising flags carry a decision only when tendenciesDecided is set, so a reader of the
    // result has to look at that first.
    EXPECT_FALSE(r.tendenciesDecided);
    EXPECT_EQ(r.cycles[2].whole, 99);
}

TEST(Readout, CorrectionsAndMessages) {
    const QString noBirth = QStringLiteral("\r\nNie znam daty urodzenia !!!\r\n\r\nNaciśnij przycisk 'Data urodzenia'");
    const QString birthRange = QStringLiteral(
        "\r\nData urodzenia poza zakresem.\r\nProgram przyjmuje lata 1584-9999 n.e.\r\n\r\nPopraw dane !");
    const QString computationRange = QStringLiteral(
        "\r\nData biorytmu poza zakresem.\r\nProgram przyjmuje lata 1584-9999 n.e.\r\n\r\nPopraw dane !");
    const QString format =
        QStringLiteral("\r\n--- Błędny format daty ---\r\n\r\nWyjdź z programu i wejdź jeszcze raz !");
    // Left open at the end: the cases append the date text that the computation date is set to.
    const QString order = QStringLiteral(
        "\r\nPierwsza data jest późniejsza niż druga !\r\nPopraw dane !\r\n\r\nUstalam datę biorytmu na ");

    // Today must lie before 01-01-2030 and after 01-01-2000. A birth date corrected to it then
    // gives a readout with the first and an order error with the second. The text below has to
    // name the same day.
    const DayNumber today = DayNumberOf(2026, 3, 14);
    const QString todayText = QStringLiteral("14-03-2026");
    const QString first = QStringLiteral("01-01-1584");
    enum Outcome { Nothing, Computed, NoData, Kept };  // Kept: the readout keeps its contents
    struct Case {
        QString birth, computation;
        QString message;
        QString birthAfter, computationAfter;  // empty: unchanged
        Outcome outcome;
    };
    // Corrections run in order, and a later message replaces an earlier one. Birth 01-01-1500
    // becomes 14-03-2026; the computation date 01-01-2000 is now too early, so it is set to
    // 14-03-2026 as well and only the order message remains. With 01-01-2030 the dates are in
    // order, so the range message stays and the readout is computed from the corrected birth date.
    const Case cases[] = {
        {QString(), QStringLiteral("01-01-2000"), noBirth, {}, {}, Nothing},
        {QStringLiteral("01-01-2000"), QString(), {}, {}, {}, Nothing},
        {QString(), QString(), {}, {}, {}, Nothing},
        // Birth date: a four-digit year before 1584 becomes today.
        {QStringLiteral("01-01-1500"), QStringLiteral("01-01-2030"), birthRange, todayText, {}, Computed},
        // A text of length 9 is out of range whatever it holds.
        {QStringLiteral("1-01-1500"), QStringLiteral("01-01-2030"), birthRange, todayText, {}, Computed},
        {QStringLiteral("1-01-2000"), QStringLiteral("01-01-2030"), birthRange, {}, {}, NoData},
        // A three-digit year becomes the first supported day.
        {QStringLiteral("01-01-999"), QStringLiteral("01-01-2000"), birthRange, first, {}, Computed},
        // Five digits: no readout.
        {QStringLiteral("01-01-10000"), QStringLiteral("01-01-2000"), birthRange, {}, {}, NoData},
        {QStringLiteral("01-01-99999"), QStringLiteral("01-01-2000"), birthRange, {}, {}, NoData},
        // After a birth correction the computation date is only checked by the order of the dates.
        {QStringLiteral("01-01-1500"), QStringLiteral("01-01-2000"), order + todayText, todayText, todayText, NoData},
        {QStringLiteral("01-01-999"), QStringLiteral("01-01-999"), order + first, first, first, NoData},
        {QStringLiteral("01-01-1500"), QStringLiteral("bzdura"), format, todayText, {}, Kept},
        // Computation date before 1584 becomes the first supported day.
        {first, QStringLiteral("01-01-1500"), computationRange, {}, first, Computed},
        {first, QStringLiteral("01-01-999"), computationRange, {}, first, Computed},
        {first, QStringLiteral("31-12-0999"), computationRange, {}, first, Computed},
        {first, QStringLiteral("01-01-10000"), computationRange, {}, {}, NoData},
        {QStringLiteral("15-06-75"),
         QStringLiteral("01-01-1500"),
         order + QStringLiteral("15-06-75"),
         {},
         QStringLiteral("15-06-75"),
         NoData},
        // No upper test for the computation date: five digits read as no date.
        {QStringLiteral("15-06-75"), QStringLiteral("01-01-99999"), format, {}, {}, Kept},
        {QStringLiteral("abc"), QStringLiteral("01-01-2000"), format, {}, {}, Kept},
        {QStringLiteral("15-06-75"), QStringLiteral("31-02-2000"), format, {}, {}, Kept},
        // Computation date before the birth date.
        {QStringLiteral("15-06-75"),
         QStringLiteral("14-06-75"),
         order + QStringLiteral("15-06-75"),
         {},
         QStringLiteral("15-06-75"),
         NoData},
        // Years before 1584 that the text tests let through: no readout.
        {QStringLiteral("1-01-999"), QStringLiteral("01-01-2000"), birthRange, {}, {}, NoData},
        {QStringLiteral("01 01 1500"), QStringLiteral("01-01-2000"), birthRange, {}, {}, NoData},
        {QStringLiteral("1-1-1500"), QStringLiteral("01-01-2000"), birthRange, {}, {}, NoData},
        // Short-form texts never fail the range tests.
        {QStringLiteral("15-06-75"), QStringLiteral("15-06-76"), {}, {}, {}, Computed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.birth + QStringLiteral(" / ") + c.computation).toStdString());
        const RecomputeResult r = ComputeReadout(c.birth, c.computation, true, today);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.computed, c.outcome == Computed);
        // Nothing and Kept both expect the two flags to be false; the separate names tell the
        // reader of the table which situation is meant.
        EXPECT_EQ(r.noDataReadout, c.outcome == NoData);

        EXPECT_EQ(r.birthCorrected, !c.birthAfter.isEmpty());
        // The text in the result is always the one to go on with: the corrected one, or the input
        // unchanged, even when that input is no valid date.
        EXPECT_EQ(r.birthText, c.birthAfter.isEmpty() ? c.birth : c.birthAfter);
        if (r.birthCorrected) {
            // The date and weekday are filled in only along with a correction. The expected text
            // is parsed without a check, so a birthAfter in the table has to be a valid date.
            EXPECT_EQ(r.birthDate, ParseDate(c.birthAfter));
            EXPECT_EQ(r.birthWeekday, WeekdayName(*ParseDate(c.birthAfter)));
        } else {
            EXPECT_EQ(r.birthDate, std::nullopt);
        }
        EXPECT_EQ(r.computationCorrected, !c.computationAfter.isEmpty());
        // When the order is wrong, the computation date takes the birth text as it was written, so
        // 15-06-75 stays in its short form. For 15-06-75 with 01-01-1500 the table expects this
        // final text and not the 01-01-1584 of the range correction.
        EXPECT_EQ(r.computationText, c.computationAfter.isEmpty() ? c.computation : c.computationAfter);
        if (r.computationCorrected) {
            EXPECT_EQ(r.computationDate, ParseDate(c.computationAfter));
            EXPECT_EQ(r.computationWeekday, WeekdayName(*ParseDate(c.computationAfter)));
        } else {
            // An unchanged computation date is not reported back as a date, even when the readout
            // was computed from it.
            EXPECT_EQ(r.computationDate, std::nullopt);
        }
        if (r.computed) {
            // Counted from the texts after correction; the input texts would give another number
            // or none at all.
            EXPECT_EQ(r.dayOfLife, DayOfLife(*ParseDate(r.birthText), *ParseDate(r.computationText)));
        }
    }
}

// Whatever the date panels hold (a profile file can put anything there), a
// readout is only ever computed for two dates of the supported range.
TEST(Readout, AnyTextsGiveNoReadoutOutsideTheRange) {
    // Oddities written by hand: missing parts, doubled separators, letters, control characters and
    // very long numbers. The loops below add 216 regular combinations to these 14, and each of the
    // 230 texts is then tried both as birth and as computation date.
    QStringList texts{QString(),
                      QStringLiteral("-"),
                      QStringLiteral("-----"),
                      QStringLiteral("1-1-1"),
                      QStringLiteral("12345"),
                      QStringLiteral("-1500"),
                      QStringLiteral("01-01-"),
                      QStringLiteral("01-01--999"),
                      QStringLiteral("żółć-ąę-ś"),
                      QStringLiteral("01-01-1500\r\n"),
                      QStringLiteral("01-01-") + QString(1000, QLatin1Char('9')),
                      QString(1000, QLatin1Char('-')),
                      QString(1000, QChar(0x7)),
                      QString(20, QLatin1Char('9')) + QStringLiteral("-1-1975")};
    const QStringList days{QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("31")};
    // The years stand on both sides of each limit, 1583 and 1584 as well as 9999 and 10000, and
    // include short, zero-padded and negative forms.
    const QStringList years{QStringLiteral("0"),     QStringLiteral("75"),    QStringLiteral("100"),
                            QStringLiteral("999"),   QStringLiteral("0999"),  QStringLiteral("1583"),
                            QStringLiteral("1584"),  QStringLiteral("2000"),  QStringLiteral("9999"),
                            QStringLiteral("10000"), QStringLiteral("99999"), QStringLiteral("-999")};
    for (const QString& day : days) {
        for (const QString& month : {QStringLiteral("1"), QStringLiteral("12")}) {
            for (const QString& year : years) {
                for (const QChar separator : {QLatin1Char('-'), QLatin1Char(' '), QLatin1Char(',')}) {
                    texts << day + separator + month + separator + year;
                }
            }
        }
    }
    // A birth date that is too early is replaced by today, so today itself can carry the readout
    // out of range. One day before the first supported day and one day after the last test exactly
    // that.
    const DayNumber todays[] = {DayNumberOf(2026, 3, 14), kFirstSupportedDay - 1, kLastSupportedDay + 1};
    for (const DayNumber today : todays) {
        for (const QString& birth : texts) {
            for (const QString& computation : texts) {
                const RecomputeResult r = ComputeReadout(birth, computation, true, today);
                // No readout is an acceptable answer for any pair; only computed ones have to meet
                // the conditions below.
                if (!r.computed) continue;
                // Parses the texts of the result and not the inputs, because a correction may have
                // replaced either date.
                const std::optional<DayNumber> b = ParseDate(r.birthText);
                const std::optional<DayNumber> c = ParseDate(r.computationText);
                ASSERT_TRUE(b && c);
                // One limit per date is enough: the check on the day of life below puts the birth
                // date no later than the computation date, so both lie within the range. Failure
                // output is cut to 30 characters because some texts are 1000 long.
                ASSERT_TRUE(*b >= kFirstSupportedDay && *c <= kLastSupportedDay)
                    << birth.left(30).toStdString() << " / " << computation.left(30).toStdString();
                ASSERT_EQ(r.dayOfLife, DayOfLife(*b, *c));
                // Day 1 is the birth date itself, so anything lower would mean a readout for a day
                // before the birth.
                ASSERT_GE(r.dayOfLife, 1);
            }
        }
    }
}

}  // namespace
}  // namespace kalvenrum
