/*
 * Shows the persons dialog: a personsDialog hook in the options, if set, gets the dialog in place
 * of the modal view over the main window.
 */
#include "app/view/persons_view.h"

#include "app/platform/qt_platform.h"

namespace kalvenrum {

std::vector<const Control*> ControlsOf(const Uzytkownicy& form) { return ControlsOfForm<Uzytkownicy>(form, UzytkownicyControls()); }

// ===== The platform's dialog service ========================================

void QtPlatform::RunPersonsDialog(PersonsDialog& dialog) {
    if (options_.personsDialog) {
        options_.personsDialog(dialog);
        return;
    }
    PersonsView view(dialog, window_);
    view.RunModal();
}

}  // namespace kalvenrum
