// The question panel and the message panel.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

#include "shell/keys.h"

namespace kalvenrum::testing {
namespace {

using PanelsTest = ModelTest;

// Compared as a whole with the set of disabled controls, so a control wrongly added to the
// disabling fails the test just as one left out does.
const std::set<std::string> kMainControls =
    NameSet({"D1Btn",      "D1",       "DT1",     "D2Btn",      "D2",      "DT2",        "DzisBtn",  "PodsumujBtn",
             "DoPlikuBtn", "FizLabel", "FizZnak", "FizProcent", "FizDown", "FizUp",      "EmoLabel", "EmoZnak",
             "EmoProcent", "EmoDown",  "EmoUp",   "IntLabel",   "IntZnak", "IntProcent", "IntDown",  "IntUp"});
// Logo is not in this set; ExpectClosed checks it separately.
const std::set<std::string> kHiddenByQuestion =
    NameSet({"WynikLabel", "Wynik", "Tessware", "PomocBtn", "WyjscieBtn", "NastepnyBtn", "PoprzedniBtn", "NastMscBtn",
             "PoprzMscBtn", "WersjaLabel"});

class QuestionTest : public ModelTest {
protected:
    // Opens a question the way its callers do.
    void Open(Question question, const QString& proposal = QStringLiteral("12-03-80")) {
        // The order follows the callers: disable, switch the mode, show the text, then record the
        // kind. AskQuestion is not given the kind, and with none recorded OK and Anuluj would only
        // enable the controls again.
        WindowModelTestAccess::DisableMainControls(model);
        WindowModelTestAccess::EnterQuestionMode(model);
        WindowModelTestAccess::AskQuestion(model, QStringLiteral("\r\nPYTANIE"), proposal);
        WindowModelTestAccess::SetPendingQuestion(model, question);
    }
    // States the full resting state after a question: panel hidden, covered controls back, lines
    // at full height, nothing disabled, no focus and no pending kind. Each way of closing a
    // question is held to it.
    void ExpectClosed() {
        for (const char* name : {"PytajLabel", "PytajPanel", "PytajText", "OKBtn", "AnulujBtn"}) {
            EXPECT_FALSE(C(name).visible) << name;
        }
        for (const std::string& name : kHiddenByQuestion) EXPECT_TRUE(C(name).visible) << name;
        EXPECT_TRUE(f.Logo.visible);
        EXPECT_EQ(f.LiniaSzaraPionowa.height, 4290);
        EXPECT_EQ(f.LiniaBialaPionowa.height, 4290);
        EXPECT_TRUE(Disabled().empty());
        EXPECT_EQ(model.focus(), nullptr);
        EXPECT_EQ(model.pendingQuestion(), std::nullopt);
    }
};

TEST_F(QuestionTest, OpenQuestionSelectsTheProposalAndClearsThePromptArea) {
    // Kept to show that opening the question raises the request number, not just that the focus
    // ends up on the box.
    const int requests = model.focusRequest();
    Open(Question::ComputationDate, QStringLiteral("01-02-2003"));
    EXPECT_EQ(f.PytajText.caption, QStringLiteral("01-02-2003"));
    EXPECT_EQ(f.PytajLabel.caption, QStringLiteral("\r\nPYTANIE"));
    EXPECT_EQ(model.focus(), &f.PytajText);
    EXPECT_EQ(model.answerSelection().start, 0);
    // The whole proposal is selected: "01-02-2003" has 10 characters.
    EXPECT_EQ(model.answerSelection().length, 10);
    EXPECT_GT(model.focusRequest(), requests);
    for (const char* name : {"PytajLabel", "PytajPanel", "PytajText", "OKBtn", "AnulujBtn"}) {
        EXPECT_TRUE(C(name).visible) << name;
    }
    for (const std::string& name : kHiddenByQuestion) EXPECT_FALSE(C(name).visible) << name;
    // The two vertical lines shrink from 4290 to 2400 while the question is open.
    EXPECT_EQ(f.LiniaSzaraPionowa.height, 2400);
    EXPECT_EQ(f.LiniaBialaPionowa.height, 2400);
    EXPECT_EQ(Disabled(), kMainControls);
}

TEST_F(QuestionTest, OkAnswersThePendingQuestionOnce) {
    // A question asked over another replaces it: the answer goes to the last.
    Open(Question::ReportDayCount);
    // Only the kind is replaced; the box still holds the default proposal "12-03-80". That text
    // turning up as the person's name shows that the last kind decides where the answer goes.
    WindowModelTestAccess::SetPendingQuestion(model, Question::PersonName);
    model.PressButton(f.OKBtn);
    EXPECT_EQ(model.personName(), QStringLiteral("12-03-80"));
    EXPECT_EQ(model.pendingQuestion(), std::nullopt);
    ExpectClosed();
    // The second press finds no pending kind, so the name stays and the window remains in its
    // resting state.
    model.PressButton(f.OKBtn);  // nothing is pending any more
    EXPECT_EQ(model.personName(), QStringLiteral("12-03-80"));
    ExpectClosed();
}

TEST_F(QuestionTest, EnterInTheAnswerBoxIsOkForEveryKind) {
    for (Question question : {Question::ReportFileName, Question::ReportDayCount, Question::PersonName}) {
        Open(question, QStringLiteral("   "));  // a blank answer asks nothing further
        int ch = keys::kEnter;
        // KeyPress takes the character by reference and sets it to 0 when it has used the key, so
        // the box does not handle it as well.
        model.KeyPress(&f.PytajText, ch);
        EXPECT_EQ(ch, 0);
        EXPECT_NE(model.pendingQuestion(), question);
        ExpectClosed();
        // Enter does the work of OK without leaving the button drawn as pressed.
        EXPECT_FALSE(f.OKBtn.pressed);
    }
}

TEST_F(QuestionTest, OkOnTheBirthDateGoesToTheDateEntry) {
    Open(Question::BirthDate, QStringLiteral("   "));
    // Taken after the question is open, so the rise checked below belongs to the answer.
    const int repaints = platform.repaints;
    model.PressButton(f.OKBtn);
    EXPECT_NE(model.pendingQuestion(), Question::BirthDate);
    ExpectClosed();
    EXPECT_GT(platform.repaints, repaints);
    EXPECT_TRUE(f.D1.caption.isEmpty());  // a blank answer changes nothing
}

// The proposal is a valid date on purpose: had either way of closing accepted it, the birth date
// caption would no longer be empty.
TEST_F(QuestionTest, AnulujAndEscCloseWithoutAnswering) {
    for (bool byKey : {false, true}) {
        Open(Question::BirthDate, QStringLiteral("15-06-75"));
        if (byKey) {
            int ch = keys::kEscape;
            model.KeyPress(&f.PytajText, ch);
            EXPECT_EQ(ch, 0);
        } else {
            model.PressButton(f.AnulujBtn);
        }
        EXPECT_NE(model.pendingQuestion(), Question::BirthDate);
        EXPECT_TRUE(f.D1.caption.isEmpty());
        ExpectClosed();
    }
}

// With no question pending the character must come back unchanged, Enter included, so that the box
// can treat it as ordinary input.
TEST_F(QuestionTest, EnterWithNoQuestionIsLeftToTheAnswerBox) {
    int ch = keys::kEnter;
    model.KeyPress(&f.PytajText, ch);
    EXPECT_EQ(ch, keys::kEnter);
    int other = 'a';
    model.KeyPress(&f.PytajText, other);
    EXPECT_EQ(other, 'a');
}

// Disabling by hand without a pending kind gives the buttons nothing to answer. The snapshot taken
// at the start must return in full, so any side effect besides enabling is caught.
TEST_F(QuestionTest, OkOrAnulujWithNoFlagOnlyEnables) {
    const std::string initial = Snapshot();
    for (const Control* button : {&f.OKBtn, &f.AnulujBtn}) {
        WindowModelTestAccess::DisableMainControls(model);
        ASSERT_EQ(Disabled(), kMainControls);
        model.PressButton(*button);
        EXPECT_EQ(Snapshot(), initial);
    }
}

TEST_F(QuestionTest, EscInTheWindowCancelsTheQuestion) {
    Open(Question::ComputationDate);
    int ch = keys::kEscape;
    // A null control means the key arrived at the window itself, so Esc cancels even when the
    // answer box did not receive it.
    model.KeyPress(nullptr, ch);
    EXPECT_EQ(ch, 0);
    ExpectClosed();
}

// The help text is shown first to prove that a message takes its place. The observer must then
// have seen one text only, which shows that help is not reported to it.
TEST_F(PanelsTest, MessageStandsInPlaceOfTheLogoUntilClicked) {
    QStringList seen;
    model.SetMessageObserver([&](const QString& m) { seen << m; });
    WindowModelTestAccess::ShowHelp(model, QStringLiteral("pomoc"));
    WindowModelTestAccess::ShowMessage(model, QStringLiteral("\r\nBłąd"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("\r\nBłąd")});
    EXPECT_FALSE(model.HelpShowing());
    EXPECT_FALSE(f.Logo.visible);
    EXPECT_FALSE(f.WersjaLabel.visible);
    for (const char* name : {"KomunikatPanel", "KomunikatINFO", "KomunikatLabel"}) {
        EXPECT_TRUE(C(name).visible) << name;
    }
    EXPECT_EQ(f.KomunikatLabel.caption, QStringLiteral("\r\nBłąd"));
    EXPECT_TRUE(model.screen().messageShown);
    for (const ControlEntry& e : OkienkoControls()) {
        const Control& c = f.*(e.member);
        if (&c != &f.KomunikatPanel && c.design->container == f.My_prawy.design->name) {
            EXPECT_GT(f.KomunikatPanel.z, c.z) << e.name;
        }
    }

    // The click goes to the label, and it must hide all three parts of the message and bring back
    // the logo and version.
    model.Click(f.KomunikatLabel);
    for (const char* name : {"KomunikatPanel", "KomunikatINFO", "KomunikatLabel"}) {
        EXPECT_FALSE(C(name).visible) << name;
    }
    EXPECT_TRUE(f.Logo.visible);
    EXPECT_TRUE(f.WersjaLabel.visible);
    EXPECT_FALSE(model.screen().messageShown);
}

TEST_F(PanelsTest, EnterInTheWindowDismissesTheMessage) {
    WindowModelTestAccess::ShowMessage(model, QStringLiteral("x"));
    int ch = keys::kEnter;
    model.KeyPress(nullptr, ch);
    EXPECT_EQ(ch, 0);
    EXPECT_FALSE(f.KomunikatPanel.visible);
    EXPECT_FALSE(model.screen().messageShown);
}

// While the exit question is open, neither a click nor a direct call to HideMessage removes the
// message. Answering Nie clears it and leaves the program running.
TEST_F(PanelsTest, MessageDuringTheExitQuestionStaysUntilAnswered) {
    WindowModelTestAccess::AskExit(model);
    WindowModelTestAccess::ShowMessage(model, QStringLiteral("x"));
    model.Click(f.KomunikatLabel);
    WindowModelTestAccess::HideMessage(model);
    EXPECT_TRUE(f.KomunikatLabel.visible);
    EXPECT_TRUE(f.TakBtn.visible);
    model.PressButton(f.NieBtn);
    EXPECT_FALSE(f.KomunikatLabel.visible);
    EXPECT_FALSE(platform.quit);
}

}  // namespace
}  // namespace kalvenrum::testing
