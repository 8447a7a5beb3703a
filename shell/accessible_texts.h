// What a screen reader says for the controls of the main window: a Polish
// name, and the value the control shows now.
#pragma once

#include "okienko.h"

#include <QString>

namespace kalvenrum {

struct AccessibleText {
    QString name;   // empty: the control is decoration and says nothing
    QString value;  // what it shows: a date, "+73,1%, rośnie, ++", a prompt ...
};

// For a control of the window as the model holds it now. Line breaks in
// captions become blanks, and runs of blanks one blank.
AccessibleText AccessibleTextOf(const Okienko& form, const Control& c);

}  // namespace kalvenrum
