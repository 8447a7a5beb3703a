// The pop-up help panel: the readouts' texts, the rules that open and close
// it, its size and place.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

#include "core/biorhythm/cycles.h"
#include "shell/keys.h"

namespace kalvenrum::testing {
namespace {

using HelpTest = ModelTest;

// The arrow texts carry these 35 hyphens as their first and last lines, and the captions are
// compared exactly, so one hyphen more or less fails those cases.
QString Dashes() { return QString(35, QLatin1Char('-')); }

// One readout and the text it puts up. The control is a name because the test needs it twice: C()
// turns it into the control to press and MemberOf() into the member to make visible.
struct HelpCase {
    const char* control;
    // The lines are joined with "\r\n", so an empty entry stands for a blank line: {"a", "", "b"}
    // becomes "a\r\n\r\nb".
    QStringList lines;
};

// Runs a press and a release over one control after another on the same model. The checks after
// the release also make sure that the next case starts with the panel down and its caption empty.
TEST_F(HelpTest, EachReadoutShowsItsTextWhileHeld) {
    // FizUp's first line has a leading space before the hyphens, which the other five arrow texts
    // lack. The comparison is exact, so the space has to stay here as long as the panel shows it.
    const HelpCase cases[] = {
        {"D1",
         {"Tutaj pojawia się data urodzenia.", "Aby ustawić datę musisz nacisnąć", "przycisk 'Data urodzenia'",
          "i podać swoją datę urodzenia."}},
        {"D2",
         {"Tutaj pojawia się data wyliczenia biorytmu", "(najczęściej data dzisiejsza).",
          "Aby ustawić datę musisz nacisnąć przycisk", "'Data biorytmu' i podać datę."}},
        {"DT1",
         {"Tutaj pojawia się nazwa dnia tygodnia", "dla daty urodzenia.", "",
          "Dzień tygodnia jest wyliczany automatycznie."}},
        {"DT2",
         {"Tutaj pojawia się nazwa dnia tygodnia", "dla daty biorytmu.", "",
          "Dzień tygodnia jest wyliczany automatycznie."}},
        {"FizLabel",
         {"Po prawej stronie od napisu", "'Fizyczny'", "pojawiają się informacje dotyczące", "biorytmu fizycznego."}},
        {"EmoLabel",
         {"Po prawej stronie od napisu", "'Emocjonalny'", "pojawiają się informacje dotyczące",
          "biorytmu emocjonalnego."}},
        {"IntLabel",
         {"Po prawej stronie od napisu", "'Intelektualny'", "pojawiają się informacje dotyczące",
          "biorytmu intelektualnego."}},
        {"FizProcent", {"W tym miejscu pojawia się liczba, która", "procentowo określa biorytm fizyczny."}},
        {"EmoProcent", {"W tym miejscu pojawia się liczba, która", "procentowo określa biorytm emocjonalny."}},
        {"IntProcent", {"W tym miejscu pojawia się liczba, która", "procentowo określa biorytm intelektualny."}},
        {"FizUp", {" " + Dashes(), "Biorytm fizyczny", "ma tendencję wzrostową.", Dashes()}},
        {"FizDown", {Dashes(), "Biorytm fizyczny", "ma tendencję zniżkową.", Dashes()}},
        {"EmoUp", {Dashes(), "Biorytm emocjonalny", "ma tendencję wzrostową.", Dashes()}},
        {"EmoDown", {Dashes(), "Biorytm emocjonalny", "ma tendencję zniżkową.", Dashes()}},
        {"IntUp", {Dashes(), "Biorytm intelektualny", "ma tendencję wzrostową.", Dashes()}},
        {"IntDown", {Dashes(), "Biorytm intelektualny", "ma tendencję zniżkową.", Dashes()}},
        {"PodsumujLabelD", {"Prognoza ogólnego samopoczucia", "w dniu wyznaczenia biorytmu."}},
    };
    for (const HelpCase& hc : cases) {
        const Control& c = C(hc.control);
        // The arrows and the footer are not all up at start.
        WindowModelTestAccess::SetVisible(model, MemberOf(hc.control), true);
        model.MouseDown(c, keys::kLeftButton, 0, 10, 10);
        EXPECT_TRUE(model.HelpShowing()) << hc.control;
        EXPECT_TRUE(f.Inne.visible) << hc.control;
        EXPECT_EQ(f.InneLabel.caption, hc.lines.join(QStringLiteral("\r\n"))) << hc.control;
        EXPECT_EQ(f.InneLabel.align, Align::Center) << hc.control;
        // The press was made with the left button and the release comes with the right one: taking
        // the panel down must not depend on which button is let go.
        model.MouseUp(c, keys::kRightButton, 0, 10, 10);
        EXPECT_FALSE(model.HelpShowing()) << hc.control;
        EXPECT_FALSE(f.Inne.visible) << hc.control;
        // Hiding has to empty the caption too, not just drop the panel's visibility.
        EXPECT_TRUE(f.InneLabel.caption.isEmpty()) << hc.control;
    }
}

// A release over a control whose press may put up the pop-up takes it down;
// a release over the pop-up itself, or over any other control, leaves it.
TEST_F(HelpTest, ReleaseTakesThePopUpDownOverTheControlsThatPutItUp) {
    // The set is wider than the readouts of the first test: it also holds the rating signs, the
    // chart and labels such as Logo. A control whose release should start or stop hiding the
    // pop-up needs its name added or removed here.
    const std::set<std::string> releasing{
        "D1",
        "D2",
        "DT1",
        "DT2",
        "FizLabel",
        "EmoLabel",
        "IntLabel",
        "FizProcent",
        "EmoProcent",
        "IntProcent",
        "FizUp",
        "FizDown",
        "EmoUp",
        "EmoDown",
        "IntUp",
        "IntDown",
        "FizZnak",
        "EmoZnak",
        "IntZnak",
        "PodsumujLabelD",
        "PodsumujTytul",
        "Wykres",
        "Wynik",
        "PodsumujLabelL",
        "PodsumujLabelP",
        "Tessware",
        "Freeware",
        "WersjaLabel",
        "Logo",
    };
    // Gathers the names that did hide the pop-up, so the one comparison at the end catches both a
    // listed control that fails to hide it and an unlisted one that does.
    std::set<std::string> released;
    for (const ControlEntry& e : OkienkoControls()) {
        const Control& c = f.*(e.member);
        // Making the control visible and enabled keeps the result from depending on the state it
        // happens to have at this point of the loop.
        WindowModelTestAccess::SetVisible(model, e.member, true);
        WindowModelTestAccess::SetEnabled(model, e.member, true);
        // Put up afresh in each round, since the release before may have taken it down, and put up
        // directly, so that the release is tested without a press over the same control.
        WindowModelTestAccess::ShowHelp(model, QStringLiteral("pomoc"));
        model.MouseUp(c, keys::kLeftButton, 0, 10, 10);
        if (!model.HelpShowing()) released.insert(e.name);
    }
    EXPECT_EQ(released, releasing);
}

// Two separate reasons for a readout to stay silent: first the right button with help mode off,
// then the left button with help mode on.
TEST_F(HelpTest, RightButtonAndInstructionsModeShowNothingOnReadouts) {
    for (const char* name : {"D1", "FizProcent", "FizZnak", "IntUp"}) {
        model.MouseDown(C(name), keys::kRightButton, 0, 0, 0);
        EXPECT_FALSE(model.HelpShowing()) << name;
    }
    // With a text already up, HelpShowing() could not tell whether a press did anything. The
    // caption can: a readout's own text would replace this one.
    WindowModelTestAccess::ShowHelp(model, QStringLiteral("instrukcja"));
    WindowModelTestAccess::Screen(model).helpMode = true;
    for (const char* name : {"D1", "FizProcent", "EmoZnak"}) {
        model.MouseDown(C(name), keys::kLeftButton, 0, 0, 0);
        EXPECT_EQ(f.InneLabel.caption, QStringLiteral("instrukcja")) << name;
    }
}

// The counterpart of the test above: here help mode is on and the button is the right one, and
// both presses must still change the caption.
TEST_F(HelpTest, FooterAndChartLegendShowForAnyButtonEvenInInstructionsMode) {
    WindowModelTestAccess::Screen(model).helpMode = true;
    WindowModelTestAccess::SetVisible(model, &Okienko::PodsumujLabelD, true);
    model.MouseDown(f.PodsumujLabelD, keys::kRightButton, 0, 0, 0);
    EXPECT_TRUE(f.InneLabel.caption.startsWith(QString::fromUtf8("Prognoza ogólnego")));
    WindowModelTestAccess::SetVisible(model, &Okienko::Wykres, true);
    // No release comes between the two presses, so the legend has to replace the footer's text in
    // a panel that is still up.
    model.MouseDown(f.Wykres, keys::kRightButton, 0, 0, 0);
    EXPECT_TRUE(f.InneLabel.caption.startsWith(QStringLiteral("   Co widzimy na wykresie ?\r\n")));
    // The check above covers just the first line. Counting the middle dots (U+00B7) notices an
    // entry lost or added further down.
    EXPECT_EQ(f.InneLabel.caption.count(QChar(0x00B7)), 19);
}

TEST_F(HelpTest, LegendIsLeftAlignedAndTheNextTextCentredAgain) {
    model.MouseDown(f.EmoZnak, keys::kLeftButton, 0, 0, 0);
    EXPECT_EQ(f.InneLabel.caption, RatingLegend());
    EXPECT_EQ(f.InneLabel.align, Align::Left);
    // Showing the legend in the pop-up must leave the legendShown flag alone.
    EXPECT_FALSE(model.screen().legendShown);
    model.MouseUp(f.EmoZnak, keys::kLeftButton, 0, 0, 0);
    EXPECT_FALSE(model.HelpShowing());

    model.MouseDown(f.D2, keys::kLeftButton, 0, 0, 0);
    // The label was left-aligned by the legend a moment ago, so this passes only if showing a text
    // sets the alignment anew. Without the legend first, a leftover Center would hide the
    // difference.
    EXPECT_EQ(f.InneLabel.align, Align::Center);
}

// The label is 90 wide per character of its longest line and 195 high per line. The second text
// has four lines, the blank one included, and its longest has ten characters: 900 by 780 for the
// label, 1380 by 1260 for the panel.
TEST_F(HelpTest, PanelIsTheLabelPlus480CentredOnTheOuterWindow) {
    struct Case {
        QString text;
        int labelWidth, labelHeight;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), 3 * 90, 195},
        {QStringLiteral("ab\r\nabcdefghij\r\n\r\nx"), 10 * 90, 4 * 195},
    };
    for (const Case& c : cases) {
        // The second text goes up over the first without a hide between them, so size and place
        // must be worked out again for each text.
        WindowModelTestAccess::ShowHelp(model, c.text);
        EXPECT_EQ(f.InneLabel.width, c.labelWidth);
        EXPECT_EQ(f.InneLabel.height, c.labelHeight);
        EXPECT_EQ(f.Inne.width, c.labelWidth + 480);
        EXPECT_EQ(f.Inne.height, c.labelHeight + 480);
        EXPECT_EQ(f.Inne.left, (platform.outerSize.width - f.Inne.width) / 2);
        EXPECT_EQ(f.Inne.top, (platform.outerSize.height - f.Inne.height) / 2);
        // The label sits slightly off the panel's middle: of the 480 extra, 260 lie to its left
        // and 220 to its right, 250 above it and 230 below.
        EXPECT_EQ(f.InneLabel.left, 260);
        EXPECT_EQ(f.InneLabel.top, 250);
    }
}

TEST_F(HelpTest, PopUpLiesAboveAMessage) {
    WindowModelTestAccess::ShowMessage(model, QStringLiteral("x"));
    WindowModelTestAccess::ShowHelp(model, QStringLiteral("y"));
    // The message goes up first, so the pop-up must come out strictly higher; an equal z would not
    // do.
    EXPECT_GT(f.Inne.z, f.KomunikatPanel.z);
}

TEST_F(HelpTest, MovingOntoThePopUpHidesItUnlessHeldUp) {
    struct Case {
        bool onLabel;
        int x, y;
        bool helpMode, forecast;
        bool hidden;
    };
    // The first three cases and the fourth vary the point, which is relative to the target: -1
    // lies outside the panel, and 100000 is far below a label 195 high. The last two use a point
    // inside, where helpMode or forecastShown alone keeps the panel up.
    const Case cases[] = {
        {false, 0, 0, 0, 0, true},      {true, 5, 5, 0, 0, true},     {false, -1, 5, 0, 0, false},
        {true, 5, 100000, 0, 0, false}, {false, 10, 10, 1, 0, false}, {true, 10, 10, 0, 1, false},
    };
    for (const Case& c : cases) {
        WindowModelTestAccess::ShowHelp(model, QStringLiteral("abc"));
        WindowModelTestAccess::Screen(model).helpMode = c.helpMode;
        WindowModelTestAccess::Screen(model).forecastShown = c.forecast;
        const Control& target = c.onLabel ? f.InneLabel : f.Inne;
        model.MouseMove(target, 0, 0, c.x, c.y);
        EXPECT_EQ(!model.HelpShowing(), c.hidden) << c.x << "," << c.y;
        // Needed for the cases that leave the panel up. It also resets both flags, so they do not
        // leak into the next case or into the corner check after the loop.
        WindowModelTestAccess::HideHelp(model);
    }
    // The far corner still counts as inside.
    WindowModelTestAccess::ShowHelp(model, QStringLiteral("abc"));
    // For "abc" the panel is 750 by 675, so the point (750, 675) must hide it: the bounds include
    // the width and height themselves.
    model.MouseMove(f.Inne, 0, 0, f.Inne.width, f.Inne.height);
    EXPECT_FALSE(model.HelpShowing());
}

// The loops in the neighbouring tests use HideHelp as their clean-up and depend on it resetting
// these flags.
TEST_F(HelpTest, HideHelpClearsInstructionsAndForecastModes) {
    WindowModelTestAccess::ShowHelp(model, QStringLiteral("abc"));
    WindowModelTestAccess::Screen(model).helpMode = true;
    WindowModelTestAccess::Screen(model).forecastShown = true;
    WindowModelTestAccess::HideHelp(model);
    EXPECT_FALSE(model.screen().helpMode);
    EXPECT_FALSE(model.screen().forecastShown);
}

TEST_F(HelpTest, ReleasingF8OrAltDTakesTheForecastDown) {
    struct Case {
        int key, shift;
        bool hides;
    };
    // F8 counts whatever modifiers are down, while D needs Alt. F7 with Alt shows that letting go
    // of some other key while Alt is held is not enough.
    const Case cases[] = {
        {keys::F(8), 0, true},      {keys::F(8), keys::kShift | keys::kCtrl, true},
        {'D', keys::kAlt, true},    {'D', 0, false},
        {'D', keys::kShift, false}, {keys::F(7), keys::kAlt, false},
    };
    for (const Case& c : cases) {
        WindowModelTestAccess::ShowHelp(model, QStringLiteral("PROGNOZA"));
        // The flag is set by hand, so the test covers the release alone, without the key press
        // that normally brings the forecast up.
        WindowModelTestAccess::Screen(model).forecastShown = true;
        model.KeyUp(nullptr, c.key, c.shift);
        EXPECT_EQ(!model.HelpShowing(), c.hides) << c.key << "/" << c.shift;
        // Panel and flag have to change together; a flag left set would keep the next pop-up from
        // hiding when the mouse moves onto it.
        EXPECT_EQ(!model.screen().forecastShown, c.hides) << c.key << "/" << c.shift;
        WindowModelTestAccess::HideHelp(model);
    }
}

}  // namespace
}  // namespace kalvenrum::testing
