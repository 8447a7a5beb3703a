// The texts that the pictures draw as outlines (the window icon's and the
// logo's lettering), traced once at build time by view/trace_outlines.cpp in
// the fonts named here, so that drawing them loads no font: the window can be
// mapped with its icon before the font database is read.
#pragma once

#include <QPainterPath>

namespace kalvenrum {

enum class OutlineText { IconName, IconVersion, Logo, Count };

struct OutlineSource {
    const char* text;
    const char* family;
    int pixelSize;
    bool bold;
    bool italic;
};

// What each outline is traced from: QPainterPath::addText at (0, 0).
constexpr OutlineSource kOutlineSources[] = {
    {"KALVO", "Liberation Sans", 20, true, false},
    {"1.6", "Liberation Sans", 20, true, false},
    {"Kalvenrum", "Liberation Serif", 40, true, true},
};
static_assert(sizeof kOutlineSources / sizeof kOutlineSources[0] == static_cast<int>(OutlineText::Count));

// The traced outline (in the generated text_outlines.cpp).
QPainterPath TracedOutline(OutlineText which);

}  // namespace kalvenrum
