// Moving the computation date: days, months, today, and the clear command.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

namespace kalvenrum::testing {
namespace {

using NavigationTest = CommandsTest;

// PrintTo uses these values as indexes into its list of words, so both must keep the same order.
enum class Move { NextDay, PreviousDay, NextMonth, PreviousMonth };

// Both dates are text for ParseDate, which takes the two-digit year of "15-12-99" as well as the
// four-digit one.
struct MoveCase {
    const char* from;
    Move move;
    const char* to;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MoveCase.
void PrintTo(const MoveCase& c, std::ostream* os) {
    static const char* const moves[] = {"next day", "previous day", "next month", "previous month"};
    *os << c.from << ", " << moves[static_cast<int>(c.move)] << ": " << c.to;
}

class NavigationMoveTest : public CommandsTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    const Control& ButtonOf(Move move) {
        switch (move) {
        case Move::NextDay: return f.NastepnyBtn;
        case Move::PreviousDay: return f.PoprzedniBtn;
        case Move::NextMonth: return f.NastMscBtn;
        case Move::PreviousMonth: return f.PoprzMscBtn;
        }
        // Reached only by a value outside the enumeration; it gives the function a result on every
        // path.
        return f.NastepnyBtn;
    }
};

// The birth date is the first supported day, so the day count follows directly from the expected
// date. The count includes both ends: standing on 01-01-1584 gives 1, not 0.
TEST_P(NavigationMoveTest, MovesAndRecomputes) {
    const MoveCase& c = GetParam();
    EnterDates(U("01-01-1584"), U(c.from));
    // Stops here if the starting date was not taken, because the move would then be judged from
    // the wrong day.
    ASSERT_EQ(model.readout().computationDate, *ParseDate(U(c.from)));
    // Read after the dates are entered, so that only repaints caused by the button count.
    const int repaints = platform.repaints;

    model.PressButton(ButtonOf(c.move));

    const DayNumber expected = *ParseDate(U(c.to));
    // The expected text goes through FormatDate because the table's spelling may differ from the
    // display: 1999 is shown as 99, while 2000 is written in full.
    EXPECT_EQ(f.D2.caption, FormatDate(expected));
    EXPECT_EQ(model.readout().computationDate, expected);
    EXPECT_EQ(f.DT2.caption, WeekdayName(expected));
    EXPECT_EQ(f.Wynik.caption, QString::number(expected - kFirstSupportedDay + 1));
    EXPECT_GT(platform.repaints, repaints);  // recomputed, also when the date stays
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(f.D1.caption, U("01-01-1584"));
}

// Steps past either end stop at the end: 15-12-9999 plus a month gives 31-12-9999, and 20-01-1584
// minus a month gives 01-01-1584. A day the target month lacks is lowered, so 31-05 becomes 30-06,
// while 31-07 keeps its day in August. Month steps from 29 and 31 January 2000 are expected on 28
// February, though the day step from the 28th reaches the 29th.
INSTANTIATE_TEST_SUITE_P(
    Edges, NavigationMoveTest,
    ::testing::Values(
        MoveCase{"31-12-9999", Move::NextDay, "31-12-9999"}, MoveCase{"30-12-9999", Move::NextDay, "31-12-9999"},
        MoveCase{"15-12-9999", Move::NextMonth, "31-12-9999"}, MoveCase{"01-01-1584", Move::PreviousDay, "01-01-1584"},
        MoveCase{"02-01-1584", Move::PreviousDay, "01-01-1584"},
        MoveCase{"20-01-1584", Move::PreviousMonth, "01-01-1584"},
        MoveCase{"20-02-1584", Move::PreviousMonth, "20-01-1584"},
        MoveCase{"29-01-2000", Move::NextMonth, "28-02-2000"}, MoveCase{"31-01-2000", Move::NextMonth, "28-02-2000"},
        MoveCase{"31-05-1997", Move::NextMonth, "30-06-1997"}, MoveCase{"31-07-1997", Move::NextMonth, "31-08-1997"},
        MoveCase{"31-03-1997", Move::PreviousMonth, "28-02-1997"},
        MoveCase{"31-03-1997", Move::NextMonth, "30-04-1997"}, MoveCase{"31-10-1997", Move::NextMonth, "30-11-1997"},
        MoveCase{"31-10-1997", Move::PreviousMonth, "30-09-1997"},
        MoveCase{"15-12-1999", Move::NextMonth, "15-01-2000"}, MoveCase{"15-01-2000", Move::PreviousMonth, "15-12-99"},
        MoveCase{"31-12-1999", Move::NextDay, "01-01-2000"}, MoveCase{"28-02-2000", Move::NextDay, "29-02-2000"},
        MoveCase{"01-03-2000", Move::PreviousDay, "29-02-2000"},
        MoveCase{"01-01-1900", Move::PreviousDay, "31-12-1899"},
        MoveCase{"15-01-1900", Move::PreviousMonth, "15-12-1899"}));

// The caption changes its form at 2000, and the way back shows that the date itself is not taken
// from a misread short year.
TEST_F(NavigationTest, ShortFormRoundTripOverTheCenturyTurn) {
    EnterDates(U("15-06-1975"), U("15-12-1999"));
    EXPECT_EQ(f.D2.caption, U("15-12-99"));
    model.PressButton(f.NastMscBtn);
    EXPECT_EQ(f.D2.caption, U("15-01-2000"));
    model.PressButton(f.PoprzMscBtn);
    EXPECT_EQ(f.D2.caption, U("15-12-99"));
    EXPECT_EQ(f.DT2.caption, U("Środa"));
}

TEST_F(NavigationTest, ArrowsWithoutBirthDateOnlySaySo) {
    // Day 36526 is 01-01-2000, so 36600 is 74 days later, 15-03-2000. An arrow that quietly moved
    // to today would show up in the captions below.
    platform.today = 36600;  // the day changed since the start
    for (const Control* button : {&f.NastepnyBtn, &f.PoprzedniBtn, &f.NastMscBtn, &f.PoprzMscBtn}) {
        model.PressButton(*button);
        EXPECT_EQ(Message(), kNoBirthDateMessage);
        EXPECT_EQ(f.D2.caption, U("01-01-2000"));
        EXPECT_EQ(f.DT2.caption, U("Sobota"));
        EXPECT_EQ(model.readout().computationDate, 36526);
        EXPECT_EQ(f.Wynik.caption, kNoData);
    }
}

// Unlike the arrows, this button moves the date without a birth date, and it shows no message; the
// Home key moves too but does report it.
TEST_F(NavigationTest, TodayButtonWithoutBirthDateMovesSilently) {
    platform.today = 36600;
    model.PressButton(f.DzisBtn);
    EXPECT_EQ(f.D2.caption, FormatDate(36600));
    EXPECT_EQ(f.DT2.caption, WeekdayName(36600));
    EXPECT_EQ(model.readout().computationDate, 36600);
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(f.Wynik.caption, kNoData);
}

TEST_F(NavigationTest, HomeWithoutBirthDateMovesAndSaysSo) {
    platform.today = 36600;
    Key(keys::kHome);
    EXPECT_EQ(f.D2.caption, FormatDate(36600));
    EXPECT_EQ(Message(), kNoBirthDateMessage);
}

TEST_F(NavigationTest, TodayButtonRecomputesWithBirthDate) {
    EnterDates(U("15-06-1975"), U("05-01-2001"));
    EnterBirthDate(U("junk"));  // leaves a message up
    ASSERT_FALSE(Message().isEmpty());
    model.PressButton(f.DzisBtn);
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));
    // From 15-06-1975 to 01-01-2000 is 8966 days, and counting both ends makes 8967.
    EXPECT_EQ(f.Wynik.caption, U("8967"));
    EXPECT_EQ(Message(), QString());  // the click hid it first
}

// The window is first filled with a verdict, a chart date and a message, so that the empty values
// checked at the end are the work of the clear command.
TEST_F(NavigationTest, ClearEmptiesTheReadout) {
    EnterDates(U("15-06-1975"), U("05-01-2001"));
    WindowModelTestAccess::LookupDayVerdict(model);
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Chart));  // the chart shows its date
    model.PressButton(f.OKBtnKom);
    ASSERT_EQ(f.DataWyl.caption, U("05-01-2001"));
    EnterBirthDate(U("junk"));
    // Today now differs from both the start date and the entered one, so the date shown after
    // clearing can come only from the platform.
    platform.today = 36600;

    Key(keys::F(9));

    EXPECT_EQ(f.D1.caption, QString());
    EXPECT_EQ(f.DT1.caption, QString());
    EXPECT_EQ(f.D2.caption, FormatDate(36600));
    EXPECT_EQ(f.DT2.caption, WeekdayName(36600));
    EXPECT_EQ(f.Wynik.caption, kNoData);
    for (const Control* c : {&f.FizZnak, &f.EmoZnak, &f.IntZnak}) EXPECT_EQ(c->caption, QString());
    for (const Control* c : {&f.FizProcent, &f.EmoProcent, &f.IntProcent}) EXPECT_EQ(c->caption, kNoData);
    EXPECT_EQ(f.DataWyl.caption, QString());
    // After clearing, the readout's birth date is today's number while its caption is empty. The
    // number alone therefore does not tell that no birth date is set.
    EXPECT_EQ(model.readout().birthDate, 36600);
    EXPECT_EQ(model.readout().computationDate, 36600);
    EXPECT_EQ(model.readout().verdict, QString());
    EXPECT_EQ(Message(), QString());
}

}  // namespace
}  // namespace kalvenrum::testing
