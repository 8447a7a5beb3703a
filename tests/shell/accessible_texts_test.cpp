/*
 * Checks what a screen reader is told about the main window and two dialogs: the name, text,
 * description, label and alert or group flag of single controls, the words for signs and ratings,
 * and the announcements made as the screens change. The window tests drive the model with dates,
 * keys and button presses, then ask for a control's texts afresh, so the order of the presses
 * decides what is expected. The dialog tests need no model: they build a form, set captions on it
 * and query it directly. Expected values are often taken from the captions on display, which ties
 * the spoken text to the visible one.
 */
#include "shell/accessible_texts.h"
#include "tests/support/model_fixture.h"

#include "shell/export/standard.h"
#include "shell/persons/persons_form.h"

#include <map>
#include <string>

namespace kalvenrum::testing {
namespace {

class AccessibleTexts : public CommandsTest {
protected:
    // Computes the texts anew on each call, so a result taken before a press does not show what
    // the press changed.
    AccessibleText Said(const Control& c) const { return AccessibleTextOf(f, c); }
};

// The dates are day, month, year. From 5 March 1975 to 21 June 1997 is 8144 days, and the expected
// day of life is 8145 because the day of birth counts as day 1.
TEST_F(AccessibleTexts, EachControlOfTheReadoutHasANameOfItsOwnAndShowsItsText) {
    EnterDates(U("05-03-75"), U("21-06-97"));
    // Taken from the arrow on display, so the test does not depend on which way the cycle runs on
    // this date. The arrows' own texts in the table below are fixed words, whichever of the two is
    // visible.
    const QString tendency = f.FizUp.visible ? U("rośnie") : U("maleje");
    const struct {
        const Control* control;
        QString name, text;
        // The control that captions this one, or nullptr if it stands for itself. The label's
        // closing colon is not part of the name: D1 is "Data urodzenia" although D1Label reads
        // "Data urodzenia:".
        const Control* label;
    } cases[] = {
        {&f.FizLabel, U("Fizyczny"), U("Fizyczny"), nullptr},
        {&f.FizProcent, U("Fizyczny, procent"), SpokenValue(f.FizProcent.caption), &f.FizLabel},
        {&f.FizZnak, U("Fizyczny, ocena"), SpokenValue(f.FizZnak.caption), &f.FizLabel},
        {&f.FizUp, U("Fizyczny, tendencja"), U("rośnie"), &f.FizLabel},
        {&f.EmoProcent, U("Emocjonalny, procent"), SpokenValue(f.EmoProcent.caption), &f.EmoLabel},
        {&f.IntZnak, U("Intelektualny, ocena"), SpokenValue(f.IntZnak.caption), &f.IntLabel},
        {&f.IntDown, U("Intelektualny, tendencja"), U("maleje"), &f.IntLabel},
        {&f.D1Label, U("Data urodzenia:"), U("Data urodzenia:"), nullptr},
        {&f.D1, U("Data urodzenia"), U("05-03-75"), &f.D1Label},
        {&f.DT2, U("Dzień tygodnia biorytmu"), U("Sobota"), &f.DT2Label},
        {&f.Wynik, U("Dzień życia"), U("8145"), &f.WynikLabel},
        {&f.D2Btn, U("Data biorytmu"), QString(), nullptr},
        {&f.WyjscieBtn, U("Wyjście"), QString(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->name().toStdString());
        const AccessibleText t = Said(*c.control);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.text, c.text);
        // Compares addresses, so the label has to be the control of this very form and not merely
        // one with the same caption.
        EXPECT_EQ(t.labelledBy, c.label);
        EXPECT_FALSE(t.alert);
    }
    // The percentage's meaning: the tendency and the rating.
    EXPECT_EQ(Said(f.FizProcent).description, tendency + U(", ") + SpokenValue(f.FizZnak.caption));
    EXPECT_TRUE(Said(f.LiniaBialaPozioma).name.isEmpty());  // decoration says nothing
}

TEST_F(AccessibleTexts, TheChartSaysWhichLineIsWhichCycle) {
    EnterDates(U("05-03-75"), U("21-06-97"));
    // The chart is reached in two steps, F5 and then the chart button. The assertion on the view
    // stops the test if either failed, as the texts below hold for the chart screen only.
    Key(keys::F(5));
    model.PressButton(f.WykresBtn);
    ASSERT_EQ(model.screen().view, ViewMode::Chart);
    const AccessibleText t = Said(f.Wykres);
    EXPECT_EQ(t.name, U("Wykres biorytmów"));
    EXPECT_EQ(t.description, U("linia ciągła: fizyczny, przerywana: emocjonalny, punktowa: intelektualny; "
                               "pionowa linia: ") +
                                 f.DataWyl.caption);
    // Without this an empty date would pass the comparison above, since both sides would end after
    // "pionowa linia: ".
    EXPECT_FALSE(f.DataWyl.caption.isEmpty());
}

TEST_F(AccessibleTexts, WithoutABirthDateOnlyWhatThePanelsShow) {
    EXPECT_EQ(Said(f.FizProcent).text, U("???"));
    EXPECT_TRUE(Said(f.FizProcent).description.isEmpty());
    EXPECT_EQ(Said(f.Wynik).text, U("???"));
}

TEST_F(AccessibleTexts, TheAnswerIsNamedByItsPromptAndMessagesAreAlerts) {
    model.PressButton(f.D1Btn);
    // simplified() turns line breaks and runs of spaces into single spaces, so the expected name
    // is one line even if the caption is wrapped.
    const QString prompt = f.PytajLabel.caption.simplified();
    EXPECT_FALSE(prompt.isEmpty());
    EXPECT_EQ(Said(f.PytajLabel).name, prompt);
    EXPECT_EQ(Said(f.PytajLabel).text, prompt);
    EXPECT_EQ(Said(f.PytajText).name, prompt);
    EXPECT_EQ(Said(f.PytajText).text, f.PytajText.caption);
    // The answer field has no caption of its own to be named by: its caption is the text typed so
    // far, so the name comes from the prompt.
    EXPECT_EQ(Said(f.PytajText).labelledBy, &f.PytajLabel);
    // The question is closed first, so that the next press meets the main screen and not an open
    // question.
    model.PressButton(f.AnulujBtn);

    model.PressButton(f.NastepnyBtn);  // no birth date: a message
    const QString message = U("Nie znam daty urodzenia !!! Naciśnij przycisk 'Data urodzenia'");
    EXPECT_EQ(Said(f.KomunikatLabel).text, message);
    // The alert flag belongs to the panel, which repeats its label's message as its own text.
    EXPECT_TRUE(Said(f.KomunikatPanel).alert);
    EXPECT_EQ(Said(f.KomunikatPanel).text, message);

    model.PressButton(f.WyjscieBtn);  // the exit question stands on the same panel
    EXPECT_TRUE(Said(f.KomunikatPanel).alert);
    EXPECT_EQ(Said(f.KomunikatPanel).text, U("Czy na pewno chcesz wyjść ?"));
}

// A screen reader tells the picture buttons apart by their names alone: on
// every screen each has one, and no two share it.
TEST_F(AccessibleTexts, EveryPictureButtonHasANameOfItsOwnOnEveryScreen) {
    // Names are compared within one screen only, since the map is new on each call. Hidden buttons
    // are included: the loop does not look at visibility, so two buttons that are never shown
    // together still need different names.
    const auto check = [this](const char* screen) {
        SCOPED_TRACE(screen);
        std::map<QString, std::string> owners;
        int buttons = 0;
        for (const ControlEntry& e : OkienkoControls()) {
            const Control& c = f.*(e.member);
            if (c.design == nullptr || c.design->kind != ControlKind::PictureButton) continue;
            ++buttons;
            const QString name = Said(c).name;
            EXPECT_FALSE(name.isEmpty()) << e.name;
            // An empty name has already failed above; storing it would report a second, misleading
            // clash for the next nameless button.
            if (name.isEmpty()) continue;
            // emplace leaves an existing entry alone and returns it, so on a clash the message can
            // name both the first owner and the present button.
            const auto [at, inserted] = owners.emplace(name, e.name);
            EXPECT_TRUE(inserted) << e.name << " and " << at->second << " are both named " << name.toStdString();
        }
        // Guards against a loop that matched no buttons and therefore found nothing wrong.
        EXPECT_GT(buttons, 10);
    };
    // Each call sees the screen left by the steps before it, so the order of these steps matters.
    check("without dates");
    EnterDates(U("05-03-75"), U("21-06-97"));
    check("the readout");
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Summary));
    check("the summary");
    model.PressButton(f.WykresBtn);
    ASSERT_EQ(model.screen().view, ViewMode::Chart);
    check("the chart");
}

// Options and buttons are named by their own captions. A field's caption is its content, so its
// name comes from the label above it: Text2 holds a path but is called "Plik docelowy".
TEST(DialogAccessibleTexts, OptionsAndButtonsByTheirCaptionsFieldsByTheCaptionsAboveThem) {
    Standard s = MakeStandard();
    s.Text1.caption = U("/tmp/RAPORT.PRN");
    s.Text2.caption = U("/tmp/KALVO.PRN");
    EXPECT_EQ(AccessibleTextOf(s, s.Option3D5).name, U("Latin 2"));
    EXPECT_EQ(AccessibleTextOf(s, s.Option3D7).name, U("Bez polskich znaków"));
    EXPECT_EQ(AccessibleTextOf(s, s.Command3D1).name, U("Konwersja"));
    EXPECT_EQ(AccessibleTextOf(s, s.Text2).name, U("Plik docelowy"));
    EXPECT_EQ(AccessibleTextOf(s, s.Text2).labelledBy, &s.Label2);
    EXPECT_EQ(AccessibleTextOf(s, s.Text1).name, U("Plik źródłowy"));
    EXPECT_EQ(AccessibleTextOf(s, s.Text1).text, U("/tmp/RAPORT.PRN"));
    EXPECT_EQ(AccessibleTextOf(s, s.Label3).name, U("Standard docelowy"));

    Uzytkownicy u = MakeUzytkownicy();
    // Only slot 2 is filled, so slot 1 shows that an untouched slot reads "Pusty" and that names
    // follow the caption at the time of the call.
    SlotOption(u, 2).caption = U("ANNA NOWAK");
    u.Text1.caption = U("JAN");
    EXPECT_EQ(AccessibleTextOf(u, SlotOption(u, 2)).name, U("ANNA NOWAK"));
    EXPECT_EQ(AccessibleTextOf(u, SlotOption(u, 1)).name, U("Pusty"));
    EXPECT_EQ(AccessibleTextOf(u, u.Text1).name, U("Imię Nazwisko"));
    EXPECT_EQ(AccessibleTextOf(u, u.Text1).text, U("JAN"));
    EXPECT_EQ(AccessibleTextOf(u, u.Command3D2).name, U("Otwórz"));
    // The slots say their place; the options' containers are groups.
    for (int n = 1; n <= kPersonSlots; ++n)
        EXPECT_EQ(AccessibleTextOf(u, SlotOption(u, n)).description, QString::number(n) + U(" z 8"));
    EXPECT_TRUE(AccessibleTextOf(u, u.Panel3D2).group);
    EXPECT_FALSE(AccessibleTextOf(u, u.Panel3D2).name.isEmpty());
    EXPECT_TRUE(AccessibleTextOf(s, s.Panel3D5).group);
    EXPECT_EQ(AccessibleTextOf(s, s.Panel3D5).name, U("Standard docelowy"));
}

TEST(SpokenValues, SignsAndRatingsInWords) {
    // A sign before a number becomes a word, whether typed as a hyphen or as an en dash, while the
    // same sign alone is a rating: "-62,3%" is "minus 62,3%", but "-" is a whole phrase. Likewise
    // "0" is a rating and "0%" is not. The hyphens inside a date stay.
    const struct {
        QString shown, said;
    } cases[] = {
        {U("-62,3%"), U("minus 62,3%")},
        {U("\u201362,3%"), U("minus 62,3%")},
        {U("+73,1%"), U("plus 73,1%")},
        {U("0%"), U("0%")},
        {U("???"), U("???")},
        {U("- - -"), U("trzy minusy, najgorszy dzień w cyklu")},
        {U("- -"), U("dwa minusy, niekorzystny dzień")},
        {U("-"), U("minus, dzień umiarkowanie niekorzystny")},
        {U("0"), U("zero, wartość neutralna")},
        {U("+"), U("plus, dzień umiarkowanie korzystny")},
        {U("++"), U("dwa plusy, dzień korzystny")},
        {U("+++"), U("trzy plusy, maksimum sprawności")},
        {U("05-03-75"), U("05-03-75")},
    };
    for (const auto& c : cases) EXPECT_EQ(SpokenValue(c.shown), c.said) << c.shown.toStdString();
}

// What the window announces, kind by kind, as the screens change.
TEST_F(AccessibleTexts, AnnouncementsFollowTheQuestionsMessagesAndTheReadout) {
    // Indexes into the returned list, in its order. The five kinds match the five empty strings
    // expected next, so a new kind has to be added in both places.
    enum { kReadout, kQuestion, kMessage, kProgress, kHelp };
    EXPECT_EQ(AnnouncementsOf(model), std::vector<QString>(5));  // nothing computed yet

    model.PressButton(f.D1Btn);
    std::vector<QString> said = AnnouncementsOf(model);
    EXPECT_EQ(said[kQuestion], f.PytajLabel.caption.simplified());
    EXPECT_TRUE(said[kReadout].isEmpty());
    model.PressButton(f.AnulujBtn);

    EnterDates(U("05-03-75"), U("21-06-97"));
    said = AnnouncementsOf(model);
    EXPECT_TRUE(said[kQuestion].isEmpty());
    // Refers into said, so it must not be read after said is assigned again below.
    const QString& readout = said[kReadout];
    for (const QString& part :
         {U("Data urodzenia: 05-03-75"), U("Data biorytmu: 21-06-97"), U("Dzień życia: 8145"),
          U("Fizyczny ") + SpokenValue(f.FizProcent.caption), U("Intelektualny ") + SpokenValue(f.IntProcent.caption),
          U("ocena ") + SpokenValue(f.EmoZnak.caption), U("Charakterystyka dnia: ")}) {
        EXPECT_TRUE(readout.contains(part)) << part.toStdString() << " in " << readout.toStdString();
    }
    // No bare sign may be left in the spoken text. The minus is searched for with a space before
    // it, because the dates rightly contain hyphens.
    EXPECT_FALSE(readout.contains(U("+")) || readout.contains(U(" -"))) << readout.toStdString();

    model.PressButton(f.WyjscieBtn);
    said = AnnouncementsOf(model);
    EXPECT_EQ(said[kMessage], U("Czy na pewno chcesz wyjść ?"));
    // The dates are still entered at this point, so it is the open question that silences the
    // readout.
    EXPECT_TRUE(said[kReadout].isEmpty());
}

}  // namespace
}  // namespace kalvenrum::testing
