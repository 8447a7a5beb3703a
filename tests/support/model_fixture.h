// A window model over the fake platform, with a fixed today, and helpers to
// look at the controls by name.
#pragma once

#include "fake_platform.h"
#include "okienko.h"
#include "window_model.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <set>
#include <string>

namespace kalvenrum::testing {

class ModelTest : public ::testing::Test {
protected:
    FakePlatform platform;
    WindowModel model{platform};
    Okienko& f = model.form;

    Control& C(const std::string& name) {
        Control* c = FindControl(f, name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    // The state of every control, one line each, for before/after checks.
    std::string Snapshot() const {
        QStringList lines;
        for (const ControlEntry& e : OkienkoControls()) {
            const Control& c = f.*(e.member);
            lines << QStringLiteral("%1 '%2' v%3 e%4 p%5 %6,%7,%8,%9 a%10")
                         .arg(QString::fromUtf8(e.name), c.caption)
                         .arg(c.visible)
                         .arg(c.enabled)
                         .arg(c.pressed)
                         .arg(c.left)
                         .arg(c.top)
                         .arg(c.width)
                         .arg(c.height)
                         .arg(static_cast<int>(c.align));
        }
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // Names of the controls for which pred holds.
    template <typename Pred>
    std::set<std::string> Names(Pred pred) const {
        std::set<std::string> names;
        for (const ControlEntry& e : OkienkoControls()) {
            if (pred(f.*(e.member))) names.insert(e.name);
        }
        return names;
    }
    std::set<std::string> Disabled() const {
        return Names([](const Control& c) { return !c.enabled; });
    }

    // The screen the summary leaves behind, as far as the return needs it.
    void PutUpSummaryScreen(Flag viewMode) {
        for (const char* name : {"D1", "D1Btn", "D2", "Wynik", "Logo", "WersjaLabel", "FizPodklad",
                                 "FizUp", "FizDown", "LiniaSzaraPionowa", "PoprzedniBtn",
                                 "PodsumujBtn", "WyjscieBtn"}) {
            C(name).visible = false;
        }
        for (const char* name : {"PodsumujTytul", "PodsumujPanel", "PodsumujLabelL",
                                 "PodsumujLabelP", "PodsumujLabelD", "OKBtnKom", "WykresBtn"}) {
            C(name).visible = true;
        }
        f.OKBtnKom.left = 6840;
        if (viewMode == 2) {
            f.PodsumujBtn.visible = true;
            f.PodsumujBtn.left = 5640;
            f.PodsumujBtn.top = 3480;
            f.WykresBtn.visible = false;
            f.Wykres.visible = true;
            model.ChartShown = 1;
        }
        model.ViewMode = viewMode;
    }

    void KeyPress(Control* target, int ch) { model.KeyPress(target, ch); }
};

inline std::set<std::string> NameSet(std::initializer_list<const char*> names) {
    return {names.begin(), names.end()};
}

}  // namespace kalvenrum::testing
