/*
 * Picks the encoder by format: Svg goes to ChartSvg, which takes no scale, anything else to
 * ChartPng.
 */
#include "app/view/chart_picture.h"

#include "app/view/chart_png.h"
#include "app/view/chart_svg.h"

namespace kalvenrum {

QByteArray ChartPicture(const Okienko& form, const chart::StrokeList& strokes, int scale, chart::FileFormat format) {
    return format == chart::FileFormat::Svg ? ChartSvg(form, strokes) : ChartPng(form, strokes, scale);
}

}  // namespace kalvenrum
