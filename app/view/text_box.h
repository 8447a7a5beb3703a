// The one-line text box of a form (the question's answer, the destination,
// the name): typing goes through the form's handlers, Alt with a letter never
// types, AltGr's Polish letters always do.
#pragma once

#include "shell/control.h"

class QWidget;

namespace kalvenrum {

class FormView;

// The widget of a control of kind TextBox.
QWidget* MakeTextBox(FormView& view, const Control& c, QWidget* parent);

}  // namespace kalvenrum
