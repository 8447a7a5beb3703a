#include "readout_json.h"

#include "biorhythm/cycle_labels.h"
#include "biorhythm/forecast.h"
#include "calendar/iso_date.h"
#include "text/text.h"
#include "window_model.h"

#include <QStringList>
#include <QStringTokenizer>

#include <array>
#include <cmath>

namespace kalvenrum {
namespace {


// A percentage in tenths: the number with the one decimal its text shows.
long long Tenths(double percent) { return std::llround(percent * 10); }

void WriteIsoDate(JsonWriter& json, DayNumber day) {
    QByteArray iso;
    AppendIsoDate(iso, day);
    json.Value(std::string_view(iso.constData(), static_cast<std::size_t>(iso.size())));
}

// The cycles' keys, as object keys.
const std::array<QByteArray, 3>& CycleKeys() {
    static const std::array<QByteArray, 3> keys{CycleKey(Cycle::Physical).toLatin1(),
                                                CycleKey(Cycle::Emotional).toLatin1(),
                                                CycleKey(Cycle::Intellectual).toLatin1()};
    return keys;
}

QLatin1StringView KeyOf(Cycle cycle) {
    const QByteArray& key = CycleKeys()[static_cast<std::size_t>(cycle)];
    return QLatin1StringView(key.constData(), key.size());
}

void WriteDate(JsonWriter& json, DayNumber day, const QString& text, const QString& weekday) {
    json.BeginObject();
    json.Key(QLatin1StringView("date"));
    WriteIsoDate(json, day);
    json.Key(QLatin1StringView("text"));
    json.Value(text);
    json.Key(QLatin1StringView("weekday"));
    json.Value(weekday);
    json.EndObject();
}

void WriteCycle(JsonWriter& json, double value, const Control& percent, const Control& up, const Control& symbol) {
    json.BeginObject();
    json.Key(QLatin1StringView("percent"));
    json.ValueInTenths(Tenths(value * 100));
    json.Key(QLatin1StringView("rating"));
    json.Value(symbol.caption);
    json.Key(QLatin1StringView("rising"));
    json.Value(up.visible);
    json.Key(QLatin1StringView("text"));
    json.Value(percent.caption);
    json.EndObject();
}

QString LongDate(DayNumber day) {
    const CalendarDate d = DateOf(day);
    return QStringLiteral("%1-%2-%3")
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

// The readout of the computation date, the zodiac sign already computed.
// The keys in QJsonObject's order (sorted), as the readout was always written.
void WriteDayJson(WindowModel& model, JsonWriter& json) {
    Okienko& f = model.form;
    model.LookupDayVerdict();
    model.ComputeAge();
    const double fiz = LeadingNumber(model.FizWhole);
    const double emo = LeadingNumber(model.EmoWhole);
    const double in = LeadingNumber(model.IntWhole);
    json.BeginObject();
    json.Key(QLatin1StringView("age"));
    json.BeginArray();
    for (const QStringView part : QStringTokenizer(model.AgeText, LineBreak)) json.Value(part);
    json.EndArray();
    json.Key(QLatin1StringView("average"));
    json.BeginObject();
    json.Key(QLatin1StringView("percent"));
    json.ValueInTenths(Tenths((fiz + emo + in) / 3.0));
    json.Key(QLatin1StringView("text"));
    json.Value(AverageText(static_cast<int>(fiz), static_cast<int>(emo), static_cast<int>(in)));
    json.EndObject();
    json.Key(QLatin1StringView("birth"));
    WriteDate(json, model.BirthDate, f.D1.caption, f.DT1.caption);
    json.Key(QLatin1StringView("day"));
    WriteDate(json, model.ComputationDate, f.D2.caption, f.DT2.caption);
    json.Key(QLatin1StringView("dayOfLife"));
    json.Value(static_cast<long long>(model.DayOfLife));
    json.Key(KeyOf(Cycle::Emotional));
    WriteCycle(json, model.EmoValue, f.EmoProcent, f.EmoUp, f.EmoZnak);
    json.Key(KeyOf(Cycle::Intellectual));
    WriteCycle(json, model.IntValue, f.IntProcent, f.IntUp, f.IntZnak);
    json.Key(KeyOf(Cycle::Physical));
    WriteCycle(json, model.FizValue, f.FizProcent, f.FizUp, f.FizZnak);
    json.Key(QLatin1StringView("verdict"));
    json.Value(model.DayVerdict);
    json.Key(QLatin1StringView("zodiac"));
    json.Value(model.ZodiacSign);
    json.EndObject();
}

}  // namespace

void WriteReadoutJson(WindowModel& model, JsonWriter& json) {
    model.ComputeZodiacSign();
    WriteDayJson(model, json);
}

// The birth date stays while the days are stepped: one zodiac sign.
int WriteDaysJson(WindowModel& model, int days, JsonWriter& json) {
    model.ComputeZodiacSign();
    json.BeginArray();
    int written = 0;
    for (; written < days; ++written) {
        if (written > 0) {
            const DayNumber before = model.ComputationDate;
            model.NextDay();
            if (model.ComputationDate == before) break;  // 31-12-9999 is the last day
        }
        WriteDayJson(model, json);
    }
    json.EndArray();
    return written;
}

QString CriticalDaysText(const std::vector<CriticalDay>& days) {
    QString text;
    for (const CriticalDay& day : days) {
        text += QStringLiteral("%1 %2 dzień %3: %4")
                    .arg(LongDate(day.date), WeekdayName(day.date).leftJustified(12))
                    .arg(day.dayOfLife)
                    .arg(CrossingsText(day));
        if (day.count() == 2) text += QStringLiteral(" (podwójny)");
        if (day.count() == 3) text += QStringLiteral(" (potrójny)");
        text += QLatin1Char('\n');
    }
    return text;
}

void WriteCriticalDaysJson(const std::vector<CriticalDay>& days, JsonWriter& json) {
    json.BeginArray();
    for (const CriticalDay& day : days) {
        json.BeginObject();
        json.Key(QLatin1StringView("count"));
        json.Value(day.count());
        json.Key(QLatin1StringView("cycles"));
        json.BeginArray();
        for (Cycle c : kCycles) {
            const Crossing crossing = day.crossings[static_cast<std::size_t>(c)];
            if (crossing == Crossing::None) continue;
            const QLatin1StringView key = KeyOf(c);
            json.BeginObject();
            json.Key(QLatin1StringView("cycle"));
            json.Value(std::string_view(key.data(), static_cast<std::size_t>(key.size())));
            json.Key(QLatin1StringView("direction"));
            json.Value(std::string_view(crossing == Crossing::Up ? "up" : "down"));
            json.EndObject();
        }
        json.EndArray();
        json.Key(QLatin1StringView("date"));
        WriteIsoDate(json, day.date);
        json.Key(QLatin1StringView("dayOfLife"));
        json.Value(day.dayOfLife);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace kalvenrum
