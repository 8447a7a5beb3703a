// The list of persons from the window: Alt+O runs the dialog Użytkownicy,
// and what the user chose there is done once it has closed.
#include "shell/persons/person_store.h"
#include "shell/persons/persons_dialog.h"
#include "shell/persons/profile_keys.h"
#include "shell/persons/stored_persons.h"
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"

namespace kalvenrum {

void WindowModel::ShowPersonsDialog() {
    // No list over an open question.
    if (question_.has_value() || exitQuestion_) return;
    HideHelpIfShowing();
    HideMessage();
    PersonsDialog dialog(platform_, ReadPersonSlots(paths_.profile), personNamed_ ? personName_ : QString());
    // Under the dialog the window shows what it shows now: no message, no
    // pop-up.
    platform_.Repaint();
    platform_.RunPersonsDialog(dialog);
    // A run that ends with the dialog still open (a script that stopped
    // early, a platform without the dialog) changes nothing, like Anuluj.
    if (!dialog.closed) dialog.Anuluj();
    switch (dialog.outcome) {
    case PersonsDialog::Outcome::Save: StorePersonInSlot(dialog.SelectedSlot, dialog.TypedName()); break;
    case PersonsDialog::Outcome::Open: {
        const StoredPerson& p = dialog.Selected();
        TakeStoredPerson(p.birth, p.weekday, p.name);
        break;
    }
    case PersonsDialog::Outcome::Cancelled: break;
    }
}

void WindowModel::StorePersonInSlot(int slot, const QString& typedName) {
    if (slot < 1 || slot > kPersonSlots) return;
    // The same test and the same words as the name question's: the message
    // tells the user to press a button of the window, which the dialog has
    // now left free.
    if (!readout_.computed) {
        ShowMessage(NoBirthDateMessage());
        return;
    }
    const QString name = StoredNameOf(typedName);
    profile::Store(paths_, {{profile::SlotBirthDateKey(slot), form_.D1.caption},
                            {profile::SlotWeekdayKey(slot), form_.DT1.caption},
                            {profile::SlotNameKey(slot), name}});
    // The person shown now goes by that name, as after the name question.
    personName_ = name;
    personNamed_ = TypedName(typedName).has_value() && !name.isEmpty();
}

}  // namespace kalvenrum
