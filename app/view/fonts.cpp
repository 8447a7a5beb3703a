/*
 * Builds a QFont from a layout's font spec: the face selects a family and a matching style hint,
 * and the point size becomes whole pixels.
 */
#include "app/view/fonts.h"

#include <cmath>

namespace kalvenrum {

QString FontFamily(FontFace face) {
    switch (face) {
    case FontFace::MsSansSerif:
    case FontFace::ArialCe: return QStringLiteral("Liberation Sans");
    case FontFace::CourierNewCe: return QStringLiteral("Liberation Mono");
    case FontFace::MsSerif: return QStringLiteral("Liberation Serif");
    }
    // Reached only by a face value that no case names; MakeFont's hint likewise falls back to sans
    // serif.
    return QStringLiteral("Liberation Sans");
}

// Rounds to the nearest pixel: 10 pt is 13.33, so 13.
int FontPixelSize(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont MakeFont(const FontSpec& wanted) {
    QFont font(FontFamily(wanted.face));
    font.setPixelSize(FontPixelSize(wanted.points));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    // Guides Qt's choice of a substitute when the named family is not installed.
    font.setStyleHint(wanted.face == FontFace::CourierNewCe ? QFont::Monospace
                      : wanted.face == FontFace::MsSerif    ? QFont::Serif
                                                            : QFont::SansSerif);
    return font;
}

}  // namespace kalvenrum
