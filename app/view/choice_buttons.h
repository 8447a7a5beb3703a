// The push button and the option buttons of a form (the conversion dialog):
// drawn in the desktop's style from their control's state, clicks and keys
// forwarded to the form's handlers.
#pragma once

#include "shell/control.h"

class QWidget;

namespace kalvenrum {

class FormView;

// The widget of a control of kind PushButton or OptionButton.
QWidget* MakeChoiceButton(FormView& view, const Control& c, QWidget* parent);

}  // namespace kalvenrum
