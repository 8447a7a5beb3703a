// A window model over the fake platform (today 01-01-2000), with helpers to
// look at the controls by name, answer the date questions and press keys the
// way the user does; CommandsTest is the same window started.
#pragma once

#include "shell/keys.h"
#include "shell/okienko.h"
#include "shell/window_model.h"
#include "tests/support/fake_platform.h"

#include "core/calendar/calendar.h"
#include "core/text/text.h"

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
    const Okienko& f = model.form();

    const Control& C(const std::string& name) {
        const Control* c = FindControl(f, name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    // The member of the control of that name, for WindowModelTestAccess.
    static OkienkoMember MemberOf(const std::string& name) {
        for (const ControlEntry& e : OkienkoControls()) {
            if (name == e.name) return e.member;
        }
        ADD_FAILURE() << name;
        return &Okienko::My_prawy;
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

    // Opens the question of the button, types the answer and confirms it.
    void Answer(const Control& button, const QString& text) {
        model.PressButton(button);
        model.TextChanged(f.PytajText, text);
        model.PressButton(f.OKBtn);
    }
    void EnterBirthDate(const QString& text) { Answer(f.D1Btn, text); }
    void EnterComputationDate(const QString& text) { Answer(f.D2Btn, text); }
    void EnterDates(const QString& birth, const QString& computation) {
        EnterBirthDate(birth);
        EnterComputationDate(computation);
    }

    // The summary screen (ViewMode::Summary) or the chart screen (Chart)
    // of a started window, reached as the user reaches it: a birth date when
    // there is none yet, Podsumuj, then Wykres.
    [[nodiscard]] ::testing::AssertionResult OpenSummaryScreen(ViewMode viewMode) {
        if (f.D1.caption.isEmpty()) EnterBirthDate(QStringLiteral("15-06-1975"));
        if (!f.PodsumujBtn.visible) return ::testing::AssertionFailure() << "no Podsumuj to press";
        model.PressButton(f.PodsumujBtn);
        if (model.screen().view != ViewMode::Summary)
            return ::testing::AssertionFailure() << "Podsumuj left the summary unshown";
        if (viewMode != ViewMode::Chart) return ::testing::AssertionSuccess();
        if (!f.WykresBtn.visible) return ::testing::AssertionFailure() << "no Wykres to press";
        model.PressButton(f.WykresBtn);
        if (model.screen().view != ViewMode::Chart)
            return ::testing::AssertionFailure() << "Wykres left the chart unshown";
        return ::testing::AssertionSuccess();
    }

    void Key(int key, int shift = 0) { model.KeyDown(nullptr, key, shift); }
    void ChartKey(int key, int shift = 0) { model.KeyDown(&f.Wykres, key, shift); }
    void KeyUp(int key, int shift = 0) { model.KeyUp(nullptr, key, shift); }
    void KeyPress(const Control* target, int ch) { model.KeyPress(target, ch); }

    // The text of the message panel, empty while it is hidden.
    QString Message() const { return f.KomunikatLabel.visible ? f.KomunikatLabel.caption : QString(); }
    // The text of the pop-up help panel, empty while it is hidden.
    QString PopUp() const { return f.InneLabel.visible ? f.InneLabel.caption : QString(); }

    static QString Lines(const QStringList& lines) { return lines.join(LineBreak); }
};

// The window started, as the program starts it.
class CommandsTest : public ModelTest {
protected:
    void SetUp() override { ASSERT_TRUE(model.Load()); }
};

inline std::set<std::string> NameSet(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

inline const QString kNoBirthDateMessage =
    U("\r\nNie znam daty urodzenia !!!\r\n\r\nNaciśnij przycisk 'Data urodzenia'");

}  // namespace kalvenrum::testing
