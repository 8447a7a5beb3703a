// The exit question and the close requests of the window.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

#include "shell/keys.h"

namespace kalvenrum::testing {
namespace {

using ExitTest = ModelTest;

// Puts the exit question to a window model on a fake platform and answers it with buttons, keys
// and close requests, then checks the controls, the window level and whether the program quit.
// ExpectAsking holds how the open question must look and serves both the button test and the close
// request cases. The later tests lay the exit question over another open question and check that
// the lower one outlives it. This set is compared for equality with the disabled controls, so one
// name too many fails as surely as one too few; TakBtn and NieBtn are not in it, since they must
// stay answerable.
const std::set<std::string> kDisabledByExitQuestion =
    NameSet({"D1Btn",        "D1",         "DT1",         "D2Btn",      "D2",         "DT2",      "DzisBtn",
             "PodsumujBtn",  "DoPlikuBtn", "FizLabel",    "FizZnak",    "FizProcent", "FizDown",  "FizUp",
             "EmoLabel",     "EmoZnak",    "EmoProcent",  "EmoDown",    "EmoUp",      "IntLabel", "IntZnak",
             "IntProcent",   "IntDown",    "IntUp",       "Freeware",   "Wynik",      "Tessware", "NastepnyBtn",
             "PoprzedniBtn", "NastMscBtn", "PoprzMscBtn", "WyjscieBtn", "PomocBtn"});

// Uses EXPECT throughout, so one wrong control does not hide the state of the others. The question
// is shown in the ordinary message panel, which is why KomunikatINFO, Logo and WersjaLabel have to
// be hidden meanwhile.
void ExpectAsking(const WindowModel& model, const Okienko& f) {
    EXPECT_TRUE(model.exitQuestionOpen());
    EXPECT_TRUE(f.TakBtn.visible);
    EXPECT_TRUE(f.NieBtn.visible);
    EXPECT_TRUE(f.KomunikatPanel.visible);
    EXPECT_TRUE(f.KomunikatLabel.visible);
    EXPECT_FALSE(f.KomunikatINFO.visible);
    EXPECT_FALSE(f.Logo.visible);
    EXPECT_FALSE(f.WersjaLabel.visible);
    EXPECT_EQ(f.KomunikatLabel.caption, QString::fromUtf8("Czy na pewno chcesz wyjść ?"));
    // Both buttons must be stacked above the panel, which is visible at the same time and could
    // otherwise cover them.
    EXPECT_GT(f.TakBtn.z, f.KomunikatPanel.z);
    EXPECT_GT(f.NieBtn.z, f.KomunikatPanel.z);
}

TEST_F(ExitTest, ExitButtonAsksWithTheWindowOnTop) {
    WindowModelTestAccess::ShowHelp(model, QStringLiteral("pomoc"));
    model.PressButton(f.WyjscieBtn);
    EXPECT_FALSE(model.HelpShowing());
    ExpectAsking(model, f);
    EXPECT_EQ(Disabled(), kDisabledByExitQuestion);
    // Exactly one call, raising the window; the matching false comes with Nie.
    EXPECT_EQ(platform.topmostCalls, std::vector<bool>{true});
    EXPECT_GE(platform.repaints, 1);
    EXPECT_EQ(platform.restores, 0);
    EXPECT_FALSE(platform.quit);
}

TEST_F(ExitTest, MinimisedWindowIsRestoredFirst) {
    platform.minimized = true;
    WindowModelTestAccess::AskExit(model);
    EXPECT_EQ(platform.restores, 1);
    EXPECT_FALSE(platform.minimized);
}

// Runs two rounds on one model, so anything the first answer left behind would show up in the
// second comparison with the same snapshot.
TEST_F(ExitTest, NieRestoresEveryControlAndTheWindowLevel) {
    const std::string before = Snapshot();
    for (bool byKey : {false, true}) {
        WindowModelTestAccess::AskExit(model);
        if (byKey) {
            // KeyPress takes the character by reference and may set it to 0 to swallow it, so it
            // needs a variable and not a constant.
            int ch = keys::kEscape;
            model.KeyPress(nullptr, ch);
        } else {
            model.PressButton(f.NieBtn);
        }
        EXPECT_FALSE(model.exitQuestionOpen());
        WindowModelTestAccess::SetCaption(model, &Okienko::KomunikatLabel, QString());  // the hidden label keeps the question
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(platform.topmostCalls.back(), false);
        EXPECT_FALSE(platform.quit);
    }
    // Raised and lowered once per round. The extra parentheses keep the preprocessor from
    // splitting the macro argument at the commas inside the braces.
    EXPECT_EQ(platform.topmostCalls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ExitTest, TakOrEnterEndsTheProgram) {
    for (bool byKey : {false, true}) {
        // A new platform and model per round, as the first answer already ends the program. The
        // platform is declared first and so is destroyed after the model that was built on it.
        FakePlatform p;
        WindowModel m(p);
        WindowModelTestAccess::AskExit(m);
        if (byKey) {
            int ch = keys::kEnter;
            m.KeyPress(nullptr, ch);
            EXPECT_EQ(ch, 0);
        } else {
            m.PressButton(m.form().TakBtn);
        }
        EXPECT_EQ(p.quitCalls, 1);
        EXPECT_FALSE(m.exitQuestionOpen());
    }
}

// The two buttons are made visible by hand, so what holds the presses back is that no question is
// open, not that the buttons are hidden. An empty topmostCalls shows that Nie does not lower a
// window that was never raised.
TEST_F(ExitTest, TakAndNieWithoutAQuestionDoNothing) {
    WindowModelTestAccess::SetVisible(model, &Okienko::TakBtn, true);
    WindowModelTestAccess::SetVisible(model, &Okienko::NieBtn, true);
    model.PressButton(f.TakBtn);
    model.PressButton(f.NieBtn);
    EXPECT_FALSE(platform.quit);
    EXPECT_TRUE(platform.topmostCalls.empty());
}

struct CloseCase {
    ViewMode viewMode;
    bool fromUser;
};

// GoogleTest finds this overload by argument type and prints a failing case with it, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << "screen " << static_cast<int>(c.viewMode)
        << (c.fromUser ? ", closed by the user" : ", closed by the system");
}

class CloseRequestTest : public CommandsTest, public ::testing::WithParamInterface<CloseCase> {};

// A close request from a summary or chart screen must first lead back to the readout and ask
// there. The result has to be the same for both values of fromUser.
TEST_P(CloseRequestTest, NeverQuitsAndAsksOnTheMainScreen) {
    if (GetParam().viewMode != ViewMode::Readout) {
        ASSERT_TRUE(OpenSummaryScreen(GetParam().viewMode));
    }
    // An old message is left up on purpose: the question must replace its caption, and after Nie
    // the panel must be hidden rather than show the old text again.
    WindowModelTestAccess::ShowMessage(model, QStringLiteral("stary komunikat"));
    model.CloseRequest(GetParam().fromUser);
    EXPECT_FALSE(platform.quit);
    EXPECT_EQ(model.screen().view, ViewMode::Readout);
    EXPECT_FALSE(f.PodsumujTytul.visible);
    EXPECT_FALSE(model.screen().chartShown);
    ExpectAsking(model, f);

    model.PressButton(f.NieBtn);
    EXPECT_FALSE(platform.quit);
    EXPECT_TRUE(f.D1Btn.visible);
    EXPECT_TRUE(f.D1Btn.enabled);
    EXPECT_FALSE(f.KomunikatPanel.visible);
}

// Three screens times two origins of the request, six cases in all.
INSTANTIATE_TEST_SUITE_P(Screens, CloseRequestTest,
                         ::testing::Values(CloseCase{ViewMode::Readout, true}, CloseCase{ViewMode::Readout, false},
                                           CloseCase{ViewMode::Summary, true}, CloseCase{ViewMode::Summary, false},
                                           CloseCase{ViewMode::Chart, true}, CloseCase{ViewMode::Chart, false}));

TEST_F(ExitTest, ExitQuestionOverAnOpenQuestionKeepsItAnswerable) {
    // The open question is put together by hand, step by step: commands disabled, answer box
    // shown, pending question set.
    WindowModelTestAccess::DisableMainControls(model);
    WindowModelTestAccess::AskQuestion(model, QStringLiteral("?"), QStringLiteral("   "));
    WindowModelTestAccess::SetPendingQuestion(model, Question::ReportFileName);
    model.CloseRequest(true);
    model.PressButton(f.NieBtn);
    // The question's commands stay disabled until it is answered.
    EXPECT_FALSE(f.D1Btn.enabled);
    EXPECT_FALSE(f.WersjaLabel.visible);
    EXPECT_TRUE(f.OKBtn.visible);
    int ch = keys::kEnter;
    // With the exit question gone, Enter in the answer box reaches the question below it, and
    // settling that one is what enables the commands again.
    model.KeyPress(&f.PytajText, ch);
    EXPECT_NE(model.pendingQuestion(), Question::ReportFileName);
    EXPECT_TRUE(Disabled().empty());
    EXPECT_TRUE(f.WersjaLabel.visible);
}

// The answer box keeps the focus under the exit question. OK, Anuluj and
// Enter there must not settle the question meanwhile (that would enable the
// commands under the exit question); Esc there says Nie.
TEST_F(ExitTest, QuestionUnderTheExitQuestionWaitsForTakOrNie) {
    enum class Act { Ok, Anuluj, Enter, Esc };
    for (Act act : {Act::Ok, Act::Anuluj, Act::Enter, Act::Esc}) {
        FakePlatform p;
        WindowModel m(p);
        const Okienko& form = m.form();
        m.PressButton(form.D2Btn);  // no birth date: an answer would show a message
        ASSERT_EQ(m.pendingQuestion(), Question::ComputationDate);
        m.CloseRequest(true);
        // Used by the two key cases; for Ok and Anuluj the value is set but not read.
        int ch = act == Act::Enter ? keys::kEnter : keys::kEscape;
        switch (act) {
        case Act::Ok: m.PressButton(form.OKBtn); break;
        case Act::Anuluj: m.PressButton(form.AnulujBtn); break;
        case Act::Enter:
        case Act::Esc: m.KeyPress(&form.PytajText, ch); break;
        }
        // Names the failing round in the output: 0 is Ok, 1 Anuluj, 2 Enter and 3 Esc.
        const int i = static_cast<int>(act);
        EXPECT_EQ(m.pendingQuestion(), Question::ComputationDate) << i;
        EXPECT_TRUE(form.PytajText.visible) << i;
        EXPECT_FALSE(form.D1Btn.enabled) << i;
        EXPECT_EQ(p.quitCalls, 0) << i;
        if (act == Act::Enter || act == Act::Esc) {
            EXPECT_EQ(ch, 0) << i;  // swallowed
        }
        // Esc has already answered Nie here. After the other three acts the exit question is still
        // up, so Nie is pressed for them, and both ways reach the last checks with it closed.
        if (act == Act::Esc) {
            EXPECT_FALSE(m.exitQuestionOpen());
            EXPECT_FALSE(form.TakBtn.visible);
        } else {
            EXPECT_TRUE(m.exitQuestionOpen()) << i;
            EXPECT_FALSE(form.NastepnyBtn.enabled) << i;
            EXPECT_EQ(form.KomunikatLabel.caption, QString::fromUtf8("Czy na pewno chcesz wyjść ?")) << i;
            m.PressButton(form.NieBtn);
        }
        // After Nie the question is answered as usual.
        int esc = keys::kEscape;
        // The same key that meant Nie above now cancels the date question, because nothing lies
        // over it any more.
        m.KeyPress(&form.PytajText, esc);
        EXPECT_NE(m.pendingQuestion(), Question::ComputationDate) << i;
        EXPECT_TRUE(form.D1Btn.enabled) << i;
        EXPECT_FALSE(form.KomunikatPanel.visible) << i;
    }
}

}  // namespace
}  // namespace kalvenrum::testing
