// The picture-button protocol, the return from the summary and chart
// screens, and the timer.
#include "tests/support/model_fixture.h"

#include "shell/keys.h"
#include "tests/support/window_model_access.h"

namespace kalvenrum::testing {
namespace {

using ButtonsTest = ModelTest;

// Only a change to pressed runs a command. The snapshot covers the model, and the platform's
// records are checked separately because a command could call out without changing a control.
TEST_F(ButtonsTest, SettingAnyButtonToNotPressedDoesNothing) {
    const std::string before = Snapshot();
    for (const ControlEntry& e : OkienkoControls()) {
        const Control& c = f.*(e.member);
        if (c.design->kind != ControlKind::PictureButton) continue;
        model.SetButtonValue(c, false);
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(platform.topmostCalls.empty());
    EXPECT_FALSE(platform.quit);
    EXPECT_EQ(platform.repaints, 0);
}

TEST_F(ButtonsTest, PressRunsTheCommandOnceAndSpringsBack) {
    model.SetButtonValue(f.WyjscieBtn, true);
    EXPECT_FALSE(f.WyjscieBtn.pressed);
    // Comparing the whole list shows that the command ran once: a second run would have added
    // another entry.
    EXPECT_EQ(platform.topmostCalls, std::vector<bool>{true});
    EXPECT_TRUE(model.exitQuestionOpen());
}

TEST_F(ButtonsTest, EveryButtonSpringsBackAfterItsCommand) {
    for (const ControlEntry& e : OkienkoControls()) {
        if ((f.*(e.member)).design->kind != ControlKind::PictureButton) continue;
        // Each button gets a fresh model, since the command of the one before may have changed the
        // screen or asked to quit. The platform is declared before the model that is built on it,
        // so it is destroyed after it.
        FakePlatform p;
        WindowModel m(p);
        ASSERT_TRUE(m.Load());
        // A birth date is entered through the ordinary question, so that the commands needing one
        // run with it instead of stopping at the message that it is unknown.
        m.PressButton(m.form().D1Btn);
        m.TextChanged(m.form().PytajText, QStringLiteral("15-06-1975"));
        m.PressButton(m.form().OKBtn);
        // The list gives a member pointer, which is applied to this model's own form; the
        // fixture's control would not belong to m.
        const Control& button = m.form().*(e.member);
        m.SetButtonValue(button, true);
        EXPECT_FALSE(button.pressed) << e.name;
    }
}

// The events name the window's own controls: those of another form, alike
// in every other way, change nothing here nor there.
TEST_F(ButtonsTest, ControlsOfAnotherFormAreNotThisWindows) {
    // The two forms have the same controls with the same names, so the model can tell them apart
    // only by identity. A lookup by name would let the presses below open the exit question or the
    // birth date question.
    ASSERT_TRUE(model.Load());
    const Okienko other = MakeOkienko();
    const std::string before = Snapshot();
    const QString otherAnswer = other.PytajText.caption;
    model.SetButtonValue(other.WyjscieBtn, true);
    model.PressButton(other.D1Btn);
    model.TextChanged(other.PytajText, QStringLiteral("15-06-1975"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(model.exitQuestionOpen());
    EXPECT_EQ(model.pendingQuestion(), std::nullopt);
    EXPECT_FALSE(other.WyjscieBtn.pressed);
    EXPECT_EQ(other.PytajText.caption, otherAnswer);
}

// The key goes to no particular control, yet Enter answers the exit question. Exactly one quit
// call shows that the key and the click it causes do not both run the command.
TEST_F(ButtonsTest, KeyThatPressesAButtonRunsExactlyItsClick) {
    WindowModelTestAccess::AskExit(model);
    KeyPress(nullptr, keys::kEnter);  // presses TakBtn
    EXPECT_EQ(platform.quitCalls, 1);
    EXPECT_FALSE(f.TakBtn.pressed);
}

// The button belongs to the summary and chart screens. Pressing it without either open must not
// run the return, which would show and hide controls.
TEST_F(ButtonsTest, OkOnTheMainScreenChangesNothing) {
    const std::string before = Snapshot();
    model.PressButton(f.OKBtnKom);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(model.screen().view, ViewMode::Readout);
}

// The two screens differ in one respect after the return: from the chart the surface is hidden at
// once, from the summary it stays up until the next timer tick.
struct ReturnCase {
    ViewMode viewMode;
    bool chartSurfaceAfter;  // Wykres still visible right after the return
};

// GoogleTest finds this function by its name and argument types and uses it to print the parameter
// in failure messages; without it the struct would appear as raw bytes.
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << "screen " << static_cast<int>(c.viewMode) << (c.chartSurfaceAfter ? ", chart surface kept" : "");
}

// Joins the fixture that can open the screens with the parameter, so one test body serves both
// ways back.
class ReturnToMainTest : public CommandsTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToMainTest, OkBringsBackTheMainScreen) {
    ASSERT_TRUE(OpenSummaryScreen(GetParam().viewMode));
    // Forced for both screens, so that a hidden surface after the return is the work of the return
    // and not of its having been hidden before.
    WindowModelTestAccess::SetVisible(model, &Okienko::Wykres, true);  // the summary may leave it up until the timer
    model.PressButton(f.OKBtnKom);

    // The view and the chart flag are reset even where the surface is still visible. The timer
    // relies on that flag to take it down.
    EXPECT_EQ(model.screen().view, ViewMode::Readout);
    EXPECT_FALSE(model.screen().chartShown);
    EXPECT_EQ(f.Wykres.visible, GetParam().chartSurfaceAfter);
    for (const char* name : {"PodsumujTytul", "PodsumujPanel", "PodsumujLabelL", "PodsumujLabelP", "PodsumujLabelD",
                             "OKBtnKom", "WykresBtn"}) {
        EXPECT_FALSE(C(name).visible) << name;
    }
    for (const char* name : {"Freeware",
                             "D1",
                             "D1Btn",
                             "D1Label",
                             "D2",
                             "D2Btn",
                             "D2Label",
                             "DoPlikuBtn",
                             "DT1",
                             "DT1Label",
                             "DT2",
                             "DT2Label",
                             "DzisBtn",
                             "FizLabel",
                             "FizZnak",
                             "FizProcent",
                             "EmoLabel",
                             "EmoZnak",
                             "EmoProcent",
                             "IntLabel",
                             "IntZnak",
                             "IntProcent",
                             "Logo",
                             "PoprzedniBtn",
                             "NastepnyBtn",
                             "PoprzMscBtn",
                             "NastMscBtn",
                             "Tessware",
                             "PodsumujBtn",
                             "PomocBtn",
                             "WersjaLabel",
                             "WyjscieBtn",
                             "Wynik",
                             "WynikLabel",
                             "LiniaSzaraPozioma",
                             "LiniaBialaPozioma",
                             "LiniaSzaraPionowa",
                             "LiniaBialaPionowa",
                             "FizPodklad",
                             "EmoPodklad",
                             "IntPodklad"}) {
        EXPECT_TRUE(C(name).visible) << name;
    }
    // Visibility alone would not show a button left in the wrong place, so the positions are
    // checked as well.
    EXPECT_EQ(f.OKBtnKom.left, 5640);
    EXPECT_EQ(f.PodsumujBtn.left, 4320);
    EXPECT_EQ(f.PodsumujBtn.top, 240);

    // The timer then takes the chart surface down.
    model.Timer();
    EXPECT_FALSE(f.Wykres.visible);
}

// Each case runs the whole test with its own fixture, so nothing is carried over from the summary
// to the chart.
INSTANTIATE_TEST_SUITE_P(Screens, ReturnToMainTest,
                         ::testing::Values(ReturnCase{ViewMode::Summary, true}, ReturnCase{ViewMode::Chart, false}));

TEST_F(ButtonsTest, EnterOnTheChartScreenReturnsToTheMainScreen) {
    ASSERT_TRUE(model.Load());
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Chart));
    ASSERT_EQ(model.focus(), &f.Wykres);  // the chart screen gives the surface the keyboard
    // The counter is read before the key, because the focus pointer alone does not tell that a new
    // request was made. Only a rise is required, not a certain number of steps.
    const int request = model.focusRequest();
    KeyPress(&f.Wykres, keys::kEnter);
    EXPECT_EQ(model.screen().view, ViewMode::Readout);
    EXPECT_FALSE(f.Wykres.visible);
    EXPECT_TRUE(f.D1Btn.visible);
    // The surface that had the keyboard is now hidden, so it must not remain the focused control.
    EXPECT_EQ(model.focus(), nullptr);
    EXPECT_GT(model.focusRequest(), request);
}

TEST_F(ButtonsTest, ReturnShowsOneArrowPerCycleByItsTendency) {
    ASSERT_TRUE(model.Load());
    // One flag for each cycle, 1 for rising. {1, 0, 1} expects the up arrow for the first and
    // third cycle and the down arrow for the second.
    const int combos[][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}};
    for (const auto& t : combos) {
        // Opened anew on each pass, because the previous pass ended on the main screen.
        ASSERT_TRUE(OpenSummaryScreen(ViewMode::Summary));
        // Set after the summary is open, so the return has to choose the arrows from the readout
        // as it is at that moment.
        WindowModelTestAccess::Readout(model).cycles[0].rising = t[0] == 1;
        WindowModelTestAccess::Readout(model).cycles[1].rising = t[1] == 1;
        WindowModelTestAccess::Readout(model).cycles[2].rising = t[2] == 1;
        model.PressButton(f.OKBtnKom);
        // Both arrays keep the order of the readout's cycles, so index i means the same cycle in
        // all three.
        const Control* ups[] = {&f.FizUp, &f.EmoUp, &f.IntUp};
        const Control* downs[] = {&f.FizDown, &f.EmoDown, &f.IntDown};
        for (int i = 0; i < 3; ++i) {
            // Both arrows are checked, since showing the right one without hiding the other would
            // leave two for a cycle.
            EXPECT_EQ(ups[i]->visible, t[i] == 1) << i;
            EXPECT_EQ(downs[i]->visible, t[i] == 0) << i;
        }
    }
}

// The surface and the flag are set directly, which separates the timer's rule from the screens
// that normally set them.
TEST_F(ButtonsTest, TimerHidesTheChartSurfaceOnlyWhenNoChartIsShown) {
    WindowModelTestAccess::SetVisible(model, &Okienko::Wykres, true);
    WindowModelTestAccess::Screen(model).chartShown = true;
    // A tick while the chart is shown must leave the surface alone, or the chart would vanish from
    // under the user.
    model.Timer();
    EXPECT_TRUE(f.Wykres.visible);
    WindowModelTestAccess::Screen(model).chartShown = false;
    // Only the flag has changed since the last tick, so it alone decides that the surface goes.
    model.Timer();
    EXPECT_FALSE(f.Wykres.visible);
}

}  // namespace
}  // namespace kalvenrum::testing
