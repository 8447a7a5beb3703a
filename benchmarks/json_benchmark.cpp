// The command line's --json --days 36500: the objects of 36,500 days built from
// the core and streamed as JSON into a sink that only counts the bytes, and
// the writer alone on the same texts.
#include "app/cli/json_writer.h"
#include "app/cli/readout_json.h"
#include "app/cli/session.h"
#include "tests/support/fixed_clock.h"

#include <benchmark/benchmark.h>

#include <QTextStream>

namespace kalvenrum {
namespace {

constexpr int kDays = 36500;

// state.range(0): 0 the indented document, 1 JSON lines.
void BM_JsonOf36500Days(benchmark::State& state) {
    const JsonStyle style = state.range(0) == 0 ? JsonStyle::Indented : JsonStyle::Lines;
    const FixedClock clock(DayNumberOf(2026, 12, 22));
    QString messages;
    QTextStream err(&messages);
    long long bytes = 0;
    for (auto _ : state) {
        Session session(clock, QStringLiteral("/opt/k/kalvenrum"), err);
        session.Load();
        session.AnswerDates(QStringLiteral("05-03-75"), QStringLiteral("21-06-97"));
        JsonWriter json([&](QByteArrayView piece) { bytes += piece.size(); }, 1 << 16, style);
        benchmark::DoNotOptimize(WriteDaysJson(session.model, {std::nullopt, kDays}, json));
        json.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kDays);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_JsonOf36500Days)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One day's worth of keys and values, 36,500 times: the writer's own share.
void BM_JsonWriterOnly(benchmark::State& state) {
    const QString texts[] = {QStringLiteral("05-03-75"), QString::fromUtf8("Środa"), QStringLiteral("+73,1%"),
                             QString::fromUtf8("Nie tak łatwy dzień")};
    long long bytes = 0;
    for (auto _ : state) {
        JsonWriter json([&](QByteArrayView piece) { bytes += piece.size(); });
        json.BeginArray();
        for (int day = 0; day < kDays; ++day) {
            json.BeginObject();
            for (int i = 0; i < 8; ++i) {
                json.Key(QLatin1StringView("text"));
                json.Value(texts[i % 4]);
                json.Key(QLatin1StringView("percent"));
                json.ValueInTenths(731 - i);
                json.Key(QLatin1StringView("rising"));
                json.Value(i % 2 == 0);
            }
            json.EndObject();
        }
        json.EndArray();
        json.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kDays);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_JsonWriterOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
