// Any bytes as a line and as a report file, converted into every standard:
// the one-pass map does what the 21 steps do one after the other, and the
// converted file (in memory and written through the real file functions in a
// temporary folder) is the source converted line by line, each line followed
// by CR LF.
#include "fuzz/fuzz_input.h"

#include "core/export/conversion.h"
#include "core/export/conversion_file.h"
#include "core/export/file_error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace kalvenrum;
using fuzz::ReadAll;
using fuzz::WriteAll;

namespace {

// The steps as written down: every occurrence of the step's byte replaced,
// the line scanned again from its start after each replacement.
QByteArray Stepwise(QByteArray line, int standard, const ConversionTables& tables) {
    const ConversionColumn* target = tables.Column(standard);
    if (target == nullptr) return line;
    for (std::size_t step = 0; step < kConversionSteps; ++step) {
        const char from = static_cast<char>(tables.windows[step]);
        const char to = static_cast<char>((*target)[step]);
        if (from == to) continue;
        for (qsizetype at = line.indexOf(from); at >= 0; at = line.indexOf(from)) line[at] = to;
    }
    return line;
}

// The file as lines ending with CR LF, each converted by itself.
QByteArray LineByLine(const QByteArray& text, int standard, const ConversionTables& tables) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf("\r\n", start);
        if (end < 0) {
            lines.append(text.mid(start));
            break;
        }
        lines.append(text.mid(start, end - start));
        start = end + 2;
    }
    QByteArray out;
    for (const QByteArray& line : lines) out += ConvertLine(line, standard, tables) + "\r\n";
    return out;
}

const QString& Folder() {
    // Not below /dev: a destination there is a device.
    static const std::unique_ptr<QTemporaryDir> dir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kalvenrum-fuzz-conversion-XXXXXX"));
    FUZZ_CHECK(dir->isValid());
    static const QString path = dir->path();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ConversionTables tables = LoadConversionTables();
    fuzz::Input in(data, size);
    const std::uint8_t pick = in.Take<std::uint8_t>();
    const QByteArray line = in.Bytes(255);
    const QByteArray text = in.RestBytes();

    for (int standard = 0; standard <= 5; ++standard) {
        const QByteArray converted = ConvertLine(line, standard, tables);
        FUZZ_CHECK(converted == Stepwise(line, standard, tables));
        QByteArray mapped = line;
        ApplyMap(mapped, ConversionMap(standard, tables));
        FUZZ_CHECK(mapped == converted);
        // Only the listed bytes change; a standard outside 1..3 changes none.
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (converted[i] == line[i]) continue;
            FUZZ_CHECK(standard >= 1 && standard <= 3);
            FUZZ_CHECK(std::find(tables.windows.begin(), tables.windows.end(), static_cast<std::uint8_t>(line[i])) !=
                       tables.windows.end());
        }
        if (standard == kStandardPlain) {
            for (char c : converted) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80 || line.contains(c));
        }
    }

    // The converted file: the same lines, each with CR LF, each converted.
    const int standard = 1 + pick % 3;
    const QByteArray expected = LineByLine(text, standard, tables);
    const QByteArray converted = ConvertText(text, standard);
    FUZZ_CHECK(converted == expected);
    const qsizetype lines = text.count("\r\n") + (!text.isEmpty() && !text.endsWith("\r\n") ? 1 : 0);
    FUZZ_CHECK(converted.count("\r\n") == lines);
    FUZZ_CHECK(converted.size() == text.size() + (text.endsWith("\r\n") || text.isEmpty() ? 0 : 2));
    FUZZ_CHECK(converted.isEmpty() == text.isEmpty());
    FUZZ_CHECK(converted.isEmpty() || converted.endsWith("\r\n"));

    const QString source = Folder() + QStringLiteral("/RAPORT.PRN");
    const QString destination = Folder() + QStringLiteral("/KALVO.PRN");
    FUZZ_CHECK(WriteAll(source, text));
    if ((pick & 0xf0) == 0xf0) {
        // The source itself as the destination (one run in sixteen: the
        // replacement is flushed to the disk): replaced by its copy.
        FUZZ_CHECK(WriteConvertedCopy(source, source, standard) == FileErrorKind::None);
        FUZZ_CHECK(ReadAll(source) == expected);
    } else {
        FUZZ_CHECK(WriteConvertedCopy(source, destination, standard) == FileErrorKind::None);
        FUZZ_CHECK(ReadAll(destination) == expected);
        FUZZ_CHECK(ReadAll(source) == text);
    }
    return 0;
}
