// Key codes and modifier masks as the window's handlers see them: the usual
// virtual-key codes and the button and shift masks of mouse events.
#pragma once

namespace kalvenrum::keys {

inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;  // F1..F12 are kF1 + 0 .. kF1 + 11
inline constexpr int F(int n) { return kF1 + n - 1; }
// Letters are their capital ASCII codes ('P' = 80 ...).

// Shift state masks.
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;

// Mouse buttons.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

}  // namespace kalvenrum::keys
