#include "readout_json.h"

#include "biorhythm/critical_days.h"
#include "biorhythm/forecast.h"
#include "text/text.h"
#include "window_model.h"

#include <QStringList>

#include <cmath>

namespace kalvenrum {
namespace {

const std::array<QString, 3> kCycleKeys{QStringLiteral("physical"), QStringLiteral("emotional"),
                                        QStringLiteral("intellectual")};
const std::array<QString, 3> kCycleNames{QStringLiteral("fizyczny"), QStringLiteral("emocjonalny"),
                                         QStringLiteral("intelektualny")};

// A percentage as a number with the one decimal its text shows.
double OneDecimal(double percent) { return std::round(percent * 10) / 10; }

QJsonObject DateJson(DayNumber day, const QString& text, const QString& weekday) {
    return {{QStringLiteral("date"), IsoDate(day)},
            {QStringLiteral("text"), text},
            {QStringLiteral("weekday"), weekday}};
}

QJsonObject CycleJson(double value, const Control& percent, const Control& up, const Control& symbol) {
    return {{QStringLiteral("percent"), OneDecimal(value * 100)},
            {QStringLiteral("text"), percent.caption},
            {QStringLiteral("rising"), up.visible},
            {QStringLiteral("rating"), symbol.caption}};
}

QString LongDate(DayNumber day) {
    const CalendarDate d = DateOf(day);
    return QStringLiteral("%1-%2-%3")
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

}  // namespace

QString IsoDate(DayNumber day) {
    const CalendarDate d = DateOf(day);
    return QStringLiteral("%1-%2-%3")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
}

QJsonObject ReadoutJson(WindowModel& model) {
    Okienko& f = model.form;
    model.LookupDayVerdict();
    model.ComputeZodiacSign();
    model.ComputeAge();
    const QString average = AverageText(static_cast<int>(LeadingNumber(model.FizWhole)),
                                        static_cast<int>(LeadingNumber(model.EmoWhole)),
                                        static_cast<int>(LeadingNumber(model.IntWhole)));
    const double averageNumber =
        OneDecimal((LeadingNumber(model.FizWhole) + LeadingNumber(model.EmoWhole) + LeadingNumber(model.IntWhole)) /
                   3.0);
    return {
        {QStringLiteral("birth"), DateJson(model.BirthDate, f.D1.caption, f.DT1.caption)},
        {QStringLiteral("day"), DateJson(model.ComputationDate, f.D2.caption, f.DT2.caption)},
        {QStringLiteral("dayOfLife"), static_cast<qint64>(model.DayOfLife)},
        {kCycleKeys[0], CycleJson(model.FizValue, f.FizProcent, f.FizUp, f.FizZnak)},
        {kCycleKeys[1], CycleJson(model.EmoValue, f.EmoProcent, f.EmoUp, f.EmoZnak)},
        {kCycleKeys[2], CycleJson(model.IntValue, f.IntProcent, f.IntUp, f.IntZnak)},
        {QStringLiteral("verdict"), model.DayVerdict},
        {QStringLiteral("average"),
         QJsonObject{{QStringLiteral("percent"), averageNumber}, {QStringLiteral("text"), average}}},
        {QStringLiteral("zodiac"), model.ZodiacSign},
        {QStringLiteral("age"), QJsonArray::fromStringList(model.AgeText.split(LineBreak))},
    };
}

QJsonArray DaysJson(WindowModel& model, int days) {
    QJsonArray list;
    for (int i = 0; i < days; ++i) {
        if (i > 0) {
            const DayNumber before = model.ComputationDate;
            model.NextDay();
            if (model.ComputationDate == before) break;  // 31-12-9999 is the last day
        }
        list.append(ReadoutJson(model));
    }
    return list;
}

QString CriticalDaysText(DayNumber birth, DayNumber from, int days) {
    QString text;
    for (const CriticalDay& day : CriticalDays(birth, from, days)) {
        QStringList cycles;
        for (int c = 0; c < 3; ++c) {
            if (day.crossings[c] == Crossing::None) continue;
            cycles << kCycleNames[c] + (day.crossings[c] == Crossing::Up ? QStringLiteral(" ↑")
                                                                         : QStringLiteral(" ↓"));
        }
        text += QStringLiteral("%1 %2 dzień %3: %4")
                    .arg(LongDate(day.date), WeekdayName(day.date).leftJustified(12))
                    .arg(day.dayOfLife)
                    .arg(cycles.join(QStringLiteral(", ")));
        if (day.count() == 2) text += QStringLiteral(" (podwójny)");
        if (day.count() == 3) text += QStringLiteral(" (potrójny)");
        text += QLatin1Char('\n');
    }
    return text;
}

QJsonArray CriticalDaysJson(DayNumber birth, DayNumber from, int days) {
    QJsonArray list;
    for (const CriticalDay& day : CriticalDays(birth, from, days)) {
        QJsonArray cycles;
        for (int c = 0; c < 3; ++c) {
            if (day.crossings[c] == Crossing::None) continue;
            cycles.append(QJsonObject{
                {QStringLiteral("cycle"), kCycleKeys[c]},
                {QStringLiteral("direction"),
                 day.crossings[c] == Crossing::Up ? QStringLiteral("up") : QStringLiteral("down")}});
        }
        list.append(QJsonObject{{QStringLiteral("date"), IsoDate(day.date)},
                                {QStringLiteral("dayOfLife"), day.dayOfLife},
                                {QStringLiteral("cycles"), cycles},
                                {QStringLiteral("count"), day.count()}});
    }
    return list;
}

}  // namespace kalvenrum
