#include "chart_picture.h"

#include "chart_png.h"
#include "chart_svg.h"

#include <QBuffer>

namespace kalvenrum {

QByteArray ChartPicture(const Okienko& form, const chart::StrokeList& strokes, int scale, chart::FileFormat format) {
    if (format == chart::FileFormat::Svg) return ChartSvg(form, strokes);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !ChartImage(form, strokes, scale).save(&buffer, "PNG")) return {};
    return png;
}

}  // namespace kalvenrum
