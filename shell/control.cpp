#include "control.h"

namespace kalvenrum {

Control MakeControl(const ControlSpec& spec) {
    Control c;
    c.spec = &spec;
    c.caption = QString::fromUtf8(spec.caption);
    c.left = spec.left;
    c.top = spec.top;
    c.width = spec.width;
    c.height = spec.height;
    c.visible = spec.visible;
    c.enabled = true;
    c.pressed = false;
    c.align = spec.align;
    c.interval = spec.interval;
    return c;
}

}  // namespace kalvenrum
