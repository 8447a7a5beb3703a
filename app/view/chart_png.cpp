/*
 * Renders the chart surface into an image in memory, encodes it as PNG and writes the file, each
 * step built on the one before, so a picture that cannot be encoded never touches the file at the
 * path.
 */
#include "app/view/chart_png.h"

#include "app/view/chart_painter.h"
#include "app/view/form_view.h"

#include "core/io/posix_file.h"

#include <QBuffer>
#include <QPainter>

namespace kalvenrum {

QImage ChartImage(const Okienko& form, const chart::StrokeList& strokes, int scale) {
    const Control& surface = form.Wykres;
    QImage image(TwipsToPixels(surface.width) * scale, TwipsToPixels(surface.height) * scale, QImage::Format_RGB32);
    // Set before the painter is made: the painting code works in logical pixels, and at scale 2
    // each of them then covers 2 by 2 image pixels.
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    PaintChartSurface(p, form, strokes);
    return image;
}

QByteArray ChartPng(const Okienko& form, const chart::StrokeList& strokes, int scale) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !ChartImage(form, strokes, scale).save(&buffer, "PNG")) return {};
    return png;
}

bool WriteChartPng(const Okienko& form, const chart::StrokeList& strokes, int scale, const QString& path) {
    // Made whole in memory, then written whole or not at all.
    const QByteArray png = ChartPng(form, strokes, scale);
    return !png.isEmpty() && posix::WriteWholeFile(path, png) == FileErrorKind::None;
}

}  // namespace kalvenrum
