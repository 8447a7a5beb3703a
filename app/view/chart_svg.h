// The chart screen's picture as SVG, drawn without a window.
#pragma once

#include "core/chart/chart.h"
#include "shell/okienko.h"

#include <QByteArray>

namespace kalvenrum {

// The chart surface as the window paints it (its background, the zero line
// and the day grid in black, the curves in #ff0000, #800080 and #0000ff, the
// date label) as an SVG document of the size the surface has on a 96-dpi
// screen, lines and points as vectors. Each curve is one group with its id
// and <title> (fizyczny, emocjonalny, intelektualny); the document's title
// and description name the birth date and the day. Needs a QGuiApplication
// (the date label's font); any platform will do, offscreen too.
QByteArray ChartSvg(const Okienko& form, const chart::StrokeList& strokes);

}  // namespace kalvenrum
