// The widgets of the painted kinds of control: panel, label, picture button,
// picture box (the chart surface), image and line. Each paints itself from
// its control and says its role to a screen reader; the mouse and the keys
// go to the form's handlers.
#pragma once

#include "shell/control.h"

class QWidget;

namespace kalvenrum {

class FormView;

// The widget of a control of kind Panel, Label, PictureButton, PictureBox,
// Image or Line.
QWidget* MakeControlWidget(FormView& view, const Control& c, QWidget* parent);

}  // namespace kalvenrum
