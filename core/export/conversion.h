// The Polish letters of a Windows-1250 text rewritten into another standard:
// code page 852 (Latin 2), Mazovia, or the plain letters without diacritics.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace kalvenrum {

// The character standards by number, as the report and the dialog keep them.
inline constexpr int kStandardLatin2 = 1;
inline constexpr int kStandardMazovia = 2;
inline constexpr int kStandardPlain = 3;    // without Polish letters
inline constexpr int kStandardWindows = 4;  // Windows-1250, unchanged
inline constexpr int kStandardFailed = 5;   // the last conversion failed (dialog open)

inline constexpr std::size_t kConversionSteps = 21;
using ConversionColumn = std::array<std::uint8_t, kConversionSteps>;

// The substitution table: for every step the Windows-1250 byte it looks for
// and the byte each standard puts in its place.
struct ConversionTables {
    ConversionColumn windows{};
    ConversionColumn latin2{};
    ConversionColumn mazovia{};
    ConversionColumn plain{};

    // The column of standard 1..3; nullptr for any other standard.
    const ConversionColumn* Column(int standard) const;
};

// The four columns of the table, steps in their order.
ConversionTables LoadConversionTables();

// Replaces every occurrence of search in line by replacement. Nothing
// happens when the two are the same byte.
void ReplaceAll(QByteArray& line, char search, char replacement);

// The line (without its line end) with the 21 steps applied in order for
// standard 1..3; every later step sees what the earlier ones left, which is
// what the parking codes of steps 19 to 21 rely on. Any other standard
// returns the line unchanged.
QByteArray ConvertLine(QByteArray line, int standard, const ConversionTables& tables);
QByteArray ConvertLine(const QByteArray& line, int standard);

// The 21 steps composed into one byte-to-byte map, so that a whole text is
// converted in one pass. The identity for a standard other than 1..3.
using ByteMap = std::array<std::uint8_t, 256>;
ByteMap ConversionMap(int standard, const ConversionTables& tables);
void ApplyMap(QByteArray& bytes, const ByteMap& map);

// The standard's name as the final message of a report gives it:
// "Standard Latin2", "Standard Mazovia", "Bez polskich znaków",
// "Standard Windows"; empty for any other number.
QString StandardName(int standard);

}  // namespace kalvenrum
