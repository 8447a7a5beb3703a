/*
 * Turns a FontSpec into a QFont: the face picks a family, and the points become pixels at a fixed
 * 96 dpi, so the size does not follow the screen's own resolution.
 */
#include "fonts.h"

#include <cmath>

namespace kalvenrum {

QString FontFamily(FontFace face)
{
    switch (face) {
    case FontFace::MsSansSerif:
    case FontFace::ArialCe:
        return QStringLiteral("Liberation Sans");
    case FontFace::CourierNewCe:
        return QStringLiteral("Liberation Mono");
    case FontFace::MsSerif:
        return QStringLiteral("Liberation Serif");
    }
    return QStringLiteral("Liberation Sans");
}

int FontPixelSize(double points)
{
    // 8 points give 10.67, rounded to 11 pixels.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont MakeFont(const FontSpec& spec)
{
    QFont font(FontFamily(spec.face));
    font.setPixelSize(FontPixelSize(spec.points));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    // Guides Qt's substitute when the family is not installed.
    font.setStyleHint(spec.face == FontFace::CourierNewCe ? QFont::Monospace
                      : spec.face == FontFace::MsSerif    ? QFont::Serif
                                                          : QFont::SansSerif);
    return font;
}

}  // namespace kalvenrum
