// Paints the chart's strokes with QPainter: on the chart surface of the
// window, and onto any other paint device (an image) the same way.
#pragma once

#include "core/chart/chart.h"
#include "shell/okienko.h"

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

class QPainter;

namespace kalvenrum {

// Paints the strokes in their order with pens one logical pixel wide, lines
// as lines and points as one-pixel squares. scale: painter units per twip
// (1 / kTwipsPerPixel for the window's logical pixels); the painter's device
// pixel ratio applies on top, so a 2x screen draws the same chart in finer
// pixels with lines two device pixels wide. area: the surface in painter
// units; a line that only touches it from outside (from its edge to a point
// beyond, as the pen is brought to a curve's start off the surface) is left
// out: it would be one stray pixel on the edge.
void PaintChartStrokes(QPainter& painter, const chart::StrokeList& strokes, qreal scale, const QRectF& area);

// Whether the line from `from` to `to` lies outside the area but for a
// point on its edge.
bool OnlyTouchesFromOutside(const QPointF& from, const QPointF& to, const QRectF& area);

// How the strokes reach the painter: one call per stroke (a picture in
// pixels), or, for a vector file, every run of one colour as one path of its
// lines and one of its points (a few elements instead of one per stroke),
// the strokes wholly outside the surface left out.
enum class StrokeBatching { PerStroke, PerColour };

// The whole chart surface Wykres in logical pixels from its top-left corner:
// its background, the strokes and the date label DataWyl under the
// computation-date line. Needs a QGuiApplication (the label's font).
void PaintChartSurface(QPainter& painter, const Okienko& form, const chart::StrokeList& strokes,
                       StrokeBatching batching = StrokeBatching::PerStroke);

}  // namespace kalvenrum
