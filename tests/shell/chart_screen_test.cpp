// The chart screen: opened from the summary with WykresBtn, the surface over
// the summary panel with its drawing, and the way back.
#include "tests/support/model_fixture.h"

#include "core/chart/chart.h"
#include "shell/help_texts.h"
#include "tests/support/window_model_access.h"

#include <QStringEncoder>

namespace kalvenrum::testing {
namespace {

class ChartScreenTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        EnterDates(U("15-06-1975"), U("05-01-2001"));
    }
    // The drawing the chart makes on the surface for the readout's day.
    chart::StrokeList Expected() const { return chart::DrawChart(model.readout().dayOfLife, 7640, 2555); }
};

bool Same(const chart::StrokeList& a, const chart::StrokeList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].part != b[i].part || !(a[i].colour == b[i].colour) ||
            !(a[i].from == b[i].from) || !(a[i].to == b[i].to)) {
            return false;
        }
    }
    return true;
}

TEST_F(ChartScreenTest, OpeningPlacesTheSurfaceAndDrawsTheChartOfTheDay) {
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Summary));
    Key(keys::F(8));  // the forecast is up, its key not yet released
    const int revision = model.wykresDrawingRevision();
    model.PressButton(f.WykresBtn);

    EXPECT_EQ(model.screen().view, ViewMode::Chart);
    EXPECT_TRUE(model.screen().chartShown);
    EXPECT_FALSE(model.screen().forecastShown);
    EXPECT_TRUE(f.Wykres.visible);
    EXPECT_EQ(f.Wykres.left, 265);
    EXPECT_EQ(f.Wykres.top, 790);
    EXPECT_EQ(f.Wykres.width, 7640);
    EXPECT_EQ(f.Wykres.height, 2555);
    EXPECT_EQ(f.DataWyl.caption, U("05-01-2001"));
    EXPECT_EQ(model.readout().dayOfLife, 9337);  // 15-06-1975 to 05-01-2001, the birth day being 1
    EXPECT_TRUE(Same(model.wykresDrawing(), Expected()));
    EXPECT_NE(model.wykresDrawingRevision(), revision);
    EXPECT_EQ(f.PodsumujTytul.caption, U("------     WYKRES     ------"));
    EXPECT_FALSE(f.WykresBtn.visible);
    EXPECT_TRUE(f.PodsumujBtn.visible);
    EXPECT_EQ(f.PodsumujBtn.left, 5640);
    EXPECT_EQ(f.PodsumujBtn.top, 3480);
}

// Every entry clears the surface and draws it from scratch: one set of
// curves, for the day the readout shows then.
TEST_F(ChartScreenTest, EveryEntryDrawsOneChartFromScratch) {
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Chart));
    const chart::StrokeList first = model.wykresDrawing();
    model.PressButton(f.PodsumujBtn);  // back to the summary
    ASSERT_EQ(model.screen().view, ViewMode::Summary);
    model.PressButton(f.WykresBtn);
    EXPECT_TRUE(Same(model.wykresDrawing(), first));

    // On the chart screen the month buttons move the date; the chart stays as
    // drawn until it is opened again.
    model.PressButton(f.NastMscBtn);
    EXPECT_EQ(f.D2.caption, U("05-02-2001"));
    EXPECT_TRUE(Same(model.wykresDrawing(), first));
    EXPECT_EQ(f.DataWyl.caption, U("05-01-2001"));
    model.PressButton(f.PodsumujBtn);
    model.PressButton(f.WykresBtn);
    EXPECT_EQ(model.readout().dayOfLife, 9337 + 31);
    EXPECT_TRUE(Same(model.wykresDrawing(), Expected()));
    EXPECT_FALSE(Same(model.wykresDrawing(), first));
    EXPECT_EQ(f.DataWyl.caption, U("05-02-2001"));

    // Back to the main screen and in again through the summary.
    model.PressButton(f.OKBtnKom);
    EXPECT_FALSE(f.Wykres.visible);
    EXPECT_FALSE(model.screen().chartShown);
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Chart));
    EXPECT_TRUE(Same(model.wykresDrawing(), Expected()));
}

TEST_F(ChartScreenTest, KeysOpenTheChartOnlyWhileTheSummaryOffersIt) {
    // Born in the month and year of the computation date: no chart offered.
    EnterDates(U("03-01-2001"), U("05-01-2001"));
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Summary));
    ASSERT_FALSE(f.WykresBtn.visible);
    for (auto [key, shift] :
         {std::pair{keys::F(6), 0}, std::pair{int('K'), int(keys::kAlt)}, std::pair{keys::F(6), int(keys::kShift)}}) {
        const std::string before = Snapshot();
        Key(key, shift);
        EXPECT_EQ(model.screen().view, ViewMode::Summary) << key;
        EXPECT_FALSE(model.screen().chartShown) << key;
        EXPECT_TRUE(model.wykresDrawing().empty()) << key;
        EXPECT_EQ(Snapshot(), before) << key;
    }
    // Offered again once the date leaves the birth month.
    model.PressButton(f.OKBtnKom);
    EnterComputationDate(U("05-02-2001"));
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Summary));
    ASSERT_TRUE(f.WykresBtn.visible);
    Key('K', keys::kAlt);
    EXPECT_EQ(model.screen().view, ViewMode::Chart);
    // On the chart screen the chart button is gone: the keys do nothing.
    const chart::StrokeList drawn = model.wykresDrawing();
    const int revision = model.wykresDrawingRevision();
    Key(keys::F(6));
    Key('K', keys::kAlt);
    EXPECT_EQ(model.screen().view, ViewMode::Chart);
    EXPECT_EQ(model.wykresDrawingRevision(), revision);
    EXPECT_TRUE(Same(model.wykresDrawing(), drawn));
}

TEST_F(ChartScreenTest, ReleasingDHidesTheForecastOnlyWithAltAlone) {
    const struct {
        int key, shift;
        bool hides;
    } cases[] = {
        {'D', keys::kAlt, true}, {'D', keys::kAlt | keys::kCtrl, false},       {'D', keys::kAlt | keys::kShift, false},
        {'D', 0, false},         {keys::F(8), keys::kAlt | keys::kCtrl, true}, {keys::F(8), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " shift " + std::to_string(c.shift));
        Key('D', keys::kAlt);
        ASSERT_TRUE(model.screen().forecastShown);
        ASSERT_TRUE(model.HelpShowing());
        KeyUp(c.key, c.shift);
        EXPECT_EQ(model.screen().forecastShown, c.hides ? 0 : 1);
        EXPECT_EQ(model.HelpShowing(), !c.hides);
        KeyUp(keys::F(8));
        ASSERT_FALSE(model.HelpShowing());
    }
    // The same on the chart surface.
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Chart));
    ChartKey('D', keys::kAlt);
    ASSERT_TRUE(model.screen().forecastShown);
    model.KeyUp(&f.Wykres, 'D', keys::kAlt | keys::kCtrl);
    EXPECT_TRUE(model.screen().forecastShown);
    model.KeyUp(&f.Wykres, 'D', keys::kAlt);
    EXPECT_FALSE(model.screen().forecastShown);
    EXPECT_FALSE(model.HelpShowing());
}

TEST_F(ChartScreenTest, AnyPressOnTheSurfaceShowsTheLegendAndTheReleaseHidesIt) {
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Chart));
    const QString legend = Lines({
        U("   Co widzimy na wykresie ?"),
        QString(),
        U("Linia CIĄGŁA             ———————————               - biorytm FIZYCZNY."),
        U("Linia PRZERYWANA   — — — — — — —      - biorytm EMOCJONALNY."),
        U("Linia PUNKTOWA       ···················     - biorytm INTELEKTUALNY."),
        QString(),
        U("Pionowa linia określa dzień wyznaczenia biorytmu"),
    });
    // The dashes and dots are the Windows-1250 characters 0x97 and 0xB7.
    QStringEncoder cp1250("windows-1250");
    const QByteArray bytes = cp1250.encode(legend);
    ASSERT_FALSE(cp1250.hasError());
    EXPECT_EQ(bytes.count('\x97'), 11 + 7);
    EXPECT_EQ(bytes.count('\xB7'), 19);

    for (int button : {keys::kLeftButton, keys::kRightButton, keys::kMiddleButton}) {
        for (bool helpMode : {false, true}) {
            SCOPED_TRACE(std::to_string(button) + " help mode " + std::to_string(helpMode));
            WindowModelTestAccess::Screen(model).helpMode = helpMode;
            model.MouseDown(f.Wykres, button, 0, 100, 100);
            EXPECT_EQ(PopUp(), legend);
            model.MouseUp(f.Wykres, button, 0, 100, 100);
            EXPECT_EQ(PopUp(), QString());
        }
    }
}

TEST_F(ChartScreenTest, TheTimerHidesTheSurfaceOutsideTheChartScreen) {
    ASSERT_TRUE(OpenSummaryScreen(ViewMode::Chart));
    model.Timer();
    EXPECT_TRUE(f.Wykres.visible);
    model.PressButton(f.PodsumujBtn);
    WindowModelTestAccess::SetVisible(model, &Okienko::Wykres, true);  // left up by mistake
    model.Timer();
    EXPECT_FALSE(f.Wykres.visible);
}

}  // namespace
}  // namespace kalvenrum::testing
