// Numbers written straight into a byte buffer, two digits at a time from a
// table: the bulk outputs' dates and counts.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace kalvenrum::digits {

// "00" to "99", two characters each.
inline constexpr std::array<char, 200> kTwoDigits = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// 0..99 as two digits at p; returns the end.
inline char* PutTwo(char* p, int value) {
    std::memcpy(p, kTwoDigits.data() + std::ptrdiff_t{2} * value, 2);
    return p + 2;
}

// 0..9999 as four digits at p; returns the end.
inline char* PutFour(char* p, int value) { return PutTwo(PutTwo(p, value / 100), value % 100); }

// Any number in decimal at p, its sign first, right-aligned in width
// characters (or whole when longer); returns the end.
inline char* PutNumber(char* p, long long value, int width = 0) {
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative) digits[count++] = '-';
    for (int i = count; i < width; ++i) *p++ = ' ';
    while (count > 0) *p++ = digits[--count];
    return p;
}

}  // namespace kalvenrum::digits
