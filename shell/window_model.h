// The main window Okienko without widgets: its controls, its module state and
// every event handler. The view forwards each event here and then copies the
// controls' state into its widgets.
//
// EVENT API (used by the view; keep these signatures stable):
//   Load, CloseRequest, KeyDown, KeyPress, KeyUp, MouseDown, MouseUp,
//   MouseMove, DoubleClick, Click, SetButtonValue, TextChanged, Timer,
//   plus the members form, focus, answerSelection.
#pragma once

#include "okienko.h"
#include "platform.h"

#include <QString>

namespace kalvenrum {

class WindowModel {
public:
    explicit WindowModel(Platform& platform);

    Okienko form;

    // --- Window events -----------------------------------------------------
    // Start-up. Returns false when the program must end at once (second
    // instance); the platform has shown the box then.
    bool Load();
    // Any request to close the window. The close is always refused: the
    // request becomes the exit question. fromUser: title bar or system menu.
    void CloseRequest(bool fromUser);
    // Keyboard, to the control with the focus (PytajText, Wykres) or, with
    // focusTarget nullptr, to the window itself. key: virtual-key code;
    // shift: keys::kShift | kCtrl | kAlt. KeyPress gets the character code
    // and may set it to 0 to swallow the key.
    void KeyDown(Control* focusTarget, int key, int shift);
    void KeyPress(Control* focusTarget, int& ch);
    void KeyUp(Control* focusTarget, int key, int shift);

    // --- Control events (x, y in twips, in the control's own coordinates) --
    void MouseDown(Control& c, int button, int shift, int x, int y);
    void MouseUp(Control& c, int button, int shift, int x, int y);
    void MouseMove(Control& c, int button, int shift, int x, int y);
    void DoubleClick(Control& c);
    void Click(Control& c);
    // Picture-button value: a mouse press sets it to pressed; the button's
    // click handler runs whenever the value is set (pressed or not).
    void SetButtonValue(Control& button, bool pressed);
    // The user edited the text box.
    void TextChanged(Control& box, const QString& text);
    // The periodic timer Timer1.
    void Timer();

    // Keyboard focus: &form.PytajText, &form.Wykres or nullptr (the window).
    Control* focus = nullptr;
    // Selection in PytajText, set when a question selects its proposal.
    struct Selection {
        int start = 0, length = 0;
    } answerSelection;
    // Bumped whenever the model asks the view to (re)apply focus/selection.
    int focusRequest = 0;

private:
    Platform& platform_;
};

}  // namespace kalvenrum
