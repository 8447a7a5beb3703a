/*
 * Translates Qt's key, button and modifier values into the codes and bit masks of keys.h, and
 * claims certain keys before Qt treats them as shortcuts. The functions keep no state and do not
 * call one another, so they may be used in any order. For Ctrl+A, for example, VirtualKey gives
 * 65, ShiftMask gives keys::kCtrl, and TypedCharacter gives the control character found in the
 * event's text.
 */
#include "app/view/input_map.h"

#include "shell/keys.h"

#include <QKeyEvent>

namespace kalvenrum {

int VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return keys::F(1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    // Qt tells the main Enter key from the keypad's, and Tab from Shift+Tab (Backtab); each pair
    // shares one code here.
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::kEnter;
    case Qt::Key_Escape: return keys::kEscape;
    case Qt::Key_Space: return keys::kSpace;
    case Qt::Key_Home: return keys::kHome;
    case Qt::Key_Left: return keys::kLeft;
    case Qt::Key_Up: return keys::kUp;
    case Qt::Key_Right: return keys::kRight;
    case Qt::Key_Down: return keys::kDown;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= keys::kShift;
    if (modifiers & Qt::ControlModifier) mask |= keys::kCtrl;
    if (modifiers & Qt::AltModifier) mask |= keys::kAlt;
    return mask;
}

int ButtonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton) mask |= keys::kLeftButton;
    if (buttons & Qt::RightButton) mask |= keys::kRightButton;
    if (buttons & Qt::MiddleButton) mask |= keys::kMiddleButton;
    return mask;
}

int TypedCharacter(const QKeyEvent& e) {
    if (e.text().size() != 1) return 0;
    const Qt::KeyboardModifiers m = e.modifiers();
    // Ctrl with Alt counts as AltGr and gets past the next line; Alt alone is turned down there.
    const bool altGr = (m & Qt::AltModifier) && (m & Qt::ControlModifier);
    if ((m & Qt::AltModifier) && !altGr) return 0;
    const QChar ch = e.text().at(0);
    // Ctrl with a letter gives a control character; AltGr a printable one.
    if (altGr && !ch.isPrint()) return 0;
    return ch.unicode();
}

bool TakeWindowKey(QEvent* e) {
    if (e->type() != QEvent::ShortcutOverride) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Ctrl+Alt passes this test too, so an AltGr key reported that way still comes as a key press
    // for TypedCharacter to read.
    if ((k->modifiers() & Qt::AltModifier) || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12)) {
        e->accept();
        return true;
    }
    return false;
}

}  // namespace kalvenrum
