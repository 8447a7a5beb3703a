// Paints the chart's strokes with QPainter: on the chart surface of the
// window, and onto any other paint device (an image) the same way.
#pragma once

#include "chart/chart.h"

#include <QtGlobal>

class QPainter;

namespace kalvenrum {

// Paints the strokes in their order with one-pixel cosmetic pens, lines as
// lines and points as single points. scale: painter units per twip (1/15 for
// the window's logical pixels); the painter's own transform and device pixel
// ratio apply on top, so a 2x screen draws the same chart in finer pixels.
void PaintChartStrokes(QPainter& painter, const chart::StrokeList& strokes, qreal scale);

}  // namespace kalvenrum
