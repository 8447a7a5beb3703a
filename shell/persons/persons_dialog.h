// The dialog Użytkownicy without widgets: the list of eight stored persons,
// a name field and the commands Zapisz, Otwórz and Anuluj. Alt+O runs it
// modally through the platform; the view shows the form and forwards the
// events, a test scripts them. The dialog only chooses: once it has closed
// the window stores the person shown in the chosen slot, or makes the chosen
// slot's person the current one.
#pragma once

#include "shell/persons/persons_form.h"
#include "shell/persons/stored_persons.h"
#include "shell/platform.h"

#include <QString>

#include <array>

namespace kalvenrum {

class PersonsDialog {
public:
    // Opening: the option buttons captioned with the slots' names, the field
    // with the current person's name ("Imię Nazwisko" when there is none),
    // the current person's slot selected (else the first empty one, else
    // slot 1), the focus in the field, the position centred on the main
    // window.
    PersonsDialog(Platform& platform, const std::array<StoredPerson, kPersonSlots>& persons,
                  const QString& currentName);

    // The dialog's controls, which the view renders after every event; they
    // change only through the events below.
    const Uzytkownicy& form() const { return form_; }

    // ===== Events (the view forwards them; tests and scripts call them) ====
    // A click on an option button selects its slot; on Command3D1..3 it is
    // Zapisz, Otwórz, Anuluj.
    void Click(const Control& c);
    // Keys typed in the field, a button, an option button or the dialog
    // itself (focusTarget nullptr): Escape closes as Anuluj does, Enter moves
    // the focus on to the next control that takes it; both are swallowed (ch
    // becomes 0). Other keys are left to the control.
    void KeyPress(const Control* focusTarget, int& ch);
    // The user edited the field.
    void TextChanged(const Control& box, const QString& text);
    // The window's own close command: the same as Anuluj.
    void CloseRequest();

    // ===== Commands =========================================================
    // Closes the dialog to store the person shown, under the name in the
    // field, in the selected slot.
    void Zapisz();
    // Closes the dialog to load the selected slot's person. An empty slot
    // cannot be opened: then nothing happens (the button is disabled).
    void Otworz();
    // Closes the dialog; nothing changes.
    void Anuluj();
    // A script's shorthands: a click on the slot's option button, typing
    // into the field.
    void Select(int slot) { Click(SlotOption(form_, slot)); }
    void TypeName(const QString& text) { TextChanged(form_.Text1, text); }

    // ===== State ============================================================
    enum class Outcome { Cancelled, Save, Open };
    Outcome outcome = Outcome::Cancelled;
    std::array<StoredPerson, kPersonSlots> persons;
    int SelectedSlot = 1;                                                                               // 1..8
    const StoredPerson& InSlot(int slot) const { return persons[static_cast<std::size_t>(slot - 1)]; }  // 1..8
    const StoredPerson& Selected() const { return InSlot(SelectedSlot); }
    // The name in the field, as typed.
    const QString& TypedName() const { return form_.Text1.caption; }
    // Top-left corner of the dialog's frame on the screen.
    PointTwips position;
    bool closed = false;

    // Keyboard focus, and a counter bumped whenever the view must apply it.
    const Control* focus = nullptr;
    int focusRequest = 0;
    // The controls Tab and Enter go through, in order: the field, the three
    // buttons, the eight slots.
    static constexpr int kFocusOrderSize = 4 + kPersonSlots;
    const Control* FocusOrder(int index) const;

private:
    void SelectSlot(int slot);
    void MoveFocusOn(const Control* from);
    bool Ours(const Control* c) const;

    Uzytkownicy form_;
    Platform& platform_;
};

}  // namespace kalvenrum
