// The day verdict, the forecast pop-up, the cycle-end pop-up of the day of
// life, and the zodiac sign and age of the readout.
#include "shell/window_model.h"

#include "core/biorhythm/forecast.h"
#include "core/biorhythm/verdict.h"
#include "core/biorhythm/zodiac_age.h"
#include "core/text/text.h"
#include "shell/keys.h"

namespace kalvenrum {

void WindowModel::LookupDayVerdict() {
    if (form_.D1.caption.isEmpty() || form_.D2.caption.isEmpty() || !readout_.computed) {
        readout_.verdict = kBrakDanych;
        return;
    }
    // Ratings that are no symbol yet keep the previous verdict.
    if (auto verdict = VerdictFor(readout_.cycles[0].rating, readout_.cycles[1].rating, readout_.cycles[2].rating))
        readout_.verdict = std::move(*verdict);
    form_.DiagLabel.caption = readout_.verdict;
}

void WindowModel::ShowForecast() {
    // Holding the key repeats the call; the text is built once.
    if (screen_.forecastShown || !readout_.computed) return;

    ComputeZodiacSign();
    LookupDayVerdict();
    ComputeAge();
    const QString average = AverageText(readout_.wholes());
    screen_.forecastShown = true;
    ShowHelp(ForecastText(readout_.verdict, average, readout_.zodiacSign, readout_.age));
}

void WindowModel::ShowCycleEndInfo(int button, int shift) {
    if (button == keys::kRightButton || screen_.helpMode) return;
    ShowHelp(CycleEndText(form_.Wynik.caption, shift == keys::kShift));
}

void WindowModel::ComputeZodiacSign() {
    readout_.zodiacSign = kalvenrum::ZodiacSign(form_.D1.caption, form_.D2.caption, form_.Wynik.caption);
}

void WindowModel::ComputeAge() {
    const auto age = kalvenrum::ComputeAge(form_.D1.caption, form_.D2.caption, form_.Wynik.caption);
    if (!age) return;
    readout_.age = age->text;
    if (age->chartAllowed) readout_.chartAllowed = *age->chartAllowed;
}

}  // namespace kalvenrum
