#include "shell/persons/persons_dialog.h"

#include "shell/keys.h"
#include "shell/okienko.h"

#include <algorithm>

namespace kalvenrum {
namespace {

// What a click on a command button runs.
struct PersonsCommand {
    UzytkownicyMember button;
    void (PersonsDialog::*run)();
};
constexpr PersonsCommand kCommands[] = {
    {&Uzytkownicy::Command3D1, &PersonsDialog::Zapisz},
    {&Uzytkownicy::Command3D2, &PersonsDialog::Otworz},
    {&Uzytkownicy::Command3D3, &PersonsDialog::Anuluj},
};

}  // namespace

PersonsDialog::PersonsDialog(Platform& platform, const std::array<StoredPerson, kPersonSlots>& stored,
                             const QString& currentName)
    : persons(stored), form_(MakeUzytkownicy()), platform_(platform) {
    for (int n = 1; n <= kPersonSlots; ++n) SlotOption(form_, n).caption = SlotCaption(InSlot(n));

    // The person shown keeps the name it has; one without a name (the window
    // passes none) gets the field's own text.
    const QString name = currentName.trimmed();
    const bool named = !name.isEmpty();
    if (named) form_.Text1.caption = currentName;

    // The slot that holds the person shown, else the first free one.
    int selected = 0;
    for (int n = 1; n <= kPersonSlots && selected == 0 && named; ++n) {
        if (HoldsPerson(InSlot(n)) && InSlot(n).name.compare(name, Qt::CaseInsensitive) == 0) selected = n;
    }
    for (int n = 1; n <= kPersonSlots && selected == 0; ++n) {
        if (!HoldsPerson(InSlot(n))) selected = n;
    }
    SelectSlot(selected == 0 ? 1 : selected);

    // Centred on the main window, as the conversion dialog is. The dialog's
    // frame is taken to be as wide as the main window's.
    const PointTwips main = platform_.WindowPosition();
    const SizeTwips mainOuter = platform_.WindowOuterSize();
    const int frameWidth = std::max(0, mainOuter.width - kOkienkoClientWidth);
    const int frameHeight = std::max(0, mainOuter.height - kOkienkoClientHeight);
    const int width = kUzytkownicyClientWidth + frameWidth;
    const int height = kUzytkownicyClientHeight + frameHeight;
    position = {main.x + (mainOuter.width - width) / 2, main.y + (mainOuter.height - height) / 2};

    focus = &form_.Text1;
    ++focusRequest;
}

const Control* PersonsDialog::FocusOrder(int index) const {
    const int i = ((index % kFocusOrderSize) + kFocusOrderSize) % kFocusOrderSize;
    switch (i) {
    case 0: return &form_.Text1;
    case 1: return &form_.Command3D1;
    case 2: return &form_.Command3D2;
    case 3: return &form_.Command3D3;
    default: return &SlotOption(form_, i - 3);
    }
}

bool PersonsDialog::Ours(const Control* c) const {
    for (const UzytkownicyEntry& e : UzytkownicyControls()) {
        if (c == &(form_.*(e.member))) return true;
    }
    return false;
}

void PersonsDialog::SelectSlot(int slot) {
    SelectedSlot = slot;
    for (int n = 1; n <= kPersonSlots; ++n) SlotOption(form_, n).pressed = n == slot;
    // Only a slot that holds a person can be opened.
    form_.Command3D2.enabled = HoldsPerson(Selected());
}

// ===== Events ===============================================================

void PersonsDialog::Click(const Control& c) {
    if (closed || !Ours(&c) || !c.visible || !c.enabled || c.design == nullptr) return;
    if (c.design->kind == ControlKind::OptionButton) {
        for (int n = 1; n <= kPersonSlots; ++n) {
            if (&c == &SlotOption(form_, n)) SelectSlot(n);
        }
        focus = &c;
        return;
    }
    for (const PersonsCommand& command : kCommands) {
        if (&c != &(form_.*command.button)) continue;
        focus = &c;
        (this->*command.run)();
        return;
    }
}

void PersonsDialog::KeyPress(const Control* focusTarget, int& ch) {
    // nullptr: the dialog itself has the keyboard.
    if (closed || (focusTarget != nullptr && !Ours(focusTarget))) return;
    if (ch == keys::kEscape) {
        ch = 0;
        Anuluj();
    } else if (ch == keys::kEnter) {
        ch = 0;
        // On a button Enter presses it, as on the desktop's dialogs; on the
        // name and the slots it moves the focus on.
        if (focusTarget != nullptr && focusTarget->design != nullptr &&
            focusTarget->design->kind == ControlKind::PushButton) {
            Click(*focusTarget);
            return;
        }
        MoveFocusOn(focusTarget);
    }
}

void PersonsDialog::MoveFocusOn(const Control* from) {
    for (int i = 0; i < kFocusOrderSize; ++i) {
        if (FocusOrder(i) != from) continue;
        // A disabled button (Otwórz on an empty slot) is passed over.
        for (int step = 1; step < kFocusOrderSize; ++step) {
            const Control* next = FocusOrder(i + step);
            if (next->enabled && next->visible) {
                focus = next;
                ++focusRequest;
                return;
            }
        }
        return;
    }
}

void PersonsDialog::TextChanged(const Control& box, const QString& text) {
    if (closed) return;
    if (&box == &form_.Text1) form_.Text1.caption = text;
}

void PersonsDialog::CloseRequest() { Anuluj(); }

// ===== Commands =============================================================

void PersonsDialog::Zapisz() {
    if (closed) return;
    outcome = Outcome::Save;
    closed = true;
}

void PersonsDialog::Otworz() {
    if (closed || !HoldsPerson(Selected())) return;
    outcome = Outcome::Open;
    closed = true;
}

void PersonsDialog::Anuluj() {
    if (closed) return;
    outcome = Outcome::Cancelled;
    closed = true;
}

}  // namespace kalvenrum
