// Qt's keys, buttons and modifiers as the window model's handlers see them:
// virtual-key codes, button masks and shift masks (keys.h).
#pragma once

#include <Qt>

class QEvent;
class QKeyEvent;

namespace kalvenrum {

// The virtual-key code of a Qt key, 0 for a key the handlers never see.
int VirtualKey(int qtKey);
// keys::kShift | kCtrl | kAlt.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// keys::kLeftButton, kRightButton, kMiddleButton (a mask when several).
int ButtonMask(Qt::MouseButtons buttons);

// The character a key press types, 0 when it types none. Alt with a letter
// types nothing (it is a command, or nothing). AltGr types its letter: the
// platforms deliver it as the letter's text with no modifier (X11, Wayland)
// or with Ctrl+Alt together (where AltGr is reported so).
int TypedCharacter(const QKeyEvent& e);

// A ShortcutOverride event for a key the window handles itself (Alt with a
// key, F1 to F12) is accepted, so that the key comes as a key press and
// never as a shortcut. True when it was.
bool TakeWindowKey(QEvent* e);

}  // namespace kalvenrum
