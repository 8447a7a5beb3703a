/*
 * Builds a control's starting state from its design, which the control keeps pointing to, so the
 * design must live at least as long.
 */
#include "shell/control.h"

namespace kalvenrum {

Control MakeControl(const ControlDesign& design) {
    Control c;
    c.design = &design;
    c.caption = QString::fromUtf8(design.caption);
    c.left = design.left;
    c.top = design.top;
    c.width = design.width;
    c.height = design.height;
    c.visible = design.visible;
    c.enabled = true;
    c.pressed = false;
    c.align = design.align;
    c.interval = design.interval;
    return c;
}

}  // namespace kalvenrum
