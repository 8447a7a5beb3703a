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
    if (form.D1.caption.isEmpty() || form.D2.caption.isEmpty() || form.Wynik.caption == kNoData) {
        DayVerdict = kBrakDanych;
        return;
    }
    // Ratings that are no symbol yet keep the previous verdict.
    if (auto verdict = VerdictFor(FizRating, EmoRating, IntRating)) DayVerdict = std::move(*verdict);
    form.DiagLabel.caption = DayVerdict;
}

void WindowModel::ShowForecast() {
    // Holding the key repeats the call; the text is built once.
    if (ForecastShown == 1 || form.Wynik.caption == kNoData) return;

    ComputeZodiacSign();
    LookupDayVerdict();
    ComputeAge();
    const QString average =
        AverageText(static_cast<int>(LeadingNumber(FizWhole)), static_cast<int>(LeadingNumber(EmoWhole)),
                    static_cast<int>(LeadingNumber(IntWhole)));
    ForecastShown = 1;
    ShowHelp(ForecastText(DayVerdict, average, ZodiacSign, AgeText));
}

void WindowModel::ShowCycleEndInfo(int button, int shift) {
    if (button == keys::kRightButton || HelpMode == 1) return;
    ShowHelp(CycleEndText(form.Wynik.caption, shift == keys::kShift));
}

void WindowModel::ComputeZodiacSign() {
    ZodiacSign = kalvenrum::ZodiacSign(form.D1.caption, form.D2.caption, form.Wynik.caption);
}

void WindowModel::ComputeAge() {
    const auto age = kalvenrum::ComputeAge(form.D1.caption, form.D2.caption, form.Wynik.caption);
    if (!age) return;
    AgeText = age->text;
    if (age->chartAllowed) ChartAllowed = *age->chartAllowed ? 1 : 0;
}

}  // namespace kalvenrum
