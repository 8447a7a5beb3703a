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
    std::memcpy(p, kTwoDigits.data() + 2 * value, 2);
    return p + 2;
}

// 0..9999 as four digits at p; returns the end.
inline char* PutFour(char* p, int value) { return PutTwo(PutTwo(p, value / 100), value % 100); }

}  // namespace kalvenrum::digits
