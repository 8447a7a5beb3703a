// The chart screen's picture as the bytes of its file, PNG or SVG.
#pragma once

#include "core/chart/chart.h"
#include "core/chart/chart_format.h"
#include "shell/okienko.h"

#include <QByteArray>

namespace kalvenrum {

// A PNG file of ChartImage (scale times the surface's size on a 96-dpi
// screen) or the SVG document of ChartSvg (scale not used); empty when it
// cannot be made. Needs a QGuiApplication, as they do.
QByteArray ChartPicture(const Okienko& form, const chart::StrokeList& strokes, int scale, chart::FileFormat format);

}  // namespace kalvenrum
