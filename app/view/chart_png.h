// The chart screen's picture in a PNG file, drawn without a window.
#pragma once

#include "core/chart/chart.h"
#include "shell/okienko.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kalvenrum {

// The chart surface as the window paints it (its background, the strokes,
// the date label under the computation-date line), `scale` times the size
// it has on a 96-dpi screen: on a scale-K image the lines are one image pixel
// wide, as on a screen of K device pixels per pixel. Needs a QGuiApplication
// (the date label's font); any platform will do, offscreen too.
QImage ChartImage(const Okienko& form, const chart::StrokeList& strokes, int scale);

// The bytes of the picture's PNG file; empty when it cannot be made.
QByteArray ChartPng(const Okienko& form, const chart::StrokeList& strokes, int scale);

// The picture as a PNG file, written as every file of the program is (a
// temporary file beside it, renamed once whole; a device or FIFO directly).
// False when the file cannot be written: a file that was there stays.
bool WriteChartPng(const Okienko& form, const chart::StrokeList& strokes, int scale, const QString& path);

}  // namespace kalvenrum
