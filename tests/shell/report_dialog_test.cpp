// The report hands over to the conversion dialog with the window up to date.
#include "report_fixture.h"

#include "export/standard_dialog.h"

namespace kalvenrum::testing {
namespace {

TEST_F(ReportTest, UnderTheDialogTheWindowShowsTheDayAfterTheReportWithoutItsProgress) {
    EnterDates(U("05-03-75"), U("21-06-97"));
    // What the window showed at the last repaint before the dialog opened.
    struct Shown {
        bool bar = true, frame = true, text = true, logo = false;
        QString date;
    } shown;
    platform.onRepaint = [&] {
        shown = {f.BelkaUp.visible, f.BelkaDown.visible, f.NagrywamLabel.visible, f.Logo.visible, f.D2.caption};
    };
    bool opened = false;
    platform.dialogScript = [&](StandardDialog& d) {
        opened = true;
        EXPECT_FALSE(shown.bar);
        EXPECT_FALSE(shown.frame);
        EXPECT_FALSE(shown.text);
        EXPECT_TRUE(shown.logo);
        EXPECT_EQ(shown.date, U("01-07-97"));  // ten days on
        d.Escape();
    };
    Report(In(U("raport")), U("10"));
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace kalvenrum::testing
