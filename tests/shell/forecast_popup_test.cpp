// The day verdict, the forecast pop-up and the cycle-end pop-up of Wynik.
#include "tests/support/model_fixture.h"

#include "core/biorhythm/verdict.h"
#include "tests/support/window_model_access.h"

namespace kalvenrum::testing {
namespace {

// Feeds dates to a window model and compares the texts it builds from them, line breaks included.
// The expected verdict is worked out with VerdictFor from the three sign labels the model itself
// has filled in. The forecast tests press and release a key, since the pop-up lasts as long as the
// key is held. The cycle-end cases come from a table in which the day of life, button, modifiers
// and help mode decide between a countdown, an explanation and nothing. This ruler separates the
// sections of the forecast.
const QString kRuler(43, QLatin1Char('-'));

using ForecastPopupTest = CommandsTest;

TEST_F(ForecastPopupTest, VerdictNeedsBothDatesAndAReadout) {
    WindowModelTestAccess::LookupDayVerdict(model);
    EXPECT_EQ(model.readout().verdict, kBrakDanych);
    EXPECT_EQ(f.DiagLabel.caption, QString());

    EnterBirthDate(U("15-06-1975"));
    WindowModelTestAccess::LookupDayVerdict(model);
    const QString verdict = *VerdictFor(f.FizZnak.caption, f.EmoZnak.caption, f.IntZnak.caption);
    EXPECT_EQ(model.readout().verdict, verdict);
    EXPECT_EQ(f.DiagLabel.caption, verdict);

    // Without data the stored verdict stays.
    Key(keys::F(9));
    WindowModelTestAccess::LookupDayVerdict(model);
    // The two part ways here: the readout falls back to kBrakDanych, while the label keeps the
    // last verdict found. The label alone therefore does not tell whether there is data.
    EXPECT_EQ(model.readout().verdict, kBrakDanych);
    EXPECT_EQ(f.DiagLabel.caption, verdict);
}

TEST_F(ForecastPopupTest, ForecastOnTheBirthDay) {
    EnterBirthDate(U("01-01-2000"));  // day 1: 27, 22 and 18 percent
    Key(keys::F(8));
    const QString verdict = *VerdictFor(f.FizZnak.caption, f.EmoZnak.caption, f.IntZnak.caption);
    // The average is (27 + 22 + 18) / 3 = 22.33, shown with its sign, a decimal comma and one
    // decimal. On day 1 the last section names the day of birth instead of an age.
    EXPECT_EQ(PopUp(), Lines({U("PROGNOZA:"), U(">>  ") + verdict + U("  <<"), kRuler, U("ŚREDNIA BIORYTMÓW:"),
                              U("+22,3%"), kRuler, U("ZNAK ZODIAKU:"), U("KOZIOROŻEC"), kRuler, U("DZIEŃ URODZIN")}));
    EXPECT_EQ(f.InneLabel.align, Align::Center);
    EXPECT_TRUE(model.screen().forecastShown);
    EXPECT_EQ(model.readout().zodiacSign, U("KOZIOROŻEC"));
}

TEST_F(ForecastPopupTest, ForecastWithAThreeLineAge) {
    EnterDates(U("20-01-1975"), U("05-01-2000"));  // day 9117: 63, -62 and 99 percent
    Key('D', keys::kAlt);
    const QString text = PopUp();
    // The average is (63 - 62 + 99) / 3 = 33.3. The age runs 24 years to 20-01-1999 and 11 months
    // to 20-12-1999; from there to 05-01-2000 is 16 days, and the birth day counting as day 1
    // makes it 17.
    EXPECT_TRUE(text.endsWith(U("ŚREDNIA BIORYTMÓW:\r\n+33,3%\r\n") + kRuler +
                              U("\r\nZNAK ZODIAKU:\r\nKOZIOROŻEC\r\n") + kRuler +
                              U("\r\n24 LATA\r\n11 MIESIĘCY\r\n17 DNI")))
        << text.toStdString();
    EXPECT_EQ(model.readout().age, U("24 LATA\r\n11 MIESIĘCY\r\n17 DNI"));
}

TEST_F(ForecastPopupTest, HeldKeyBuildsTheTextOnceAndReleaseTakesItDown) {
    EnterBirthDate(U("01-01-2000"));
    Key(keys::F(8));
    const QString first = PopUp();
    WindowModelTestAccess::Readout(model).cycles[0].whole = 100;  // a repeat would show another average
    Key(keys::F(8));
    EXPECT_EQ(PopUp(), first);

    KeyUp(keys::F(8));
    EXPECT_EQ(PopUp(), QString());
    EXPECT_FALSE(model.screen().forecastShown);
    // After the release the text is built anew from the changed readout: (100 + 22 + 18) / 3 =
    // 46.67.
    Key(keys::F(8));
    EXPECT_NE(PopUp(), first);
    EXPECT_TRUE(PopUp().contains(U("+46,7%")));
}

TEST_F(ForecastPopupTest, NoForecastWithoutData) {
    Key(keys::F(8));
    EXPECT_EQ(PopUp(), QString());
    EXPECT_FALSE(model.screen().forecastShown);
}

struct CycleEndCase {
    int dayOfLife;  // 0: no birth date
    int button;
    int shift;
    int helpMode;
    const char* text;  // nullptr: nothing shown
};

void PrintTo(const CycleEndCase& c, std::ostream* os) {
    *os << "day of life " << c.dayOfLife << ", button " << c.button << ", shift " << c.shift << ", help mode "
        << c.helpMode << ": ";
    if (c.text == nullptr) {
        *os << "nothing shown";
    } else {
        PrintTo(QString::fromUtf8(c.text), os);
    }
}

const char* const kExplanation =
    "W tym miejscu pojawia się liczba dni,\r\nktóre upłynęły od dnia urodzenia\r\n"
    "do dnia wyliczenia biorytmu.\r\n(Przyjęto, że dzień urodzenia\r\njest pierwszym dniem życia)";

class CycleEndTest : public CommandsTest, public ::testing::WithParamInterface<CycleEndCase> {};

TEST_P(CycleEndTest, PressOnTheDayOfLife) {
    const CycleEndCase& c = GetParam();
    // Day 1 is today itself, so day 13969 needs a birth date 13968 days back.
    if (c.dayOfLife > 0) EnterBirthDate(FormatDate(platform.today - (c.dayOfLife - 1)));
    ASSERT_EQ(f.Wynik.caption, c.dayOfLife > 0 ? QString::number(c.dayOfLife) : kNoData);
    WindowModelTestAccess::Screen(model).helpMode = c.helpMode != 0;

    model.MouseDown(f.Wynik, c.button, c.shift, 100, 100);
    // A null and an empty QString compare equal, so QString() stands for no text at all.
    EXPECT_EQ(PopUp(), c.text ? U(c.text) : QString());

    model.MouseUp(f.Wynik, c.button, c.shift, 100, 100);
    EXPECT_EQ(PopUp(), QString());
}

constexpr int kL = keys::kLeftButton;
constexpr int kR = keys::kRightButton;
constexpr int kS = keys::kShift;

// Shift alone with the left or middle button gives the countdown: on day 13969 it is 21252 - 13969
// = 7283 days, and day 21253 starts the next round with 21251. No Shift, Ctrl added to it, or no
// birth date gives the explanation. The right button or help mode gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CycleEndTest,
    ::testing::Values(CycleEndCase{1, kL, kS, 0, "Do końca cyklu zostało jeszcze\r\n21251 dni"},
                      CycleEndCase{13969, kL, kS, 0, "Do końca cyklu zostało jeszcze\r\n7283 dni"},
                      CycleEndCase{21252, kL, kS, 0, "KONIEC CYKLU !!!"},
                      CycleEndCase{21253, kL, kS, 0, "Do końca cyklu zostało jeszcze\r\n21251 dni"},
                      CycleEndCase{42504, kL, kS, 0, "Do końca cyklu zostało jeszcze\r\n21252 dni"},
                      CycleEndCase{13969, keys::kMiddleButton, kS, 0, "Do końca cyklu zostało jeszcze\r\n7283 dni"},
                      CycleEndCase{13969, kR, kS, 0, nullptr}, CycleEndCase{13969, kL, kS, 1, nullptr},
                      CycleEndCase{13969, kL, 0, 0, kExplanation},
                      CycleEndCase{13969, kL, kS | keys::kCtrl, 0, kExplanation},
                      CycleEndCase{0, kL, kS, 0, kExplanation}));

}  // namespace
}  // namespace kalvenrum::testing
