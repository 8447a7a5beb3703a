// The core's number and text functions on any argument, extreme and
// non-finite values included: no crash, no undefined behaviour, and the
// texts keep their form.
#include "fuzz/fuzz_input.h"

#include "core/biorhythm/cycles.h"
#include "core/biorhythm/forecast.h"
#include "core/biorhythm/zodiac_age.h"
#include "core/text/text.h"

#include <QRegularExpression>

#include <cmath>

using namespace kalvenrum;

// Cuts one input into numbers, a flag and three texts, then feeds them to the percent, cycle, age
// and date functions. Calls cast to void need only return; the others must also match a form or
// range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const double value = in.Take<double>();
    const long long big = in.Take<long long>();
    const int a = in.Take<int>(), b = in.Take<int>(), c = in.Take<int>();
    // Taking a byte and keeping its low bit avoids copying a value other than 0 or 1 into a bool.
    const bool flag = in.Take<std::uint8_t>() & 1;
    // The first two texts hold at most 64 bytes each; the third takes whatever remains, so it must
    // be read last.
    const QString t1 = in.Text(), t2 = in.Text(), t3 = in.Rest();

    static const QRegularExpression percentForm(QStringLiteral("^(0|[+-][0-9]+,[0-9])%$"));
    const QString percent = PercentText(value);
    // NaN and infinities still go through PercentText, but only finite values must match: "0%" and
    // "+12,5%" pass, "0,0%" does not.
    if (std::isfinite(value)) FUZZ_CHECK(percentForm.match(percent).hasMatch());
    (void)WholePercent(percent);
    (void)WholePercent(t1);
    for (Cycle cycle : kCycles) {
        const double v = CycleValue(cycle, a);
        // NaN fails both comparisons, so this rejects it too.
        FUZZ_CHECK(v >= -1 && v <= 1);
        (void)RateCycle(cycle, b);
    }

    static const QRegularExpression numberFirst(QStringLiteral("^-?[0-9]+ "));
    FUZZ_CHECK(numberFirst.match(YearsText(big)).hasMatch());
    FUZZ_CHECK(numberFirst.match(MonthsText(a)).hasMatch());
    FUZZ_CHECK(numberFirst.match(DaysText(b)).hasMatch());
    (void)AverageText(a, b, c);
    (void)CycleEndText(t1, flag);
    (void)CycleEndText(QString::number(big), true);
    (void)LeadingNumber(t2);
    (void)ReadDateFields(t3);
    (void)ZodiacSign(t1, t2, t3);
    (void)ComputeAge(t1, t2, t3);
    (void)ComputeAge(t1, t2, QString::number(big));
    (void)ComputeReadout(t1, t2, (a & 1) != 0, b);
    return 0;
}
