#include "core/export/conversion.h"

#include "core/text/text.h"

#include <algorithm>

namespace kalvenrum {

namespace {

// step: Windows-1250, Latin 2, Mazovia, without Polish letters.
struct Step {
    std::uint8_t windows, latin2, mazovia, plain;
};

// A letter whose final code is the Windows code of a letter converted later
// is parked on a code no Polish letter uses (Latin 2 "Ć" on C8, Mazovia "Ą"
// on AA and "Ł" on AC) and moved to its final code by the last three steps.
constexpr std::array<Step, kConversionSteps> kSteps{{
    {0xA5, 0xA4, 0xAA, 'A'},  // Ą
    {0xC6, 0xC8, 0x95, 'C'},  // Ć
    {0xCA, 0xA8, 0x90, 'E'},  // Ę
    {0xA3, 0x9D, 0xAC, 'L'},  // Ł
    {0xD1, 0xE3, 0xA5, 'N'},  // Ń
    {0xD3, 0xE0, 0xA3, 'O'},  // Ó
    {0x8C, 0x97, 0x98, 'S'},  // Ś
    {0x8F, 0x8D, 0xA0, 'Z'},  // Ź
    {0xAF, 0xBD, 0xA1, 'Z'},  // Ż
    {0xB9, 0xA5, 0x86, 'a'},  // ą
    {0xE6, 0x86, 0x8D, 'c'},  // ć
    {0xEA, 0xA9, 0x91, 'e'},  // ę
    {0xB3, 0x88, 0x92, 'l'},  // ł
    {0xF1, 0xE4, 0xA4, 'n'},  // ń
    {0xF3, 0xA2, 0xA2, 'o'},  // ó
    {0x9C, 0x98, 0x9E, 's'},  // ś
    {0x9F, 0xAB, 0xA6, 'z'},  // ź
    {0xBF, 0xBE, 0xA7, 'z'},  // ż
    {0xC8, 0x8F, 0xC8, 'C'},  // parked Latin 2 Ć
    {0xAA, 0xC8, 0x8F, 'A'},  // parked Mazovia Ą
    {0xAC, 0x9D, 0x9C, 'L'},  // parked Mazovia Ł
}};

}  // namespace

const ConversionColumn* ConversionTables::Column(int standard) const {
    switch (standard) {
    case kStandardLatin2: return &latin2;
    case kStandardMazovia: return &mazovia;
    case kStandardPlain: return &plain;
    default: return nullptr;
    }
}

ConversionTables LoadConversionTables() {
    ConversionTables t;
    for (std::size_t i = 0; i < kConversionSteps; ++i) {
        t.windows[i] = kSteps[i].windows;
        t.latin2[i] = kSteps[i].latin2;
        t.mazovia[i] = kSteps[i].mazovia;
        t.plain[i] = kSteps[i].plain;
    }
    return t;
}

void ReplaceAll(QByteArray& line, char search, char replacement) {
    if (search == replacement) return;
    // The replacement is another byte, so a scan that started over after each
    // replacement would find nothing new behind it: one pass does the same.
    std::replace(line.begin(), line.end(), search, replacement);
}

QByteArray ConvertLine(QByteArray line, int standard, const ConversionTables& tables) {
    const ConversionColumn* target = tables.Column(standard);
    if (target == nullptr) return line;
    for (std::size_t step = 0; step < kConversionSteps; ++step) {
        ReplaceAll(line, static_cast<char>(tables.windows[step]), static_cast<char>((*target)[step]));
    }
    return line;
}

QByteArray ConvertLine(const QByteArray& line, int standard) {
    return ConvertLine(line, standard, LoadConversionTables());
}

ByteMap ConversionMap(int standard, const ConversionTables& tables) {
    ByteMap map{};
    for (std::size_t b = 0; b < map.size(); ++b) map[b] = static_cast<std::uint8_t>(b);
    const ConversionColumn* target = tables.Column(standard);
    if (target == nullptr) return map;
    // A step changes every byte that has come to its source value so far.
    for (std::size_t step = 0; step < kConversionSteps; ++step) {
        const std::uint8_t from = tables.windows[step], to = (*target)[step];
        if (from == to) continue;
        for (std::uint8_t& value : map) {
            if (value == from) value = to;
        }
    }
    return map;
}

void ApplyMap(QByteArray& bytes, const ByteMap& map) {
    char* p = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        p[i] = static_cast<char>(map[static_cast<std::uint8_t>(p[i])]);
    }
}

QString StandardName(int standard) {
    switch (standard) {
    case kStandardLatin2: return QStringLiteral("Standard Latin2");
    case kStandardMazovia: return QStringLiteral("Standard Mazovia");
    case kStandardPlain: return QString::fromUtf8("Bez polskich znaków");
    case kStandardWindows: return QStringLiteral("Standard Windows");
    default: return {};
    }
}

}  // namespace kalvenrum
