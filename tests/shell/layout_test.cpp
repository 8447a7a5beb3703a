// The layout table as the model and the view read it.
#include "tests/support/model_fixture.h"

#include <cstring>
#include <map>

namespace kalvenrum::testing {
namespace {

// One pass over the control table ties four things together for each entry: its name, the design
// its control points to, its stacking number and its place in the containment order.
TEST(LayoutTest, ControlTableAndLayoutAgreeAndContainersComeFirst) {
    const auto controls = OkienkoControls();
    // The reference return type matters, since the loop compares the address of this design with
    // the pointer held by the control.
    const auto layout = [&](std::size_t i) -> const ControlDesign& { return controls[i].design; };
    const Okienko form = MakeOkienko();
    // The map is filled while the loop runs, so looking up a container in it asks whether that
    // container has already been passed.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = form.*(controls[i].member);
        EXPECT_STREQ(controls[i].name, layout(i).name);
        EXPECT_EQ(c.design, &layout(i)) << controls[i].name;
        // The stacking number at the start is the table index, so inserting an entry moves every
        // later control up by one.
        EXPECT_EQ(c.z, static_cast<int>(i)) << controls[i].name;
        EXPECT_TRUE(seen.emplace(controls[i].name, i).second) << "twice: " << controls[i].name;
        if (layout(i).container != nullptr) {
            // An ASSERT, so an unlisted or late container ends the test here.
            ASSERT_TRUE(seen.count(layout(i).container)) << controls[i].name;
        }
        EXPECT_EQ(FindControl(form, controls[i].name), &c);
    }
    // An unknown name gives null. The other tests dereference the result at once, so a mistyped
    // name in their lists crashes instead of failing an expectation.
    EXPECT_EQ(FindControl(form, "Nic"), nullptr);
    EXPECT_EQ(layout(0).container, nullptr);
}

// A form of three controls, to show what the table check refuses.
struct Trio {
    Control Root, Box, Text;
};
// Kind and bounds are the same for each entry, which leaves name, container and order as the
// differences between the cases.
constexpr ControlDesign Of(const char* name, const char* container) {
    return Design(name, ControlKind::Panel, container, 0, 0, 10, 10);
}

// Each refused table breaks a single rule. In the second case Box carries the name "Text" and Text
// the name "Box", while both containers stay valid, so the name check alone has to catch it.
TEST(LayoutTest, FormTableCheckRefusesAMisnamedOrMisplacedEntry) {
    struct Case {
        const char* what;
        std::array<FormEntry<Trio>, 3> entries;
        bool sound;
    };
    const Case cases[] = {
        {"sound",
         {{KALVENRUM_CONTROL(Trio, Root, Of("Root", nullptr)), KALVENRUM_CONTROL(Trio, Box, Of("Box", "Root")),
           KALVENRUM_CONTROL(Trio, Text, Of("Text", "Box"))}},
         true},
        {"another member's design",
         {{KALVENRUM_CONTROL(Trio, Root, Of("Root", nullptr)), KALVENRUM_CONTROL(Trio, Box, Of("Text", "Root")),
           KALVENRUM_CONTROL(Trio, Text, Of("Box", "Root"))}},
         false},
        {"child before its container",
         {{KALVENRUM_CONTROL(Trio, Root, Of("Root", nullptr)), KALVENRUM_CONTROL(Trio, Text, Of("Text", "Box")),
           KALVENRUM_CONTROL(Trio, Box, Of("Box", "Root"))}},
         false},
        {"a second root",
         {{KALVENRUM_CONTROL(Trio, Root, Of("Root", nullptr)), KALVENRUM_CONTROL(Trio, Box, Of("Box", nullptr)),
           KALVENRUM_CONTROL(Trio, Text, Of("Text", "Box"))}},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(FormTableIsSound(c.entries), c.sound) << c.what;
}

TEST(LayoutTest, StartShowsTheMainScreenOnly) {
    const Okienko form = MakeOkienko();
    for (const char* name : {"TakBtn",         "NieBtn",         "OKBtn",          "AnulujBtn",      "OKBtnKom",
                             "WykresBtn",      "Inne",           "InneLabel",      "KomunikatPanel", "KomunikatINFO",
                             "KomunikatLabel", "PytajLabel",     "PytajPanel",     "PytajText",      "PodsumujTytul",
                             "PodsumujPanel",  "PodsumujLabelL", "PodsumujLabelP", "PodsumujLabelD", "Wykres",
                             "BelkaDown",      "BelkaUp",        "FizDown",        "EmoDown",        "IntDown"}) {
        EXPECT_FALSE(FindControl(form, name)->visible) << name;
    }
    for (const char* name : {"D1Btn", "Wynik", "Logo", "WersjaLabel", "NagrywamLabel", "Procenty", "FizUp", "Tessware",
                             "LiniaBialaPionowa"}) {
        EXPECT_TRUE(FindControl(form, name)->visible) << name;
    }
    EXPECT_TRUE(form.NagrywamLabel.caption.isEmpty());
    EXPECT_TRUE(form.Procenty.caption.isEmpty());
    EXPECT_TRUE(form.Tessware.caption.startsWith(QString(18, QLatin1Char(' '))));
    // Together with the line before, this pins exactly 18 leading blanks.
    EXPECT_NE(form.Tessware.caption.at(18), QLatin1Char(' '));
    EXPECT_TRUE(form.WersjaLabel.caption.startsWith(QStringLiteral("        Wersja 1.67\r\n")));
    // This is the height the line returns to after a question has shortened it.
    EXPECT_EQ(form.LiniaSzaraPionowa.height, 4290);
    EXPECT_EQ(form.PodsumujBtn.left, 4320);
    EXPECT_STREQ(kOkienkoCaption, "Kalvenrum 1.6");
}

}  // namespace
}  // namespace kalvenrum::testing
