#include "accessible_texts.h"
#include "model_fixture.h"

namespace kalvenrum::testing {
namespace {

class AccessibleTexts : public CommandsTest {
protected:
    std::pair<QString, QString> Said(const Control& c) {
        const AccessibleText t = AccessibleTextOf(f, c);
        return {t.name, t.value};
    }
};

TEST_F(AccessibleTexts, TheReadoutIsReadRowByRow) {
    EnterDates(U("05-03-75"), U("21-06-97"));
    // Each cycle row reads as one: its percentage, its tendency and its symbol.
    for (const Control* c : {&f.FizLabel, &f.FizProcent, &f.FizZnak}) {
        EXPECT_EQ(Said(*c).first, U("Fizyczny"));
        EXPECT_EQ(Said(*c).second,
                  f.FizProcent.caption + U(", ") + (f.FizUp.visible ? U("rośnie") : U("maleje")) + U(", ") +
                      f.FizZnak.caption);
    }
    EXPECT_EQ(Said(f.EmoProcent).first, U("Emocjonalny"));
    EXPECT_EQ(Said(f.IntZnak).first, U("Intelektualny"));
    EXPECT_TRUE(Said(f.IntProcent).second.startsWith(f.IntProcent.caption + U(", ")));
    EXPECT_EQ(Said(f.D1), std::make_pair(U("Data urodzenia"), U("05-03-75")));
    EXPECT_EQ(Said(f.DT2), std::make_pair(U("Dzień tygodnia biorytmu"), U("Sobota")));
    EXPECT_EQ(Said(f.Wynik), std::make_pair(U("Dzień życia"), U("8145")));
}

TEST_F(AccessibleTexts, WithoutABirthDateOnlyWhatThePanelsShow) {
    EXPECT_EQ(Said(f.FizProcent), std::make_pair(U("Fizyczny"), U("???")));
    EXPECT_EQ(Said(f.Wynik).second, U("???"));
}

TEST_F(AccessibleTexts, QuestionsMessagesAndButtonsSpeak) {
    model.PressButton(f.D1Btn);
    EXPECT_EQ(Said(f.PytajLabel).first, U("Pytanie"));
    EXPECT_EQ(Said(f.PytajLabel).second, f.PytajLabel.caption.simplified());
    EXPECT_FALSE(Said(f.PytajLabel).second.isEmpty());
    EXPECT_EQ(Said(f.PytajText).second, f.PytajText.caption);
    model.PressButton(f.AnulujBtn);

    model.PressButton(f.NastepnyBtn);  // no birth date: a message
    EXPECT_EQ(Said(f.KomunikatLabel),
              std::make_pair(U("Komunikat"), U("Nie znam daty urodzenia !!! Naciśnij przycisk 'Data urodzenia'")));
    EXPECT_EQ(Said(f.D2Btn).first, U("Data biorytmu"));
    EXPECT_EQ(Said(f.WyjscieBtn).first, U("Wyjście"));
    EXPECT_TRUE(Said(f.LiniaBialaPozioma).first.isEmpty());  // decoration says nothing
}

}  // namespace
}  // namespace kalvenrum::testing
