#include "core/biorhythm/forecast.h"

#include "core/biorhythm/cycles.h"
#include "core/text/text.h"

#include <QStringList>

namespace kalvenrum {
namespace {

const QString kForecastRuler = QString(43, QLatin1Char('-'));
const QString kCycleLeft = QStringLiteral("Do końca cyklu zostało jeszcze");

}  // namespace

QString AverageText(int fizWhole, int emoWhole, int intWhole) {
    const int wholes[] = {fizWhole, emoWhole, intWhole};
    return AverageText(wholes);
}

QString AverageText(std::span<const int> wholes) {
    long long sum = 0;
    for (int w : wholes) sum += w;
    if (sum == 0 || wholes.empty()) return QStringLiteral("0%");

    // Tenths of the average, rounded half away from zero, in whole numbers
    // so that no binary fraction can tip the last digit.
    const auto count = static_cast<long long>(wholes.size());
    const long long magnitude = (sum < 0 ? -sum : sum) * 10;
    long long tenths = magnitude / count;
    if ((magnitude % count) * 2 >= count) ++tenths;

    return QString(sum < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(tenths / 10) + QLatin1Char(',') +
           QString::number(tenths % 10) + QLatin1Char('%');
}

QString ForecastText(const QString& verdict, const QString& average, const QString& zodiac, const QString& ageText) {
    return JoinLines({
        QStringLiteral("PROGNOZA:"),
        QStringLiteral(">>  ") + verdict + QStringLiteral("  <<"),
        kForecastRuler,
        QStringLiteral("ŚREDNIA BIORYTMÓW:"),
        average,
        kForecastRuler,
        QStringLiteral("ZNAK ZODIAKU:"),
        zodiac,
        kForecastRuler,
        ageText,
    });
}

QString CycleEndText(const QString& wynik, bool shiftOnly) {
    if (!shiftOnly || wynik == kNoData) return DayCountExplanation();

    // The panel holds the day of life as a plain number; anything else
    // counts as no data.
    bool ok = false;
    const long long n = wynik.toLongLong(&ok);
    if (!ok) return DayCountExplanation();

    if (n == kCycleDays) return QStringLiteral("KONIEC CYKLU !!!");
    // Below the cycle the count may be larger than a long long holds (a
    // hugely negative n); unsigned arithmetic holds every such count exactly.
    const unsigned long long left =
        n > kCycleDays ? static_cast<unsigned long long>(kCycleDays - n % kCycleDays)
                       : static_cast<unsigned long long>(kCycleDays) - static_cast<unsigned long long>(n);
    return kCycleLeft + LineBreak + QString::number(left) + QStringLiteral(" dni");
}

const QString& DayCountExplanation() {
    static const QString text = JoinLines({
        QStringLiteral("W tym miejscu pojawia się liczba dni,"),
        QStringLiteral("które upłynęły od dnia urodzenia"),
        QStringLiteral("do dnia wyliczenia biorytmu."),
        QStringLiteral("(Przyjęto, że dzień urodzenia"),
        QStringLiteral("jest pierwszym dniem życia)"),
    });
    return text;
}

}  // namespace kalvenrum
