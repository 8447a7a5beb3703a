// The summary screen and the switch to the chart screen and back.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

namespace kalvenrum::testing {
namespace {

// Drives the window from the readout to the summary screen, on to the chart screen and back,
// comparing captions, visibility and figures at each stop. Each test starts from SetUp, so the
// birth date 15-06-1975 and the fake today 01-01-2000 are in place before its first key. F5 or the
// summary button builds the summary, the OK button leaves it, and ValueLines gives the tests the
// right-hand texts line by line. States that cannot be typed in are set through
// WindowModelTestAccess just before the key that has to cope with them.
class SummaryScreenTest : public CommandsTest {
protected:
    // 15-06-1975 on 01-01-2000: day 8967; -73,1% rising, +100,0% and -99,0% falling.
    void SetUp() override {
        // The base class loads the model first, so the question answered below meets a window that
        // is already set up.
        CommandsTest::SetUp();
        EnterBirthDate(U("15-06-1975"));
    }
    // An index into the result is a line number of the label, counted from 0. The tests use
    // value(i) where a missing line should compare as an empty string, and [i] after the size is
    // asserted.
    QStringList ValueLines() const { return f.PodsumujLabelP.caption.split(LineBreak); }
};

// Kept as names rather than member pointers, so that a failing check can print which control
// stayed visible.
const char* const kHiddenOnSummary[] = {"AnulujBtn",
                                        "BelkaDown",
                                        "BelkaUp",
                                        "Freeware",
                                        "D1",
                                        "D1Btn",
                                        "D1Label",
                                        "D2",
                                        "D2Btn",
                                        "D2Label",
                                        "DiagLabel",
                                        "DoPlikuBtn",
                                        "DT1",
                                        "DT1Label",
                                        "DT2",
                                        "DT2Label",
                                        "DzisBtn",
                                        "EmoPodklad",
                                        "EmoDown",
                                        "EmoUp",
                                        "EmoLabel",
                                        "EmoZnak",
                                        "EmoProcent",
                                        "FizPodklad",
                                        "FizDown",
                                        "FizUp",
                                        "FizLabel",
                                        "FizZnak",
                                        "FizProcent",
                                        "IntPodklad",
                                        "IntDown",
                                        "IntUp",
                                        "IntLabel",
                                        "IntZnak",
                                        "IntProcent",
                                        "KomunikatPanel",
                                        "KomunikatLabel",
                                        "Logo",
                                        "NagrywamLabel",
                                        "NastepnyBtn",
                                        "PoprzedniBtn",
                                        "NieBtn",
                                        "Tessware",
                                        "PodsumujBtn",
                                        "PomocBtn",
                                        "Procenty",
                                        "PytajLabel",
                                        "PytajPanel",
                                        "PytajText",
                                        "TakBtn",
                                        "WersjaLabel",
                                        "WyjscieBtn",
                                        "Wynik",
                                        "WynikLabel",
                                        "LiniaBialaPozioma",
                                        "LiniaBialaPionowa",
                                        "LiniaSzaraPozioma",
                                        "LiniaSzaraPionowa"};

// The rejected answer leaves 15-06-1975 in force, so the summary is still built for day 8967, and
// the message it raised has to be gone.
TEST_F(SummaryScreenTest, ReplacesTheReadoutByTheSummary) {
    EnterBirthDate(U("junk"));  // a message is up before the press
    model.PressButton(f.PodsumujBtn);

    EXPECT_EQ(model.screen().view, ViewMode::Summary);
    for (const char* name : kHiddenOnSummary) EXPECT_FALSE(C(name).visible) << name;
    for (const char* name : {"PodsumujTytul", "PodsumujPanel", "PodsumujLabelL", "PodsumujLabelP", "PodsumujLabelD",
                             "OKBtnKom", "NastMscBtn", "PoprzMscBtn", "WykresBtn"}) {
        EXPECT_TRUE(C(name).visible) << name;
    }
    EXPECT_EQ(f.OKBtnKom.left, 6840);
    EXPECT_EQ(f.PodsumujTytul.caption, U("------     PODSUMOWANIE     ------"));
    EXPECT_FALSE(model.screen().messageShown);

    const QStringList values = ValueLines();
    // Fatal on purpose: the plain indexing below would run past the end of a shorter list.
    ASSERT_EQ(values.size(), 11);
    EXPECT_EQ(values[1], U("Niedziela, 15 Czerwca 1975 roku"));
    EXPECT_EQ(values[3], U("Sobota, 1 Stycznia 2000 roku "));
    EXPECT_EQ(values[5], U("8967 dni"));
    // Compared character by character: the minus is an en dash, the decimal sign a comma, and the
    // longer +100,0% is followed by five blanks instead of seven.
    EXPECT_EQ(values[7], U("–73,1%       ===   Tendencja zwyżkowa"));
    EXPECT_EQ(values[8], U("+100,0%     ===   Tendencja spadkowa"));
    EXPECT_EQ(values[9], U("–99,0%       ===   Tendencja spadkowa"));
    EXPECT_EQ(f.PodsumujLabelL.caption.split(LineBreak).value(5), U("LICZBA DNI ŻYCIA:"));
    EXPECT_EQ(f.PodsumujLabelD.caption, U("PROGNOZA:\r\n»  ") + f.DiagLabel.caption + U("  «"));
    // An empty forecast would also satisfy the comparison above, so its presence is checked
    // separately.
    EXPECT_FALSE(f.DiagLabel.caption.isEmpty());
    EXPECT_EQ(model.readout().verdict, f.DiagLabel.caption);
}

TEST_F(SummaryScreenTest, HeaderShowsThePersonName) {
    WindowModelTestAccess::SetPersonName(model, U("JAN KOWALSKI"));
    Key(keys::F(5));
    EXPECT_EQ(f.PodsumujTytul.caption, U("------     JAN KOWALSKI     ------"));
}

// Two reasons for staying on the readout: no birth date at all, and a birth date that the
// recomputation started by F5 rejects.
TEST_F(SummaryScreenTest, NotBuiltWithoutDataOrWhenTheRecomputationComplains) {
    // F9 drops the birth date entered by SetUp, which is why the next F5 asks for one.
    Key(keys::F(9));
    Key(keys::F(5));
    EXPECT_EQ(model.screen().view, ViewMode::Readout);
    EXPECT_FALSE(f.PodsumujPanel.visible);
    EXPECT_EQ(Message(), kNoBirthDateMessage);

    // A birth date out of range, as a stored person may bring it.
    WindowModelTestAccess::SetCaption(model, &Okienko::D1, U("01-01-1500"));
    Key(keys::F(5));
    EXPECT_EQ(model.screen().view, ViewMode::Readout);
    EXPECT_FALSE(f.PodsumujPanel.visible);
    EXPECT_TRUE(Message().contains(U("Data urodzenia poza zakresem.")));
    // The rejected date was replaced by today, so birth and computation date coincide and the day
    // of life is 1: the day of birth itself counts as the first day.
    EXPECT_EQ(f.D1.caption, U("01-01-2000"));
    EXPECT_EQ(f.Wynik.caption, U("1"));

    Key(keys::F(5));  // the next press finds nothing to complain about
    EXPECT_EQ(model.screen().view, ViewMode::Summary);
    EXPECT_EQ(ValueLines().value(5), U("DZIEŃ URODZENIA"));
}

// Birth on 15-06-1975 and computation on 30-06-1975 share month and year, which rules the chart
// out; one month later, on 30-07-1975, it is offered.
TEST_F(SummaryScreenTest, NoChartButtonInTheMonthAndYearOfBirth) {
    EnterComputationDate(U("30-06-1975"));
    Key(keys::F(5));
    EXPECT_FALSE(f.WykresBtn.visible);
    EXPECT_FALSE(model.readout().chartAllowed);

    model.PressButton(f.NastMscBtn);  // 30-07-1975, still on the summary screen
    // The summary is closed and opened again, so the button is judged on a freshly built screen.
    model.PressButton(f.OKBtnKom);
    Key(keys::F(5));
    EXPECT_TRUE(f.WykresBtn.visible);
    EXPECT_TRUE(model.readout().chartAllowed);
}

TEST_F(SummaryScreenTest, MonthButtonsRecomputeButLeaveTheArrowsAndTexts) {
    Key(keys::F(5));
    // Texts and trends are saved before the date moves, to be compared with what the recomputation
    // leaves behind.
    const QString values = f.PodsumujLabelP.caption;
    const std::array<bool, 3> trends{model.readout().cycles[0].rising, model.readout().cycles[1].rising,
                                     model.readout().cycles[2].rising};

    model.SetButtonValue(f.NastMscBtn, true);
    EXPECT_EQ(f.D2.caption, U("01-02-2000"));
    // January has 31 days, so day 8967 becomes 8967 + 31 = 8998.
    EXPECT_EQ(f.Wynik.caption, U("8998"));
    EXPECT_EQ(f.PodsumujLabelP.caption, values);
    // The recomputation must not bring back the arrows, which belong to the readout hidden behind
    // the summary.
    for (const Control* c : {&f.FizUp, &f.FizDown, &f.EmoUp, &f.EmoDown, &f.IntUp, &f.IntDown}) {
        EXPECT_FALSE(c->visible);
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<bool, 3>{model.readout().cycles[0].rising, model.readout().cycles[1].rising,
                                   model.readout().cycles[2].rising}),
              trends);

    // Rebuilt on the summary screen, the tendencies still come from the readout.
    Key(keys::F(5));
    EXPECT_EQ(model.screen().view, ViewMode::Summary);
    const QStringList lines = ValueLines();
    EXPECT_EQ(lines.value(5), U("8998 dni"));
    // The percentages have moved with the date, so just the end of the line is compared.
    EXPECT_TRUE(lines.value(7).endsWith(U("Tendencja zwyżkowa")));
    EXPECT_TRUE(lines.value(8).endsWith(U("Tendencja spadkowa")));

    // Back on the readout, the arrows agree with the tendencies: the first cycle rises, the second
    // falls.
    model.PressButton(f.OKBtnKom);
    EXPECT_TRUE(f.FizUp.visible);
    EXPECT_FALSE(f.FizDown.visible);
    EXPECT_TRUE(f.EmoDown.visible);
}

TEST_F(SummaryScreenTest, PressOnTheSummaryTextsRecomputesTheAgeOnly) {
    Key(keys::F(5));
    for (const Control* label : {&f.PodsumujLabelL, &f.PodsumujLabelP}) {
        // Both values are spoiled for each label in turn, so what is found afterwards can come
        // from this press alone.
        WindowModelTestAccess::Readout(model).age.clear();
        WindowModelTestAccess::Readout(model).chartAllowed = false;
        model.MouseDown(*label, keys::kLeftButton, 0, 10, 10);
        // 24 years reach 15-06-1999 and 6 months 15-12-1999; from there to 01-01-2000 it is 18
        // days with both ends counted.
        EXPECT_EQ(model.readout().age, U("24 LATA\r\n6 MIESIĘCY\r\n18 DNI"));
        EXPECT_TRUE(model.readout().chartAllowed);
        EXPECT_EQ(PopUp(), QString());
    }
}

TEST_F(SummaryScreenTest, ChartScreenAndBackToTheSummary) {
    Key(keys::F(5));
    const QString left = f.PodsumujLabelL.caption, right = f.PodsumujLabelP.caption;
    Key(keys::F(8));  // the forecast is up, its key not yet released
    // Without the forecast up, the later check that the chart screen takes it down would prove
    // nothing.
    ASSERT_TRUE(model.screen().forecastShown);
    const int focusRequests = model.focusRequest();

    model.PressButton(f.WykresBtn);
    EXPECT_EQ(model.screen().view, ViewMode::Chart);
    EXPECT_TRUE(model.screen().chartShown);
    EXPECT_FALSE(f.PodsumujLabelL.visible);
    EXPECT_FALSE(f.PodsumujLabelP.visible);
    EXPECT_TRUE(f.PodsumujLabelD.visible);
    EXPECT_EQ(f.PodsumujTytul.caption, U("------     WYKRES     ------"));
    EXPECT_TRUE(f.Wykres.visible);
    EXPECT_EQ(model.focus(), &f.Wykres);
    EXPECT_GT(model.focusRequest(), focusRequests);
    EXPECT_EQ(f.DataWyl.caption, U("01-01-2000"));
    EXPECT_FALSE(f.WykresBtn.visible);
    EXPECT_TRUE(f.PodsumujBtn.visible);
    // The summary button moves into the place of the hidden chart button and serves as the way
    // back.
    EXPECT_EQ(f.PodsumujBtn.left, f.WykresBtn.left);
    EXPECT_EQ(f.PodsumujBtn.top, f.WykresBtn.top);
    EXPECT_FALSE(model.screen().forecastShown);

    model.SetButtonValue(f.NastMscBtn, true);  // the date moves, the summary stays
    // The header is written anew on return and takes up this name, while the saved texts on both
    // sides must come back unchanged.
    WindowModelTestAccess::SetPersonName(model, U("ANNA"));
    model.PressButton(f.PodsumujBtn);
    EXPECT_EQ(model.screen().view, ViewMode::Summary);
    EXPECT_EQ(f.PodsumujTytul.caption, U("------     ANNA     ------"));
    EXPECT_FALSE(f.Wykres.visible);
    EXPECT_EQ(model.focus(), nullptr);
    EXPECT_TRUE(f.PodsumujLabelL.visible);
    EXPECT_TRUE(f.PodsumujLabelP.visible);
    EXPECT_FALSE(f.PodsumujBtn.visible);
    EXPECT_TRUE(f.WykresBtn.visible);
    EXPECT_EQ(f.PodsumujLabelL.caption, left);
    EXPECT_EQ(f.PodsumujLabelP.caption, right);

    model.PressButton(f.WykresBtn);
    // The chart's date label follows the month step made during the first visit.
    EXPECT_EQ(f.DataWyl.caption, U("01-02-2000"));
    model.PressButton(f.OKBtnKom);
    EXPECT_EQ(model.screen().view, ViewMode::Readout);
    // Leaving for the readout puts the summary button back in its own place.
    EXPECT_EQ(f.PodsumujBtn.left, 4320);
    EXPECT_EQ(f.PodsumujBtn.top, 240);
    EXPECT_TRUE(f.PodsumujBtn.visible);
}

}  // namespace
}  // namespace kalvenrum::testing
