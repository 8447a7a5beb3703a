// The report's answers off the bytes: any file name and any day count, read
// by the report's rules and answered through the window (a birth date, the
// report button, the file name, the day count, then the conversion dialog's
// user and the yes/no boxes as the bytes script them). Every file is written
// below a temporary folder; the properties of the random sequences hold
// after every event, and a written report has one row per day asked for
// (at most 1,000 through the window).
#include "fuzz/fuzz_input.h"

#include "tests/support/event_driver.h"

#include "core/export/report.h"
#include "shell/keys.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace kalvenrum;
using namespace kalvenrum::testing;

namespace {

// Through the window a longer table is asked for with this many rows: its
// rows only repeat the same step, and under the sanitizers a 36,500-row
// table costs most of a second, where a short one costs a millisecond. The
// rules of the day count itself are checked on the whole answer.
constexpr long long kMaxRowsThroughTheWindow = 1000;

[[noreturn]] void Fail(const std::vector<Event>& events, const std::string& what) {
    std::fprintf(stderr, "property failed: %s after\n", what.c_str());
    for (const Event& e : events) std::fprintf(stderr, "  %s\n", Describe(e).c_str());
    std::abort();
}

// The file name's rules on the text itself.
void CheckFileName(const QString& answer, const QString& home) {
    const std::optional<QString> name = ReportFileName(answer, home);
    if (answer.trimmed().isEmpty()) {
        FUZZ_CHECK(!name.has_value());
        return;
    }
    if (!name) return;
    const QString own = name->mid(name->lastIndexOf(u'/') + 1);
    FUZZ_CHECK(own.size() >= 4 && own[own.size() - 4] == u'.');
    FUZZ_CHECK(own.size() <= 12 || own.size() == answer.mid(answer.lastIndexOf(u'/') + 1).size());
    FUZZ_CHECK(own == own.toUpper());
    FUZZ_CHECK(ReportDirectoryOf(*name) == name->left(name->lastIndexOf(u'/') + 1));
}

// The day count's rules on the text itself.
void CheckDayCount(const QString& answer) {
    const DayCountAnswer read = ReadDayCount(answer);
    if (read.kind == DayCountKind::Number) {
        FUZZ_CHECK(read.value > 0 && read.value <= kMaxReportDays);
        const long long rows = ReportRows(read.value);
        FUZZ_CHECK(rows >= 0 && rows <= kMaxReportDays);
    }
    if (read.kind == DayCountKind::Empty) FUZZ_CHECK(answer.trimmed().isEmpty());
    (void)LeadingValue(answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t how = in.Take<std::uint8_t>();
    QString fileName = in.Text(40);
    const QString typedDayCount = in.Text(24);

    Window w;
    FUZZ_CHECK(w.folder.isValid());
    CheckFileName(fileName, w.platform.homeFolder);
    CheckDayCount(typedDayCount);
    QString dayCount = typedDayCount;
    if (const DayCountAnswer read = ReadDayCount(typedDayCount);
        read.kind == DayCountKind::Number && ReportRows(read.value) > kMaxRowsThroughTheWindow) {
        dayCount = QString::number(kMaxRowsThroughTheWindow);
    }

    // Through the window the name stays below the working folder: no folder
    // in it, or the home folder (below the window's own).
    fileName.replace(u'/', u'_');
    if (how & 1) fileName.prepend(QStringLiteral("~/"));
    if (how & 2) fileName = ReportFileAnswers()[in.Take<std::uint8_t>() % ReportFileAnswers().size()];
    QDir().mkpath(w.platform.homeFolder);

    std::vector<Event> script;
    const auto add = [&](Event e) { script.push_back(std::move(e)); };
    // The boxes and the dialog's user first, so they are there when needed.
    for (int i = 0; i < 6 && !in.empty(); ++i) {
        Event e;
        const std::uint8_t b = in.Take<std::uint8_t>();
        if (b & 1) {
            e.kind = Kind::YesNoAnswer;
            e.key = (b >> 1) & 1;
        } else {
            e.kind = Kind::DialogUser;
            e.step = static_cast<DialogStep>((b >> 1) % 4);
            e.control = static_cast<int>(in.Take<std::uint8_t>() % StandardControls().size());
            e.key = b & 0x80 ? keys::kEnter : b & 0x40 ? keys::kEscape : (b >> 3);
            if (e.step == DialogStep::Text) e.text = in.Text(24);
        }
        add(e);
    }
    const auto press = [&](const Control& c) {
        Event e;
        e.kind = Kind::Press;
        e.control = IndexOf(w.model.form(), c);
        add(e);
    };
    const auto type = [&](const QString& text) {
        Event e;
        e.kind = Kind::Text;
        e.text = text;
        add(e);
    };
    const auto enter = [&] {
        Event e;
        e.kind = Kind::KeyPress;
        e.key = keys::kEnter;
        add(e);
    };
    const Okienko& f = w.model.form();
    press(f.D1Btn);
    type(QStringLiteral("15-06-1975"));
    enter();
    press(f.DoPlikuBtn);
    type(fileName);
    (how & 4) ? enter() : press(f.OKBtn);
    type(dayCount);
    (how & 8) ? enter() : press(f.OKBtn);

    std::vector<Event> sent;
    for (const Event& e : script) {
        const Before before = w.Look();
        if (!w.Send(e)) continue;
        sent.push_back(e);
        for (const auto& [name, check] : Properties()) {
            if (std::string what = check(w, e, before); !what.empty()) Fail(sent, std::string(name) + ": " + what);
        }
        // A written report has one row per day asked for.
        if (before.question == Question::ReportDayCount && w.model.pendingQuestion() != Question::ReportDayCount &&
            w.model.report().lastDayOfLife != before.lastReport) {
            const DayCountAnswer read = ReadDayCount(dayCount);
            QFile file(SystemPath(w.model.report().filePath));
            if (read.kind == DayCountKind::Number && file.open(QIODevice::ReadOnly)) {
                static const QRegularExpression row(QStringLiteral("\r\n\\| +(\\d+) \\| "));
                const QString text = QString::fromLatin1(file.readAll());
                qsizetype rows = 0;
                for (auto it = row.globalMatch(text); it.hasNext(); it.next()) ++rows;
                if (rows != ReportRows(read.value)) {
                    Fail(sent, std::to_string(rows) + " rows for " + std::to_string(ReportRows(read.value)) + " days");
                }
            }
        }
    }
    if (!w.platform.quit) {
        if (std::string what = WayBack(w); !what.empty()) Fail(sent, what);
    }
    return 0;
}
