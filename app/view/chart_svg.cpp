/*
 * Plays the chart surface painting into an SVG generator that writes to a memory buffer, its size
 * and view box equal so that one user unit is one logical pixel.
 */
#include "app/view/chart_svg.h"

#include "app/view/chart_painter.h"
#include "app/view/form_view.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace kalvenrum {

QByteArray ChartSvg(const Okienko& form, const chart::StrokeList& strokes) {
    const QSize size(TwipsToPixels(form.Wykres.width), TwipsToPixels(form.Wykres.height));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Wykres biorytmu"));
    generator.setDescription(QStringLiteral("Biorytm FIZYCZNY, EMOCJONALNY i INTELEKTUALNY wokół dnia ") +
                             form.DataWyl.caption);
    QPainter painter(&generator);
    PaintChartSurface(painter, form, strokes, StrokeBatching::PerColour);
    // The generator completes the document when painting ends, so the bytes must not be returned
    // before this call.
    painter.end();
    return bytes;
}

}  // namespace kalvenrum
