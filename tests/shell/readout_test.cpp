// Filling the readout from a recomputation.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

namespace kalvenrum::testing {
namespace {

using ReadoutTest = ModelTest;

// With both dates the same, the day of birth itself counts as day 1 and not as day 0.
TEST_F(ReadoutTest, FirstDayOfLifeFillsEveryPanel) {
    WindowModelTestAccess::SetCaption(model, &Okienko::D1, QStringLiteral("01-01-2000"));
    WindowModelTestAccess::SetCaption(model, &Okienko::D2, QStringLiteral("01-01-2000"));
    // The physical arrows are set the wrong way round first, so Recompute has to turn them and
    // cannot pass by leaving them alone.
    WindowModelTestAccess::SetVisible(model, &Okienko::FizDown, true);
    WindowModelTestAccess::SetVisible(model, &Okienko::FizUp, false);
    WindowModelTestAccess::Recompute(model);
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("1"));
    EXPECT_EQ(model.readout().dayOfLife, 1);
    // One day into cycles of 23, 28 and 33 days the sines are 0.2698, 0.2225 and 0.1893, shown as
    // percentages with one decimal and a comma.
    EXPECT_EQ(f.FizProcent.caption, QStringLiteral("+27,0%"));
    EXPECT_EQ(f.EmoProcent.caption, QStringLiteral("+22,3%"));
    EXPECT_EQ(f.IntProcent.caption, QStringLiteral("+18,9%"));
    // The whole number is cut from the percentage already rounded to one decimal: 26.98 becomes
    // 27.0 and gives 27, where cutting at once would give 26, and 18.9 gives 18, where rounding
    // would give 19.
    EXPECT_EQ(model.readout().cycles[0].whole, 27);
    EXPECT_EQ(model.readout().cycles[1].whole, 22);
    EXPECT_EQ(model.readout().cycles[2].whole, 18);
    EXPECT_NEAR(model.readout().cycles[0].value, 0.2698, 1e-4);
    for (const char* name : {"FizZnak", "EmoZnak", "IntZnak"}) {
        EXPECT_EQ(C(name).caption, QStringLiteral("+")) << name;
    }
    EXPECT_EQ(model.readout().cycles[0].rating, QStringLiteral("+"));
    for (const auto& cycle : model.readout().cycles) EXPECT_TRUE(cycle.rising);
    for (const char* up : {"FizUp", "EmoUp", "IntUp"}) EXPECT_TRUE(C(up).visible) << up;
    for (const char* down : {"FizDown", "EmoDown", "IntDown"}) EXPECT_FALSE(C(down).visible) << down;
    // All the panels are filled before one single repaint, so the window never shows a readout
    // that is half old and half new.
    EXPECT_EQ(platform.repaints, 1);
    EXPECT_FALSE(f.KomunikatPanel.visible);
}

TEST_F(ReadoutTest, SummaryScreenKeepsTheArrows) {
    WindowModelTestAccess::SetCaption(model, &Okienko::D1, QStringLiteral("01-01-2000"));
    WindowModelTestAccess::SetCaption(model, &Okienko::D2, QStringLiteral("17-01-2000"));  // physical position 16: falling
    WindowModelTestAccess::Screen(model).view = ViewMode::Summary;
    // The direction is set to rising although the curve falls on this day. On the summary screen
    // Recompute must leave both the flag and the arrows, while the day of life and the signs below
    // are still filled in.
    WindowModelTestAccess::Readout(model).cycles[0].rising = true;
    WindowModelTestAccess::Recompute(model);
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("17"));
    EXPECT_TRUE(model.readout().cycles[0].rising);
    EXPECT_TRUE(f.FizUp.visible);
    EXPECT_FALSE(f.FizDown.visible);
    EXPECT_EQ(f.FizZnak.caption, QStringLiteral("- - -"));
}

TEST_F(ReadoutTest, MissingBirthDateLeavesTheReadoutAsItWas) {
    // The birth date stays empty. The 77 and the +1,0% are values no computation here gives, so
    // they show that Recompute stopped before it wrote to the panels.
    WindowModelTestAccess::SetCaption(model, &Okienko::D2, QStringLiteral("01-01-2000"));
    WindowModelTestAccess::SetCaption(model, &Okienko::Wynik, QStringLiteral("77"));
    WindowModelTestAccess::SetCaption(model, &Okienko::FizProcent, QStringLiteral("+1,0%"));
    WindowModelTestAccess::Recompute(model);
    EXPECT_TRUE(f.KomunikatLabel.caption.contains(QStringLiteral("Nie znam daty urodzenia !!!")));
    EXPECT_TRUE(f.KomunikatPanel.visible);
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("77"));
    EXPECT_EQ(f.FizProcent.caption, QStringLiteral("+1,0%"));
}

TEST_F(ReadoutTest, ComputationDateBeforeBirthGivesTheNoDataReadout) {
    WindowModelTestAccess::SetCaption(model, &Okienko::D1, QStringLiteral("10-01-2000"));
    WindowModelTestAccess::SetCaption(model, &Okienko::D2, QStringLiteral("01-01-2000"));
    // A sign from an earlier readout, which has to be cleared along with the numbers.
    WindowModelTestAccess::SetCaption(model, &Okienko::FizZnak, QStringLiteral("+"));
    WindowModelTestAccess::Recompute(model);
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("???"));
    EXPECT_EQ(f.FizProcent.caption, QStringLiteral("???"));
    EXPECT_TRUE(f.FizZnak.caption.isEmpty());
    EXPECT_EQ(f.D2.caption, QStringLiteral("10-01-2000"));
    EXPECT_EQ(model.readout().computationDate, DayNumberOf(2000, 1, 10));
    EXPECT_TRUE(model.screen().messageShown);
}

// Dates out of range (from the profile file, say) are corrected in the date
// panels, their weekdays and the day numbers, exactly as if entered.
TEST_F(ReadoutTest, CorrectedDatesReachThePanelsAndTheDayNumbers) {
    // d1 and d2 go in, and the fields ending in After are what the panels show afterwards. A 7 in
    // birth or computation means that this day number was not touched.
    struct Case {
        const char *d1, *d2;
        const char* message;  // the sentence after the first line break
        const char *d1After, *dt1After, *d2After, *dt2After;
        DayNumber birth, computation;
        const char* wynik;
    };
    // The day numbers put 01-01-2000 at 36526 and 01-01-1584 at -115415. They lie 151941 days
    // apart, and with the day of birth counted as day 1 the second case gives 151942. Only a
    // corrected date gets its weekday written, so the other weekday stays empty.
    const Case cases[] = {
        {"01-01-1500", "01-01-2000", "Data urodzenia poza zakresem.", "01-01-2000", "Sobota", "01-01-2000", "", 36526,
         7, "1"},
        {"01-01-999", "01-01-2000", "Data urodzenia poza zakresem.", "01-01-1584", "Niedziela", "01-01-2000", "",
         -115415, 7, "151942"},
        {"01-01-1584", "01-01-999", "Data biorytmu poza zakresem.", "01-01-1584", "", "01-01-1584", "Niedziela", 7,
         -115415, "1"},
        {"01-01-1584", "01-01-1000", "Data biorytmu poza zakresem.", "01-01-1584", "", "01-01-1584", "Niedziela", 7,
         -115415, "1"},
        // A five-digit birth year cannot be corrected: nothing is computed.
        {"01-01-10000", "01-01-2000", "Data urodzenia poza zakresem.", "01-01-10000", "", "01-01-2000", "", 7, 7,
         "???"},
    };
    for (const Case& c : cases) {
        // Each case has its own platform and window, so no corrected date, weekday or message
        // comes over from the case before.
        FakePlatform p;
        WindowModel m(p);
        WindowModelTestAccess::Readout(m).birthDate = 7;  // day numbers no correction touches stay as they are
        WindowModelTestAccess::Readout(m).computationDate = 7;
        WindowModelTestAccess::SetCaption(m, &Okienko::D1, QString::fromUtf8(c.d1));
        WindowModelTestAccess::SetCaption(m, &Okienko::D2, QString::fromUtf8(c.d2));
        WindowModelTestAccess::SetCaption(m, &Okienko::Wynik, QStringLiteral("55"));
        WindowModelTestAccess::Recompute(m);
        // The text starts with a line break and names the date at fault, the birth date or the
        // biorhythm date. The lines after it are the same in every case.
        const QString message = QStringLiteral("\r\n") + QString::fromUtf8(c.message) +
                                QStringLiteral("\r\nProgram przyjmuje lata 1584-9999 n.e.") +
                                QStringLiteral("\r\n\r\nPopraw dane !");
        EXPECT_EQ(m.form().KomunikatLabel.caption, message) << c.d1 << " " << c.d2;
        EXPECT_TRUE(m.screen().messageShown) << c.d1 << " " << c.d2;
        EXPECT_EQ(m.form().D1.caption, QString::fromUtf8(c.d1After)) << c.d1 << " " << c.d2;
        EXPECT_EQ(m.form().DT1.caption, QString::fromUtf8(c.dt1After)) << c.d1 << " " << c.d2;
        EXPECT_EQ(m.form().D2.caption, QString::fromUtf8(c.d2After)) << c.d1 << " " << c.d2;
        EXPECT_EQ(m.form().DT2.caption, QString::fromUtf8(c.dt2After)) << c.d1 << " " << c.d2;
        EXPECT_EQ(m.readout().birthDate, c.birth) << c.d1 << " " << c.d2;
        EXPECT_EQ(m.readout().computationDate, c.computation) << c.d1 << " " << c.d2;
        EXPECT_EQ(m.form().Wynik.caption, QString::fromUtf8(c.wynik)) << c.d1 << " " << c.d2;
        // The message stays up beside the corrected readout.
        EXPECT_TRUE(m.form().KomunikatPanel.visible) << c.d1 << " " << c.d2;
    }
}

}  // namespace
}  // namespace kalvenrum::testing
