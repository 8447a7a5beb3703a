// Qt's keys, buttons and modifiers as the window model's handlers see them:
// virtual-key codes, button masks and shift masks (keys.h).
#pragma once

#include <Qt>

namespace kalvenrum {

// The virtual-key code of a Qt key, 0 for a key the handlers never see.
int VirtualKey(int qtKey);
// keys::kShift | kCtrl | kAlt.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// keys::kLeftButton, kRightButton, kMiddleButton (a mask when several).
int ButtonMask(Qt::MouseButtons buttons);

}  // namespace kalvenrum
