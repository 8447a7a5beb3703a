// Date texts through the date parser, and through both date questions of
// the window: no crash, a parsed date formats back to itself, an ISO 8601
// date read as its day-first answer writes back as itself, and whatever was
// typed the date panels hold date texts the parser reads again.
#include "fuzz/fuzz_input.h"

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"
#include "core/calendar/iso_date.h"
#include "shell/headless_platform.h"
#include "shell/window_model.h"
#include "tests/support/fixed_clock.h"

#include <cstdio>
#include <cstdlib>

using namespace kalvenrum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const QString birth = in.Text();
    const QString date = in.Rest();

    for (const QString& text : {birth, date}) {
        const std::optional<DayNumber> day = ParseDate(text);
        if (day && *day >= kFirstSupportedDay && *day <= kLastSupportedDay) {
            FUZZ_CHECK(ParseDate(FormatDate(*day)) == *day);
        }
        if (const std::optional<QString> answer = DayFirstFromIso(text)) {
            const std::optional<DayNumber> iso = ParseDate(*answer);
            if (iso && *iso >= kFirstSupportedDay && *iso <= kLastSupportedDay) {
                FUZZ_CHECK(FormatIsoDate(*iso) == text.trimmed());
            }
        }
    }

    static const FixedClock clock(DayNumberOf(2012, 7, 4));
    HeadlessPlatform platform(clock, QStringLiteral("/nonexistent/kalvenrum"));
    WindowModel model(platform);
    model.Load();
    const auto answer = [&](const Control& button, const QString& text) {
        model.PressButton(button);
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    answer(model.form().D1Btn, birth);
    answer(model.form().D2Btn, date);

    const Okienko& f = model.form();
    FUZZ_CHECK(f.D1.caption.isEmpty() || ParseDate(f.D1.caption).has_value());
    FUZZ_CHECK(ParseDate(f.D2.caption).has_value());
    FUZZ_CHECK(!model.pendingQuestion());
    bool number = false;
    f.Wynik.caption.toLongLong(&number);
    FUZZ_CHECK(f.Wynik.caption == kNoData || number);
    return 0;
}
