// Converting a report of 36,500 days (about 3 MB of 77-character lines):
// the 21 steps line by line, the one-pass map, UTF-8, and the whole copy on
// disk.
#include "core/export/conversion.h"
#include "core/export/conversion_file.h"
#include "core/export/utf8_copy.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kalvenrum {
namespace {

// A report's shape in Windows-1250: a month header of five lines every 30
// days, a year block every 365, one row per day with Polish letters in its
// characteristic, the closing line and the form feed.
QByteArray ReportOf36500Days() {
    // 1 + 75 + 1 characters and CR LF make 79 bytes, the same length as a day's row.
    const QByteArray frame = "+" + QByteArray(75, '-') + "+\r\n";
    const QByteArray header = "| DZIE\xd1 |    DATA    | DT | FIZ | EMO | INT |     CHARAKTERYSTYKA  DNIA     |\r\n";
    // The literal is split after \xb3 because a hex escape takes in all hex digits that follow it:
    // joined, the a of "atwy" would become part of the character code. The d after \xf3 and after
    // \x9f below is parted for the same reason.
    const QByteArray row =
        "|  8145 | 21-06-1997 | \x8cr | ++  | --  | --- | Nie tak \xb3"
        "atwy dzie\xf1           |\r\n";
    QByteArray text =
        "  Biorytm dla osoby urodzonej w \x9cr\xf3"
        "d\xea, 5 Marca 1975 roku.\r\n";
    for (int day = 0; day < 36500; ++day) {
        // Day 0 meets both tests, so seven lines precede the first row, the year block before the
        // month header. The loop adds 100 year blocks and 1,217 month headers, the last at day
        // 36,480.
        if (day % 365 == 0)
            text += frame + "|                                 ROK  1997                                 |\r\n";
        if (day % 30 == 0) {
            text += frame +
                    "|                         ======  Pa\x9f"
                    "dziernik ======                         |\r\n" +
                    frame + header + frame;
        }
        text += row;
    }
    text += "+--------------------------------------------------------------- KALVENRUM -+\r\n\x0c\r\n";
    return text;
}

// Built on the first call and kept until the program ends, so the benchmarks here all convert the
// same bytes.
const QByteArray& Report() {
    static const QByteArray text = ReportOf36500Days();
    return text;
}

void BM_ConvertLineByLineInSteps(benchmark::State& state) {
    // Splitting and loading the tables stay outside the timed loop. Each piece keeps its CR but
    // loses its LF, and the final LF leaves one empty piece, which the "lines" counter includes.
    const QList<QByteArray> lines = Report().split('\n');
    const ConversionTables tables = LoadConversionTables();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QByteArray& line : lines) total += ConvertLine(line, kStandardLatin2, tables).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * Report().size());
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ConvertLineByLineInSteps)->Unit(benchmark::kMillisecond);

void BM_ConvertTextInOnePass(benchmark::State& state) {
    for (auto _ : state) {
        const QByteArray out = ConvertText(Report(), kStandardMazovia);
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * Report().size());
}
BENCHMARK(BM_ConvertTextInOnePass)->Unit(benchmark::kMillisecond);

void BM_ConvertTextToUtf8(benchmark::State& state) {
    for (auto _ : state) {
        const QByteArray out = ConvertTextToUtf8(Report());
        benchmark::DoNotOptimize(out.constData());
    }
    // The rate counts the Windows-1250 bytes read, not the UTF-8 bytes made, where a Polish letter
    // takes two bytes instead of one.
    state.SetBytesProcessed(state.iterations() * Report().size());
}
BENCHMARK(BM_ConvertTextToUtf8)->Unit(benchmark::kMillisecond);

void BM_WriteConvertedCopyOfTheReport(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("RAPORT.PRN"));
    const QString destination = dir.filePath(QStringLiteral("KALVO.PRN"));
    QFile f(source);
    // A short write is refused too, since the rate below assumes that the whole report is on disk.
    if (!f.open(QIODevice::WriteOnly) || f.write(Report()) != Report().size()) {
        state.SkipWithError("cannot write the report");
        return;
    }
    // QFile buffers its writes; without the close the conversion, which opens the source by name,
    // could find the end of the report missing.
    f.close();
    for (auto _ : state) {
        if (WriteConvertedCopy(source, destination, kStandardPlain) != FileErrorKind::None) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * Report().size());
}
BENCHMARK(BM_WriteConvertedCopyOfTheReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvenrum
