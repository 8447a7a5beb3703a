// The window under long random sequences of events, sent the way the view
// sends them: clicks, presses and releases only on visible, enabled controls,
// keys to the control with the focus, hostile texts typed into the answer box.
// Every sequence comes from a fixed seed, so a failure replays exactly; a
// failing sequence is cut down to the events that still show the fault. The
// events, the view's rules and the properties are in event_driver.h.
#include "tests/support/event_driver.h"

#include "core/calendar/calendar.h"
#include "core/chart/chart.h"
#include "core/persons/profile_file.h"
#include "core/text/text.h"
#include "shell/dates/date_entry.h"
#include "shell/help_texts.h"
#include "shell/keys.h"
#include "shell/okienko.h"
#include "shell/window_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kalvenrum::testing {
namespace {

// ===== The generator ========================================================

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // The next event the user could give the window as it is now.
    Event Next(Window& w) {
        for (;;) {
            Event e = Draw(w);
            // The user says Tak now and then only, so that most sequences run
            // to their end.
            if (w.AnsweredTak(e, w.Look()) && Uniform(0, 29) != 0) continue;
            return e;
        }
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Uniform(0, static_cast<int>(v.size()) - 1))];
    }

    int AnyShift() {
        static const std::vector<int> shifts{0,
                                             0,
                                             0,
                                             keys::kAlt,
                                             keys::kAlt,
                                             keys::kShift,
                                             keys::kCtrl,
                                             keys::kAlt | keys::kShift,
                                             keys::kCtrl | keys::kAlt,
                                             7};
        return Pick(shifts);
    }

    int AnyKey() {
        static const std::vector<int> table = [] {
            std::vector<int> k{keys::kEnter, keys::kEscape, keys::kSpace, keys::kHome};
            // The arrows step the dates: often, to reach the ends of the range.
            for (int i = 0; i < 4; ++i) {
                for (int arrow : {keys::kLeft, keys::kUp, keys::kRight, keys::kDown}) k.push_back(arrow);
            }
            for (int n = 1; n <= 12; ++n) k.push_back(keys::F(n));
            for (char c : std::string("UBZLCWPSDK")) k.push_back(c);
            return k;
        }();
        return Uniform(0, 4) == 0 ? Uniform(0, 255) : Pick(table);
    }

    int AnyChar() {
        switch (Uniform(0, 5)) {
        case 0:
        case 1: return keys::kEnter;
        case 2: return keys::kEscape;
        case 3: return Uniform(32, 126);
        case 4: return Uniform(0, 31);
        default: return Uniform(0, 0xFFFF);
        }
    }

    QString AnyText() {
        const auto& texts = HostileTexts();
        QString t = Pick(texts);
        if (Uniform(0, 3) == 0) {
            // A typing slip: a random character somewhere.
            const int at = Uniform(0, static_cast<int>(t.size()));
            t.insert(at, QChar(static_cast<char16_t>(Uniform(0, 0xFFFF))));
        }
        return t;
    }

    // A few clicks, names and keys in the list; often enough Zapisz or Otwórz.
    std::vector<PersonsStep> AnyPersonsSteps() {
        std::vector<PersonsStep> steps(static_cast<std::size_t>(Uniform(1, 5)));
        for (PersonsStep& step : steps) {
            const int roll = Uniform(0, 11);
            if (roll < 3) {
                step.what = PersonsStep::Select;
                step.slot = Uniform(1, kPersonSlots);
            } else if (roll < 5) {
                step.what = PersonsStep::Type;
                step.text = AnyText();
            } else if (roll < 7) {
                step.what = PersonsStep::Zapisz;
            } else if (roll < 9) {
                step.what = PersonsStep::Otworz;
            } else if (roll < 10) {
                step.what = PersonsStep::Anuluj;
            } else if (roll < 11) {
                step.what = PersonsStep::Key;
                step.ch = AnyChar();
            } else {
                step.what = PersonsStep::Close;
            }
        }
        return steps;
    }

    int AnyUsable(const Okienko& f, bool pictureButtons) {
        std::vector<int> candidates;
        const auto controls = OkienkoControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& c = f.*(controls[i].member);
            if (c.design == nullptr || c.design->kind == ControlKind::Timer) continue;
            if ((c.design->kind == ControlKind::PictureButton) != pictureButtons) continue;
            if (Usable(f, c)) candidates.push_back(static_cast<int>(i));
        }
        return candidates.empty() ? -1 : Pick(candidates);
    }

    Event Draw(Window& w) {
        const Okienko& f = w.model.form();
        Event e;
        // With a question open the user mostly types and confirms.
        if (Usable(f, f.PytajText) && Uniform(0, 1) == 0) {
            if (Uniform(0, 2) == 0) {
                e.kind = Kind::KeyPress;
                e.key = keys::kEnter;
            } else {
                e.kind = Kind::Text;
                e.text = AnyText();
                if (w.model.pendingQuestion() == Question::ReportFileName && Uniform(0, 2) != 0)
                    e.text = Pick(ReportFileAnswers());
                if (w.model.pendingQuestion() == Question::ReportDayCount && Uniform(0, 2) != 0)
                    e.text = Pick(DayCountAnswers());
            }
            return e;
        }
        if (ChartStep(f, w.model.screen().view, e)) return e;
        // The pop-up is pressed often while it is up, and the instructions
        // asked for now and then.
        if (w.model.HelpShowing() && Uniform(0, 3) == 0) {
            e.kind = Kind::MouseDown;
            e.control = IndexOf(f, Uniform(0, 1) == 0 ? f.Inne : f.InneLabel);
            static const std::vector<int> buttons{keys::kLeftButton, keys::kRightButton, keys::kRightButton,
                                                  keys::kMiddleButton, 0};
            e.button = Pick(buttons);
            e.shift = Uniform(0, 7);
            return e;
        }
        if (Usable(f, f.PomocBtn) && Uniform(0, 15) == 0) {
            e.kind = Kind::Press;
            e.control = IndexOf(f, f.PomocBtn);
            return e;
        }
        // The list of persons now and then, with what the user does there.
        if (Uniform(0, 29) == 0) {
            e.kind = Kind::KeyDown;
            e.key = 'O';
            e.shift = Uniform(0, 5) == 0 ? AnyShift() : keys::kAlt;
            e.persons = AnyPersonsSteps();
            return e;
        }
        if (Uniform(0, 39) == 0) {
            e.kind = Uniform(0, 1) == 0 ? Kind::HelpFile : Kind::EditorAnswer;
            e.key = e.kind == Kind::HelpFile ? Uniform(0, 2) != 0 : Uniform(0, 3);
            return e;
        }
        const int roll = Uniform(0, 99);
        if (roll < 20) {
            e.kind = Kind::Press;
            e.control = AnyUsable(f, true);
        } else if (roll < 45) {
            static const std::vector<Kind> mouse{Kind::MouseDown, Kind::MouseDown,   Kind::MouseUp, Kind::MouseUp,
                                                 Kind::MouseMove, Kind::DoubleClick, Kind::Click};
            e.kind = Pick(mouse);
            // Picture buttons take the press as their value; the rest of the
            // mouse goes to them too.
            e.control = AnyUsable(f, e.kind != Kind::MouseDown && Uniform(0, 3) == 0);
            // The person store's label, often: it saves on the right button
            // and loads on a double click.
            if (Usable(f, f.Tessware) && Uniform(0, 4) == 0) e.control = IndexOf(f, f.Tessware);
            static const std::vector<int> buttons{
                keys::kLeftButton, keys::kLeftButton, keys::kRightButton, keys::kMiddleButton, 0, 7};
            e.button = Pick(buttons);
            e.shift = Uniform(0, 7);
            if (e.control >= 0) {
                const Control& c = ControlAt(f, e.control);
                e.x = Uniform(-200, c.width + 200);
                e.y = Uniform(-200, c.height + 200);
            }
        } else if (roll < 75) {
            static const std::vector<Kind> keyKinds{Kind::KeyDown, Kind::KeyPress, Kind::KeyUp};
            e.kind = Pick(keyKinds);
            e.key = e.kind == Kind::KeyPress ? AnyChar() : AnyKey();
            e.shift = AnyShift();
        } else if (roll < 90) {
            e.kind = Kind::Text;
            e.text = AnyText();
        } else if (roll < 95) {
            e.kind = Kind::Close;
            e.fromUser = Uniform(0, 1) == 1;
        } else {
            e.kind = Kind::Timer;
        }
        if (e.control < 0 && (e.kind == Kind::Press || (e.kind >= Kind::MouseDown && e.kind <= Kind::Click))) {
            e.kind = Kind::Timer;  // nothing on screen takes the mouse
        }
        return e;
    }

    // ----- Chart screen -----------------------------------------------------
    // On the summary the user often opens the chart; on the chart screen he
    // mostly tries its keys (the surface has them) and presses the surface.
    bool ChartStep(const Okienko& f, ViewMode viewMode, Event& e) {
        if (Usable(f, f.WykresBtn) && Uniform(0, 2) == 0) {
            e.kind = Kind::Press;
            e.control = IndexOf(f, f.WykresBtn);
            return true;
        }
        if (viewMode != ViewMode::Chart || Uniform(0, 2) == 0) return false;
        if (Uniform(0, 4) == 0 && Usable(f, f.Wykres)) {
            e.kind = Uniform(0, 1) == 0 ? Kind::MouseDown : Kind::MouseUp;
            e.control = IndexOf(f, f.Wykres);
            static const std::vector<int> buttons{keys::kLeftButton, keys::kRightButton, keys::kMiddleButton};
            e.button = Pick(buttons);
            e.x = Uniform(0, f.Wykres.width);
            e.y = Uniform(0, f.Wykres.height);
            return true;
        }
        // The surface's own keys, the window's keys it does not take, and
        // the release of the keys that hold the forecast up.
        static const std::vector<std::pair<int, int>> chartKeys{
            {keys::F(1), 0},   {keys::F(5), 0},   {keys::F(8), 0},   {keys::F(4), keys::kAlt}, {'P', keys::kAlt},
            {'S', keys::kAlt}, {'D', keys::kAlt}, {'D', keys::kAlt}, {keys::F(6), 0},          {'K', keys::kAlt},
            {keys::F(2), 0},   {keys::kLeft, 0},  {keys::F(10), 0},  {'C', keys::kAlt},
        };
        const auto& [key, shift] = Pick(chartKeys);
        e.kind = Uniform(0, 2) == 0 ? Kind::KeyUp : Kind::KeyDown;
        e.key = key;
        e.shift = Uniform(0, 4) == 0 ? AnyShift() : shift;
        return true;
    }

    std::mt19937 rng_;
};

// ===== Running and cutting down sequences ===================================

constexpr int kSequences = 300;
constexpr int kEventsPerSequence = 200;

struct Failure {
    std::vector<Event> events;  // the events sent, the failing one last
    std::string what;
};

// Sends the events and checks after each one; stops at the first failure or
// when the program has ended.
std::optional<Failure> Replay(const std::vector<Event>& events, const Check& check, Window& w) {
    std::vector<Event> sent;
    for (const Event& e : events) {
        const Before before = w.Look();
        if (!w.Send(e)) continue;
        sent.push_back(e);
        if (std::string what = check(w, e, before); !what.empty()) return Failure{sent, what};
        if (w.platform.quit) break;
    }
    return std::nullopt;
}

// The events, then the way back to the main screen.
std::optional<Failure> ReplayWithWayBack(const std::vector<Event>& events, Window& w) {
    const Check quit = QuitOnlyOnTak;
    if (auto failure = Replay(events, quit, w)) return failure;
    if (w.platform.quit) return std::nullopt;
    if (std::string what = WayBack(w); !what.empty()) return Failure{events, what};
    return std::nullopt;
}

template <typename Fails>
std::vector<Event> CutDownOnce(std::vector<Event> events, Fails fails) {
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= events.size();) {
            std::vector<Event> shorter = events;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                          shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            if (fails(shorter)) {
                events = std::move(shorter);
            } else {
                at += chunk;
            }
        }
    }
    return events;
}

// Drops events as long as the fault still shows, in rounds until no single
// event can go.
template <typename Fails>
std::vector<Event> CutDown(std::vector<Event> events, Fails fails) {
    for (std::size_t before = events.size() + 1; events.size() < before;) {
        before = events.size();
        events = CutDownOnce(std::move(events), fails);
    }
    return events;
}

std::string Report(unsigned seed, const std::vector<Event>& events, const std::string& what) {
    std::ostringstream s;
    s << "seed " << seed << ": " << what << " after\n";
    for (const Event& e : events) s << "  " << Describe(e) << "\n";
    return s.str();
}

// A failure of the property check in events, cut down to the events that
// still show it, as a failure of the test.
void ReportShortest(const char* property, unsigned seed, const std::vector<Event>& events, const Check& check,
                    const std::string& what) {
    const auto fails = [&](const std::vector<Event>& tried) {
        Window again;
        return Replay(tried, check, again).has_value();
    };
    const std::vector<Event> shortest = CutDown(events, fails);
    Window again;
    const auto last = Replay(shortest, check, again);
    // The events the window took, the failing one last.
    ADD_FAILURE() << property << " failed; "
                  << (last ? Report(seed, last->events, last->what) : Report(seed, shortest, what));
}

// The screens and questions the sequences reach; without them the
// properties would hold trivially.
struct Reached {
    bool summary = false, chart = false, birth = false, computation = false, exitQuestion = false, computed = false,
         tak = false, chartKeys = false, chartPress = false, personAsked = false, personStored = false,
         personLoaded = false, reportName = false, reportDays = false, reportWritten = false;
    bool listStored = false, listRefused = false, listOpened = false, listCancelled = false;
    bool instructions = false, editor = false, fileMissing = false, editorMissing = false, freeware = false,
         about = false, greeting = false, dedication = false;
    int fullLength = 0;

    void Look(Window& win, const Event& e, const Before& before) {
        chartKeys |= e.kind == Kind::KeyDown && before.keyTarget == &win.model.form().Wykres;
        chartPress |= e.kind == Kind::MouseDown && e.control == IndexOf(win.model.form(), win.model.form().Wykres);
        summary |= win.model.screen().view == ViewMode::Summary;
        chart |= win.model.screen().view == ViewMode::Chart;
        birth |= win.model.pendingQuestion() == Question::BirthDate;
        computation |= win.model.pendingQuestion() == Question::ComputationDate;
        exitQuestion |= win.model.exitQuestionOpen();
        computed |= win.model.form().Wynik.caption != kNoData;
        instructions |= win.model.screen().helpMode;
        editor |= !win.platform.editorStarts.empty();
        const QString& message = win.model.form().KomunikatLabel.caption;
        fileMissing |= win.model.screen().messageShown && message.contains(QStringLiteral("kalvenrum.TXT"));
        editorMissing |= win.model.screen().messageShown && message.contains(QStringLiteral("NOTEPAD.EXE"));
        const QString popUp = win.model.HelpShowing() ? win.model.form().InneLabel.caption : QString();
        freeware |= popUp == FreewareNotice();
        about |= popUp == AboutText();
        greeting |= popUp == GreetingText();
        dedication |= popUp == DedicationText();
        personAsked |= win.model.pendingQuestion() == Question::PersonName;
        personLoaded |= win.model.form().D1.caption == QStringLiteral("01-01-50");
        reportName |= win.model.pendingQuestion() == Question::ReportFileName;
        reportDays |= win.model.pendingQuestion() == Question::ReportDayCount;
        reportWritten |= win.model.report().lastDayOfLife != 0;
        const PersonsRun& r = win.personsRun;
        const bool saved = r.ran && r.outcome == PersonsDialog::Outcome::Save;
        listStored |= saved && r.wynik != kNoData;
        listRefused |= saved && r.wynik == kNoData;
        listOpened |= r.ran && r.outcome == PersonsDialog::Outcome::Open;
        listCancelled |= r.ran && r.outcome == PersonsDialog::Outcome::Cancelled;
    }

    void End(Window& w) {
        personStored |= w.Profile().contains("Osoba=");
        tak |= w.platform.quit;
        if (!w.platform.quit) ++fullLength;
    }

    void Expect() const {
        const std::pair<const char*, bool> all[] = {
            {"the summary", summary},
            {"the chart", chart},
            {"the birth-date question", birth},
            {"the computation-date question", computation},
            {"the exit question", exitQuestion},
            {"a computed readout", computed},
            {"Tak", tak},
            {"the chart surface's keys", chartKeys},
            {"a press on the chart surface", chartPress},
            {"the instructions", instructions},
            {"the editor", editor},
            {"the missing help file's message", fileMissing},
            {"the missing editor's message", editorMissing},
            {"the freeware notice", freeware},
            {"the about text", about},
            {"the greeting", greeting},
            {"the dedication", dedication},
            {"the name question", personAsked},
            {"a stored person", personStored},
            {"a loaded person", personLoaded},
            {"the report's file-name question", reportName},
            {"the report's day-count question", reportDays},
            {"a written report", reportWritten},
            {"a person stored from the list", listStored},
            {"a refused store from the list", listRefused},
            {"a person opened from the list", listOpened},
            {"a cancelled list", listCancelled},
        };
        for (const auto& [what, seen] : all) EXPECT_TRUE(seen) << "no sequence reached " << what;
        EXPECT_GT(fullLength, kSequences / 2) << "sequences that ran to their end";
    }
};

// ===== The properties =======================================================

// Each seed's events are drawn against the window as it goes and sent once;
// every property is checked after every event, and at the end of a
// sequence Esc, Esc and OKBtnKom must lead back to the main screen. The first
// failure of each property is cut down to a short sequence that still shows
// it and reported with the property's name and the seed.
TEST(EventSequences, EveryPropertyHoldsAfterEveryEventAndEscEscOkLeadBack) {
    const auto& properties = Properties();
    std::vector<bool> failed(properties.size(), false);
    bool wayBackFailed = false;
    Reached reached;
    for (int seed = 0; seed < kSequences; ++seed) {
        auto w = std::make_unique<Window>();
        Generator gen(static_cast<unsigned>(seed));
        std::vector<Event> events;
        for (int i = 0; i < kEventsPerSequence && !w->platform.quit; ++i) {
            events.push_back(gen.Next(*w));
            const Event e = events.back();
            const Before before = w->Look();
            if (!w->Send(e)) continue;
            reached.Look(*w, e, before);
            for (std::size_t p = 0; p < properties.size(); ++p) {
                if (failed[p]) continue;
                const std::string what = properties[p].second(*w, e, before);
                if (what.empty()) continue;
                failed[p] = true;
                ReportShortest(properties[p].first, static_cast<unsigned>(seed), events, properties[p].second, what);
            }
        }
        reached.End(*w);
        if (w->platform.quit || wayBackFailed) continue;
        if (const std::string what = WayBack(*w); !what.empty()) {
            wayBackFailed = true;
            const auto fails = [](const std::vector<Event>& tried) {
                Window again;
                return ReplayWithWayBack(tried, again).has_value();
            };
            const std::vector<Event> shortest = CutDown(events, fails);
            Window again;
            const auto last = ReplayWithWayBack(shortest, again);
            ADD_FAILURE() << "the way back failed; "
                          << Report(static_cast<unsigned>(seed), shortest, last ? last->what : what);
        }
    }
    reached.Expect();
}

// ===== Every hostile answer, one at a time ==================================

struct AnswerCase {
    const char* button;
    bool birth;
};

TEST(EventSequences, EveryHostileAnswerIsTakenReportedOrIgnored) {
    for (const AnswerCase q : {AnswerCase{"D1Btn", true}, AnswerCase{"D2Btn", false}}) {
        for (const QString& text : HostileTexts()) {
            SCOPED_TRACE(std::string(q.button) + " \"" + text.left(40).toStdString() + "\"");
            Window w;
            WindowModel& m = w.model;
            const Okienko& f = m.form();
            // A known birth date first, so that the computation date counts.
            m.PressButton(f.D1Btn);
            m.TextChanged(f.PytajText, QStringLiteral("15-06-1975"));
            m.PressButton(f.OKBtn);
            ASSERT_EQ(f.D1.caption, QStringLiteral("15-06-75"));

            m.PressButton(*FindControl(f, q.button));
            ASSERT_EQ(m.focus(), &f.PytajText);
            const Before before = w.Look();
            Event type;
            type.kind = Kind::Text;
            type.text = text;
            ASSERT_TRUE(w.Send(type));
            Event enter;
            enter.kind = Kind::KeyPress;
            enter.key = keys::kEnter;
            w.Send(enter);

            EXPECT_EQ(m.pendingQuestion(), std::nullopt);
            EXPECT_FALSE(f.PytajText.visible);
            EXPECT_EQ(AnswerTakenOrReported(w, enter, before), "");
            EXPECT_EQ(DatePanelsValid(w, enter, before), "");
            EXPECT_EQ(DayOfLifeValid(w, enter, before), "");
            EXPECT_EQ(WayBack(w), "");
            EXPECT_FALSE(w.platform.quit);
        }
    }
}

}  // namespace
}  // namespace kalvenrum::testing

// ===== The long run ==========================================================

namespace kalvenrum::testing {
namespace {

// The random user of the sequences, who also answers the yes/no boxes and
// scripts the conversion dialog's user before a report may open it.
class LongRunUser {
public:
    explicit LongRunUser(unsigned seed) : sequences_(seed), rng_(seed ^ 0x5eedU) {}

    Event Next(Window& w) {
        Event e;
        if (Uniform(0, 24) != 0) {
            e = sequences_.Next(w);
            // A report file name is a name in the working folder, whatever
            // slip the user made.
            if (e.kind == Kind::Text && w.model.pendingQuestion() == Question::ReportFileName)
                e.text.replace(u'/', u'_');
            return e;
        }
        if (Uniform(0, 2) == 0) {
            e.kind = Kind::YesNoAnswer;
            e.key = Uniform(0, 1);
            return e;
        }
        static const std::vector<QString> names{
            QStringLiteral("KALVO.PRN"),  QString(),
            QStringLiteral("RAPORT.PRN"), QStringLiteral("brak/X.PRN"),
            QStringLiteral("  "),         QString::fromUtf8("żółć.prn"),
            QStringLiteral("LPT1"),
        };
        e.kind = Kind::DialogUser;
        e.step = static_cast<DialogStep>(Uniform(0, 3));
        e.control = Uniform(0, static_cast<int>(StandardControls().size()) - 1);
        static const std::vector<int> chars{keys::kEnter, keys::kEnter, keys::kEscape, 'a', 9, 0};
        e.key = chars[static_cast<std::size_t>(Uniform(0, static_cast<int>(chars.size()) - 1))];
        e.text = names[static_cast<std::size_t>(Uniform(0, static_cast<int>(names.size()) - 1))];
        return e;
    }
    // Now and then the run checks the way back to the main screen.
    bool TryTheWayBack() { return Uniform(0, 499) == 0; }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Generator sequences_;
    std::mt19937 rng_;
};

unsigned LongRunSeed() {
    const QByteArray given = qgetenv("KALVENRUM_LONG_RUN_SEED");
    bool ok = false;
    const unsigned seed = given.toUInt(&ok);
    return ok ? seed : std::random_device{}();
}

// 100,000 events (KALVENRUM_LONG_RUN_EVENTS) from one seed
// (KALVENRUM_LONG_RUN_SEED, else a random one, printed) over every screen:
// the readout, the questions, the summary and the chart, the instructions,
// the person store and the boxes, the properties checked after every event.
// A window the user ends with Tak is followed by a new one. Not in the
// default run (see the README):
//   build/tests/shell_tests --gtest_also_run_disabled_tests
//       --gtest_filter=EventSequences.DISABLED_LongRunOverEveryScreen
TEST(EventSequences, DISABLED_LongRunOverEveryScreen) {
    const unsigned seed = LongRunSeed();
    const long long total = qEnvironmentVariableIntValue("KALVENRUM_LONG_RUN_EVENTS") > 0
                                ? qEnvironmentVariableIntValue("KALVENRUM_LONG_RUN_EVENTS")
                                : 100000;
    std::printf("long run: seed %u, %lld events\n", seed, total);
    LongRunUser user(seed);
    auto w = std::make_unique<Window>();
    std::vector<Event> recent;  // the events of this window, the last ones first to go
    int windows = 1, wayBacks = 0, reports = 0, dialogSteps = 0;
    std::set<ViewMode> screens;
    for (long long sent = 0; sent < total;) {
        const Event e = user.Next(*w);
        const Before before = w->Look();
        if (!w->Send(e)) continue;
        ++sent;
        recent.push_back(e);
        if (recent.size() > 40) recent.erase(recent.begin());
        screens.insert(w->model.screen().view);
        reports += w->model.report().lastDayOfLife != 0 && w->model.report().lastDayOfLife != before.lastReport;
        for (const auto& [name, check] : Properties()) {
            const std::string what = check(*w, e, before);
            ASSERT_EQ(what, "") << "seed " << seed << ", event " << sent << ": " << name << "\n"
                                << Report(seed, recent, what);
        }
        if (w->platform.quit) {
            dialogSteps += w->dialogSteps;
            w = std::make_unique<Window>();
            recent.clear();
            ++windows;
        } else if (user.TryTheWayBack()) {
            ASSERT_EQ(WayBack(*w), "") << Report(seed, recent, "the way back failed");
            ++wayBacks;
        }
    }
    dialogSteps += w->dialogSteps;
    std::printf("long run: %d windows, %d ways back, screens seen %zu, %d reports, %d steps in the dialog\n", windows,
                wayBacks, screens.size(), reports, dialogSteps);
    EXPECT_EQ(screens.size(), 3u) << "seed " << seed;
    EXPECT_GT(reports, 0) << "seed " << seed;
    EXPECT_GT(dialogSteps, 0) << "seed " << seed;
}

}  // namespace
}  // namespace kalvenrum::testing
