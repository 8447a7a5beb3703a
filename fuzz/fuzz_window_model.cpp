// The window model under any sequence of events read off the bytes: keys
// with modifiers, presses, releases, moves, clicks and double clicks on every
// control the view would send them to, typed answers, close requests, the
// timer, the help file and the editor, the yes/no boxes' answers and the
// conversion dialog's user. After every event the properties of the random
// sequences hold (tests/support/event_driver.h); at the end Esc, Esc and
// OKBtnKom lead back to the main screen.
#include "fuzz/fuzz_input.h"

#include "shell/keys.h"
#include "tests/support/event_driver.h"

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

using namespace kalvenrum;
using namespace kalvenrum::testing;

namespace {

constexpr int kMaxEvents = 96;

// The controls of a kind the view sends events to now.
std::vector<int> UsableControls(const Okienko& f) {
    std::vector<int> usable;
    const auto controls = OkienkoControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = f.*(controls[i].member);
        if (c.design == nullptr || c.design->kind == ControlKind::Timer) continue;
        if (Usable(f, c)) usable.push_back(static_cast<int>(i));
    }
    return usable;
}

int AnyShift(fuzz::Input& in) { return in.Take<std::uint8_t>() & 7; }

int AnyKey(fuzz::Input& in) {
    static const std::vector<int> table = [] {
        std::vector<int> k{keys::kEnter, keys::kEscape, keys::kSpace, keys::kHome,
                           keys::kLeft,  keys::kUp,     keys::kRight, keys::kDown};
        for (int n = 1; n <= 12; ++n) k.push_back(keys::F(n));
        for (char c : std::string("UBZLCWPSDK")) k.push_back(c);
        return k;
    }();
    const std::uint8_t b = in.Take<std::uint8_t>();
    if (b & 0x80) return table[b % table.size()];
    return in.Take<std::uint8_t>();
}

QString AnyText(fuzz::Input& in) {
    const std::uint8_t b = in.Take<std::uint8_t>();
    if (b < 0x60) return HostileTexts()[b % HostileTexts().size()];
    return in.Text(80);
}

// The next event off the bytes; nullopt when nothing on screen takes it.
std::optional<Event> NextEvent(fuzz::Input& in, Window& w) {
    const Okienko& f = w.model.form();
    Event e;
    const std::uint8_t kind = in.Take<std::uint8_t>();
    switch (kind % 18) {
    case 0:
    case 1: e.kind = Kind::Press; break;
    case 2: e.kind = Kind::MouseDown; break;
    case 3: e.kind = Kind::MouseUp; break;
    case 4: e.kind = Kind::MouseMove; break;
    case 5: e.kind = Kind::DoubleClick; break;
    case 6: e.kind = Kind::Click; break;
    case 7: e.kind = Kind::KeyDown; break;
    case 8: e.kind = Kind::KeyPress; break;
    case 9: e.kind = Kind::KeyUp; break;
    case 10:
    case 11: e.kind = Kind::Text; break;
    case 12: e.kind = Kind::Close; break;
    case 13: e.kind = Kind::Timer; break;
    case 14: e.kind = Kind::HelpFile; break;
    case 15: e.kind = Kind::EditorAnswer; break;
    case 16: e.kind = Kind::YesNoAnswer; break;
    default: e.kind = Kind::DialogUser; break;
    }
    switch (e.kind) {
    case Kind::Press:
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
    case Kind::DoubleClick:
    case Kind::Click: {
        std::vector<int> usable = UsableControls(f);
        if (e.kind == Kind::Press) {
            std::erase_if(usable, [&](int i) { return ControlAt(f, i).design->kind != ControlKind::PictureButton; });
        }
        if (usable.empty()) return std::nullopt;
        e.control = usable[in.Take<std::uint8_t>() % usable.size()];
        if (e.kind == Kind::Press) break;
        static const int buttons[] = {keys::kLeftButton, keys::kRightButton, keys::kMiddleButton, 0, 7};
        e.button = buttons[in.Take<std::uint8_t>() % 5];
        e.shift = AnyShift(in);
        e.x = in.Take<std::int16_t>();
        e.y = in.Take<std::int16_t>();
        break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
        e.key = AnyKey(in);
        e.shift = AnyShift(in);
        break;
    case Kind::KeyPress: {
        const std::uint8_t b = in.Take<std::uint8_t>();
        e.key = b < 0x40 ? keys::kEnter : b < 0x60 ? keys::kEscape : b < 0xC0 ? b - 0x40 : in.Take<std::uint16_t>();
        break;
    }
    case Kind::Text:
        e.text = AnyText(in);
        if (w.model.pendingQuestion() == Question::ReportFileName) {
            // The report's file name: one of the names in the working folder,
            // or any name without a folder in it.
            const std::uint8_t b = in.Take<std::uint8_t>();
            if (b < 0x80) e.text = ReportFileAnswers()[b % ReportFileAnswers().size()];
            e.text.replace(u'/', u'_');
        } else if (w.model.pendingQuestion() == Question::ReportDayCount && (in.Take<std::uint8_t>() & 1)) {
            e.text = DayCountAnswers()[in.Take<std::uint8_t>() % DayCountAnswers().size()];
        }
        break;
    case Kind::Close: e.fromUser = in.Take<std::uint8_t>() & 1; break;
    case Kind::Timer: break;
    case Kind::HelpFile: e.key = in.Take<std::uint8_t>() & 1; break;
    case Kind::EditorAnswer: e.key = in.Take<std::uint8_t>() % 4; break;
    case Kind::YesNoAnswer: e.key = in.Take<std::uint8_t>() & 1; break;
    case Kind::DialogUser: {
        const std::uint8_t b = in.Take<std::uint8_t>();
        e.step = static_cast<DialogStep>(b % 4);
        e.control = static_cast<int>(in.Take<std::uint8_t>() % StandardControls().size());
        e.key = e.step == DialogStep::KeyPress ? (b & 0x80 ? keys::kEnter : b & 0x40 ? keys::kEscape : b >> 2) : 0;
        if (e.step == DialogStep::Text) e.text = in.Text(40);
        break;
    }
    }
    return e;
}

[[noreturn]] void Fail(const std::vector<Event>& events, const std::string& what) {
    std::fprintf(stderr, "property failed: %s after\n", what.c_str());
    for (const Event& e : events) std::fprintf(stderr, "  %s\n", Describe(e).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    Window w;
    FUZZ_CHECK(w.folder.isValid());
    std::vector<Event> sent;
    for (int i = 0; i < kMaxEvents && !in.empty() && !w.platform.quit; ++i) {
        const std::optional<Event> e = NextEvent(in, w);
        if (!e) continue;
        const Before before = w.Look();
        if (!w.Send(*e)) continue;
        sent.push_back(*e);
        for (const auto& [name, check] : Properties()) {
            if (std::string what = check(w, *e, before); !what.empty()) Fail(sent, std::string(name) + ": " + what);
        }
    }
    if (!w.platform.quit) {
        if (std::string what = WayBack(w); !what.empty()) Fail(sent, what);
    }
    return 0;
}
