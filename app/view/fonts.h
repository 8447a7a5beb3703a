// The fonts of the layout mapped onto fonts every Debian desktop has
// (fonts-liberation2), sized in pixels as on a 96-dpi screen so that the
// texts fit the fixed geometry at any dpi.
#pragma once

#include "shell/control.h"

#include <QFont>
#include <QString>

namespace kalvenrum {

// The family that stands in for a layout face.
QString FontFamily(FontFace face);
// Points at 96 dpi in whole pixels: 8.25 pt is 11 px.
int FontPixelSize(double points);
QFont MakeFont(const FontSpec& wanted);

}  // namespace kalvenrum
