/*
 * Converts between Windows-1250 bytes and UTF-16 text, driven by one table of the upper 128 bytes.
 * Decoding indexes that table directly; encoding uses its inverse, built at compile time, and
 * searches the table itself for characters from U+0300 up. The whole-text functions go unit by
 * unit, so lengths match on both sides, and all encoding ends in PutWindows1250.
 */
#include "core/text/windows1250.h"

#include <array>
#include <cstddef>

namespace kalvenrum {
namespace {

// The upper half, bytes 80 to FF hex. The lower half is ASCII.
constexpr std::array<char16_t, 128> kUpperHalf{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The letters and signs below U+0300 by lookup; the few above (quotes,
// dashes, the euro sign) are searched.
constexpr char16_t kLowEnd = 0x300;

// Starts with ASCII as itself and "?" elsewhere, then overwrites the entries the upper half names:
// U+0104 stands at index 25 hex, so t[0x104] becomes A5 hex. The second loop must come last, or
// the "?" would erase its entries.
constexpr std::array<char, kLowEnd> MakeLowTable() {
    std::array<char, kLowEnd> t{};
    for (std::size_t c = 0; c < kLowEnd; ++c) t[c] = c < 0x80 ? static_cast<char>(c) : '?';
    for (std::size_t b = 0; b < kUpperHalf.size(); ++b) {
        if (kUpperHalf[b] < kLowEnd) t[kUpperHalf[b]] = static_cast<char>(0x80 + b);
    }
    return t;
}
constexpr std::array<char, kLowEnd> kLowTable = MakeLowTable();

}  // namespace

char16_t Windows1250Char(unsigned char byte) { return byte < 0x80 ? byte : kUpperHalf[byte - 0x80]; }

// The range check also keeps the index inside kLowTable. U+20AC is past it and is found at index
// 0, giving byte 80 hex.
char Windows1250Byte(char16_t c) {
    if (c < kLowEnd) return kLowTable[c];
    for (std::size_t b = 0; b < kUpperHalf.size(); ++b) {
        if (kUpperHalf[b] == c) return static_cast<char>(0x80 + b);
    }
    return '?';
}

QString FromWindows1250(QByteArrayView bytes) {
    // The characters start out unset, so the loop has to write every one.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = QChar(Windows1250Char(static_cast<unsigned char>(bytes[i])));
    return text;
}

char* PutWindows1250(char* out, QStringView text) {
    const char16_t* c = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) out[i] = c[i] < 0x80 ? static_cast<char>(c[i]) : Windows1250Byte(c[i]);
    return out + n;
}

void AppendWindows1250(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    out.resize(at + text.size());
    // data() is taken after the resize, which may move the buffer.
    PutWindows1250(out.data() + at, text);
}

QByteArray ToWindows1250(QStringView text) {
    QByteArray out;
    AppendWindows1250(out, text);
    return out;
}

}  // namespace kalvenrum
