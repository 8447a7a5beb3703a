// The keyboard commands of the main window and of the chart surface.
#include "tests/support/model_fixture.h"

#include <vector>

namespace kalvenrum::testing {
namespace {

// PrintTo uses the values as indexes into its table of texts, so a new outcome needs a text at the
// same position there, besides its own branch in Check.
enum class Outcome {
    Nothing,
    AsksBirthDate,
    AsksComputationDate,
    Today,
    Summary,
    Chart,
    Forecast,
    Cleared,
    ExitQuestion,
    PreviousDay,
    NextDay,
    PreviousMonth,
    NextMonth,
};

// One row of the key tables. Letters are given by their capital's character code, and shift is a
// mask that may join several modifiers, as in kAlt | keys::kCtrl.
struct KeyCase {
    int key;
    int shift;
    Outcome outcome;
};

// GoogleTest finds this through argument-dependent lookup and uses it to describe the parameter of
// a failing case, so it must stay in the same namespace as KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) {
    static const char* const outcomes[] = {
        "nothing",
        "asks the birth date",
        "asks the computation date",
        "today",
        "summary",
        "chart",
        "forecast",
        "cleared",
        "exit question",
        "previous day",
        "next day",
        "previous month",
        "next month",
    };
    *os << "key " << c.key;
    // Arrows, Home and Enter get no name here and show up as their bare number.
    if (c.key >= 'A' && c.key <= 'Z') *os << " '" << static_cast<char>(c.key) << "'";
    // The F number comes from the distance to F1, which relies on consecutive codes: F10 is nine
    // after F1, and adding one gives 10.
    if (c.key >= keys::F(1) && c.key <= keys::F(12)) *os << " F" << c.key - keys::F(1) + 1;
    *os << ", shift " << c.shift << ": " << outcomes[static_cast<int>(c.outcome)];
}

constexpr int kAlt = keys::kAlt;

// A started window with a readout, and the keys' cases for the tables.
class KeyboardTest : public CommandsTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // The base set-up has to run first, because EnterDates already works on the window it
    // prepares.
    void SetUp() override {
        CommandsTest::SetUp();
        // The computation date differs from the fixture's today, 01-01-2000, so the Today outcome
        // cannot pass by standing still. Being in January, it also makes a step one month back
        // cross into the year before.
        EnterDates(U("15-06-1975"), U("05-01-2001"));
    }

    // Checks the visible effect of a key. The snapshot in before matters just for Nothing, and
    // must be taken right before the key, after any screen changes that lead up to it.
    void Check(Outcome outcome, const std::string& before) {
        // There is no default branch, so compilers that warn about unhandled enumerators can point
        // out an outcome that was added without a check.
        switch (outcome) {
        case Outcome::Nothing: EXPECT_EQ(Snapshot(), before); break;
        case Outcome::AsksBirthDate: EXPECT_EQ(model.pendingQuestion(), Question::BirthDate); break;
        case Outcome::AsksComputationDate: EXPECT_EQ(model.pendingQuestion(), Question::ComputationDate); break;
        case Outcome::Today: EXPECT_EQ(f.D2.caption, U("01-01-2000")); break;
        case Outcome::Summary:
            EXPECT_EQ(model.screen().view, ViewMode::Summary);
            EXPECT_TRUE(f.PodsumujLabelD.visible);
            break;
        case Outcome::Chart:
            EXPECT_EQ(model.screen().view, ViewMode::Chart);
            EXPECT_TRUE(f.Wykres.visible);
            break;
        case Outcome::Forecast:
            EXPECT_TRUE(model.screen().forecastShown);
            EXPECT_TRUE(PopUp().startsWith(U("PROGNOZA:")));
            break;
        case Outcome::Cleared: EXPECT_EQ(f.D1.caption, QString()); break;
        case Outcome::ExitQuestion:
            EXPECT_TRUE(model.exitQuestionOpen());
            EXPECT_TRUE(f.TakBtn.visible);
            // The key may only ask; quitting has to wait for the answer.
            EXPECT_FALSE(platform.quit);
            break;
        case Outcome::PreviousDay: EXPECT_EQ(f.D2.caption, U("04-01-2001")); break;
        case Outcome::NextDay: EXPECT_EQ(f.D2.caption, U("06-01-2001")); break;
        // From 05-01-2001 one month back is 05-12-2000: the day stays and the year changes along
        // with the month.
        case Outcome::PreviousMonth: EXPECT_EQ(f.D2.caption, U("05-12-2000")); break;
        case Outcome::NextMonth: EXPECT_EQ(f.D2.caption, U("05-02-2001")); break;
        }
    }

    // Returns a result instead of asserting by itself, so that ASSERT_TRUE in the caller ends the
    // test there and reports which view F5 left behind.
    [[nodiscard]] ::testing::AssertionResult OpenSummary() {
        Key(keys::F(5));
        if (model.screen().view == ViewMode::Summary) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "F5 left ViewMode " << static_cast<int>(model.screen().view);
    }
    // Goes by way of the summary because F6 does nothing on the readout, as the readout table
    // states. If the summary fails to open, its message is passed on and F6 is not sent.
    [[nodiscard]] ::testing::AssertionResult OpenChart() {
        if (auto summary = OpenSummary(); !summary) return summary;
        Key(keys::F(6));
        if (model.screen().view == ViewMode::Chart) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "F6 left ViewMode " << static_cast<int>(model.screen().view);
    }
};

using ReadoutKeyTest = KeyboardTest;

// ReadoutKeyTest, SummaryKeyTest and ChartKeyTest are aliases of one class, but GoogleTest
// registers suites by the written name, so each table feeds just its own test.
TEST_P(ReadoutKeyTest, RunsItsCommand) {
    const std::string before = Snapshot();
    Key(GetParam().key, GetParam().shift);
    Check(GetParam().outcome, before);
}

// Letter commands need Alt and nothing else: U alone and U with Alt and Ctrl do nothing. Function
// keys and arrows are looser, as F5 with Alt, F8 with Shift and Left with Ctrl still work. F6 and
// Alt+K do nothing because the chart opens from the summary. Up moves to the next month, Down to
// the previous one.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadoutKeyTest,
    ::testing::Values(KeyCase{'U', kAlt, Outcome::AsksBirthDate}, KeyCase{'B', kAlt, Outcome::AsksComputationDate},
                      KeyCase{'Z', kAlt, Outcome::Today}, KeyCase{'S', kAlt, Outcome::Summary},
                      KeyCase{'D', kAlt, Outcome::Forecast}, KeyCase{'C', kAlt, Outcome::Cleared},
                      KeyCase{'W', kAlt, Outcome::ExitQuestion}, KeyCase{'K', kAlt, Outcome::Nothing},
                      KeyCase{'U', 0, Outcome::Nothing}, KeyCase{'U', kAlt | keys::kCtrl, Outcome::Nothing},
                      KeyCase{'D', keys::kShift, Outcome::Nothing}, KeyCase{keys::F(2), 0, Outcome::AsksBirthDate},
                      KeyCase{keys::F(3), 0, Outcome::AsksComputationDate}, KeyCase{keys::F(4), 0, Outcome::Today},
                      KeyCase{keys::F(5), 0, Outcome::Summary}, KeyCase{keys::F(5), kAlt, Outcome::Summary},
                      KeyCase{keys::F(6), 0, Outcome::Nothing}, KeyCase{keys::F(8), 0, Outcome::Forecast},
                      KeyCase{keys::F(8), keys::kShift, Outcome::Forecast}, KeyCase{keys::F(9), 0, Outcome::Cleared},
                      KeyCase{keys::F(10), 0, Outcome::ExitQuestion}, KeyCase{keys::kLeft, 0, Outcome::PreviousDay},
                      KeyCase{keys::kRight, 0, Outcome::NextDay}, KeyCase{keys::kUp, 0, Outcome::NextMonth},
                      KeyCase{keys::kDown, 0, Outcome::PreviousMonth},
                      KeyCase{keys::kLeft, keys::kCtrl, Outcome::PreviousDay},
                      KeyCase{keys::kRight, kAlt, Outcome::NextDay}, KeyCase{keys::kHome, 0, Outcome::Today},
                      KeyCase{keys::kEnter, 0, Outcome::Nothing}));

// On the summary screen only the summary's own commands answer.
using SummaryKeyTest = KeyboardTest;

TEST_P(SummaryKeyTest, OnlySummaryCommandsAnswer) {
    ASSERT_TRUE(OpenSummary());
    // Taken once the summary is open; a snapshot from the readout would count the change of screen
    // as an effect of the key.
    const std::string before = Snapshot();
    Key(GetParam().key, GetParam().shift);
    Check(GetParam().outcome, before);
    // Names the important effects outright, so the test does not rest on the snapshot alone: no
    // change of screen, no date question and no exit question.
    if (GetParam().outcome == Outcome::Nothing) {
        EXPECT_EQ(model.screen().view, ViewMode::Summary);
        EXPECT_EQ(model.pendingQuestion(), std::nullopt);
        EXPECT_FALSE(model.exitQuestionOpen());
    }
}

// F6 and Alt+K, idle on the readout, open the chart here, while F10 and Alt+W, which ask about
// leaving there, are idle. Alt+F4 does ask from this screen and has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Keys, SummaryKeyTest,
    ::testing::Values(KeyCase{keys::F(2), 0, Outcome::Nothing}, KeyCase{keys::F(3), 0, Outcome::Nothing},
                      KeyCase{keys::F(4), 0, Outcome::Nothing}, KeyCase{keys::F(7), 0, Outcome::Nothing},
                      KeyCase{keys::F(9), 0, Outcome::Nothing}, KeyCase{keys::F(10), 0, Outcome::Nothing},
                      KeyCase{keys::F(11), 0, Outcome::Nothing}, KeyCase{keys::F(12), 0, Outcome::Nothing},
                      KeyCase{keys::kLeft, 0, Outcome::Nothing}, KeyCase{keys::kRight, 0, Outcome::Nothing},
                      KeyCase{keys::kUp, 0, Outcome::Nothing}, KeyCase{keys::kDown, 0, Outcome::Nothing},
                      KeyCase{keys::kHome, 0, Outcome::Nothing}, KeyCase{'U', kAlt, Outcome::Nothing},
                      KeyCase{'B', kAlt, Outcome::Nothing}, KeyCase{'Z', kAlt, Outcome::Nothing},
                      KeyCase{'L', kAlt, Outcome::Nothing}, KeyCase{'C', kAlt, Outcome::Nothing},
                      KeyCase{'W', kAlt, Outcome::Nothing}, KeyCase{keys::F(6), 0, Outcome::Chart},
                      KeyCase{'K', kAlt, Outcome::Chart}, KeyCase{keys::F(8), 0, Outcome::Forecast},
                      KeyCase{'D', kAlt, Outcome::Forecast}));

// The chart surface takes only a few of the window's keys.
using ChartKeyTest = KeyboardTest;

TEST_P(ChartKeyTest, OnlyTheChartSubsetAnswers) {
    ASSERT_TRUE(OpenChart());
    const std::string before = Snapshot();
    // ChartKey sends the key to the chart surface; Key, used to get here, goes to the window,
    // which answers a different set.
    ChartKey(GetParam().key, GetParam().shift);
    Check(GetParam().outcome, before);
}

// F5 and Alt+S lead back to the summary. F6 and Alt+K are idle, as the chart is already up.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChartKeyTest,
    ::testing::Values(KeyCase{keys::F(2), 0, Outcome::Nothing}, KeyCase{keys::F(6), 0, Outcome::Nothing},
                      KeyCase{keys::F(9), 0, Outcome::Nothing}, KeyCase{keys::F(10), 0, Outcome::Nothing},
                      KeyCase{keys::kLeft, 0, Outcome::Nothing}, KeyCase{keys::kUp, 0, Outcome::Nothing},
                      KeyCase{keys::kHome, 0, Outcome::Nothing}, KeyCase{'U', kAlt, Outcome::Nothing},
                      KeyCase{'K', kAlt, Outcome::Nothing}, KeyCase{'W', kAlt, Outcome::Nothing},
                      KeyCase{keys::F(5), 0, Outcome::Summary}, KeyCase{'S', kAlt, Outcome::Summary},
                      KeyCase{keys::F(8), 0, Outcome::Forecast}, KeyCase{'D', kAlt, Outcome::Forecast}));

TEST_F(KeyboardTest, KeysWaitWhileTheExitQuestionIsOpen) {
    Key(keys::F(10));
    ASSERT_TRUE(model.exitQuestionOpen());
    const std::string before = Snapshot();
    // The list ends with Alt+F4 and F10, the keys that open this very question: pressed again,
    // they must neither answer it nor change anything else.
    for (const auto& [key, shift] : std::vector<std::pair<int, int>>{{keys::F(2), 0},
                                                                     {'U', kAlt},
                                                                     {keys::F(9), 0},
                                                                     {keys::kLeft, 0},
                                                                     {keys::kHome, 0},
                                                                     {keys::F(5), 0},
                                                                     {keys::F(8), 0},
                                                                     {'D', kAlt},
                                                                     {keys::F(4), kAlt},
                                                                     {keys::F(10), 0}}) {
        Key(key, shift);
        // Compared after each key and against the same first snapshot, so the earliest failure
        // names the key that made the change.
        EXPECT_EQ(Snapshot(), before) << key << " " << shift;
    }
    EXPECT_FALSE(model.screen().forecastShown);
    EXPECT_FALSE(platform.quit);
    KeyPress(nullptr, keys::kEscape);  // Nie still answers
    EXPECT_FALSE(model.exitQuestionOpen());
    EXPECT_FALSE(f.TakBtn.visible);
}

TEST_F(KeyboardTest, AltF4LeadsToTheQuestionFromEveryScreen) {
    // Unscoped, so that a failure can print the screen as a number, from 0 for Readout to 4 for
    // Question. Inside this test the enumerator Question hides the type of the same name.
    enum Screen { Readout, Summary, Chart, ChartFocus, Question };
    // The rounds share one window, so each must end on the readout with its questions closed, or
    // the next would start from the wrong screen.
    for (Screen screen : {Readout, Summary, Chart, ChartFocus, Question}) {
        if (screen == Summary) {
            ASSERT_TRUE(OpenSummary());
        }
        if (screen == Chart || screen == ChartFocus) {
            ASSERT_TRUE(OpenChart());
        }
        if (screen == Question) model.PressButton(f.D1Btn);

        // Chart and ChartFocus show the same screen and differ in who gets the key: the window or
        // the chart surface.
        if (screen == ChartFocus) {
            ChartKey(keys::F(4), kAlt);
        } else {
            Key(keys::F(4), kAlt);
        }
        EXPECT_TRUE(model.exitQuestionOpen()) << screen;
        EXPECT_TRUE(f.TakBtn.visible) << screen;
        EXPECT_FALSE(platform.quit) << screen;
        // The question takes the window back to the readout, even from the chart. The next round's
        // OpenSummary starts from there.
        EXPECT_EQ(model.screen().view, ViewMode::Readout) << screen;
        EXPECT_FALSE(f.PodsumujPanel.visible) << screen;
        KeyPress(nullptr, keys::kEscape);
        ASSERT_FALSE(model.exitQuestionOpen());
        // The exit question lies over the one opened by D1Btn, so Escape deals with the former
        // first and AnulujBtn then ends the latter.
        if (screen == Question) model.PressButton(f.AnulujBtn);
    }
    // A count over all five rounds, which would also show a quit that the checks inside the loop
    // had missed.
    EXPECT_EQ(platform.quitCalls, 0);
}

TEST_F(KeyboardTest, HomeRecomputesAfterTheTodayButton) {
    // The counter has been running since before the test body, so just the difference from here on
    // says anything about Home.
    const int repaints = platform.repaints;
    Key(keys::kHome);
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));
    // The days from 15-06-1975 to 01-01-2000 with both ends counted: 24 years of 365 days make
    // 8760, six leap days 8766, the 200 days from 15-06-1999 8966, and the first day itself 8967.
    EXPECT_EQ(f.Wynik.caption, U("8967"));
    EXPECT_GE(platform.repaints - repaints, 2);  // the button's and the key's own
    EXPECT_EQ(Message(), QString());
}

}  // namespace
}  // namespace kalvenrum::testing
