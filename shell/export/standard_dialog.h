// The conversion dialog Standard without widgets: its controls, its state and
// its event handlers. The report runs it modally through the platform once
// its table is written; the view shows the form and forwards the events, a
// test or the command line scripts them.
#pragma once

#include "core/export/conversion.h"
#include "shell/export/standard.h"
#include "shell/platform.h"

#include <QString>

#include <cstdint>

namespace kalvenrum {

class StandardDialog {
public:
    // Opening: source and destination (KALVO.PRN in the report's folder),
    // the selected standard (4, and anything but 1..3, becomes 2), the
    // tables, and the position centred on the main window.
    StandardDialog(Platform& platform, const QString& reportFile, const QString& reportDirectory, int standard);

    // The dialog's controls, which the view renders after every event; they
    // change only through the events below.
    const Standard& form() const { return form_; }

    // ===== Events (the view forwards them; tests and scripts call them) ====
    // A click on an option button sets it (and clears the others of its
    // group); a click on Command3D1 is Konwersja.
    void Click(const Control& c);
    // Keys typed in Text2, Command3D1 or an option button: Escape closes
    // without converting, Enter moves the focus on; both are swallowed (ch
    // becomes 0). Other keys are left to the control.
    void KeyPress(const Control* focusTarget, int& ch);
    // The user edited Text2.
    void TextChanged(const Control& box, const QString& text);
    // The window's own close command: the same as Escape.
    void CloseRequest();

    // ===== Commands =========================================================
    void Konwersja();
    void Escape();
    // Types text into Text2 as a user would (a script's shorthand).
    void TypeDestination(const QString& text) { TextChanged(form_.Text2, text); }

    // ===== State ============================================================
    QString SourceName;
    QString DestinationName;
    // 1..3 as the option buttons set it, 4 after Escape, 5 after a failed
    // conversion (while the dialog stays open).
    std::int16_t SelectedStandard = kStandardMazovia;
    ConversionTables tables;
    // Top-left corner of the dialog's frame on the screen.
    PointTwips position;
    bool closed = false;

    // Keyboard focus, and a counter bumped whenever the view must apply it.
    const Control* focus = nullptr;
    int focusRequest = 0;
    // The controls Tab and Enter go through, in order.
    static constexpr int kFocusOrderSize = 5;
    const Control* FocusOrder(int index) const;
    // The standard of the option button that is set (1..3).
    int ShownStandard() const;
    // The file Konwersja writes: Text2 as typed, a leading "~/" being the
    // home folder as in the report's name.
    QString Destination() const;

private:
    void SetOption(const Control& option);
    void Convert();
    void MoveFocusOn(const Control* from);

    Standard form_;
    Platform& platform_;
};

}  // namespace kalvenrum
