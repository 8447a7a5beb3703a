// The high-contrast mode: run by its own test entry with
// KALVENRUM_HIGH_CONTRAST set (skipped without it), the colours of the
// layout and the chart against the silver face.
#include "app/view/chart_painter.h"
#include "app/view/label_text.h"
#include "core/biorhythm/cycles.h"
#include "core/chart/chart.h"
#include "tests/app/application.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kalvenrum {
namespace {

const QColor kFace(192, 192, 192);

// The ratio runs from 1 for equal colours to 21 for black on white, and the order of the arguments
// does not matter because the larger luminance is always divided by the smaller. The face's
// channels are 192/255 = 0.753, giving a luminance of about 0.527, so black on it scores 0.577 /
// 0.05, about 11.5.
double Contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Of(chart::Colour c) { return QColor(c.r, c.g, c.b); }

TEST(HighContrast, TextsReachFourAndAHalfAndMarksThreeToOne) {
    if (!HighContrast()) GTEST_SKIP() << "the mode is chosen by KALVENRUM_HIGH_CONTRAST=1";
    const struct {
        const char* what;
        QColor colour;
        double least;
    } cases[] = {
        {"green title", QColor(0, 128, 0), 4.5},
        {"brown forecast", QColor(128, 64, 64), 4.5},
        {"greyed readout", QColor(128, 128, 128), 4.5},
        {"black text", QColor(0, 0, 0), 4.5},
        {"red bar", QColor(255, 0, 0), 3.0},
        {"physical curve", Of(chart::kPhysicalColour), 3.0},
        {"emotional curve", Of(chart::kEmotionalColour), 3.0},
        {"intellectual curve", Of(chart::kIntellectualColour), 3.0},
        {"grid", Of(chart::kForeground), 3.0},
    };
    // The floor applies to what Legible returns, not to the listed colour: plain red has luminance
    // 0.2126 and would reach only 0.577 / 0.2626, about 2.2, below its 3.0.
    for (const auto& c : cases) EXPECT_GE(Contrast(Legible(c.colour), kFace), c.least) << c.what;
}

TEST(HighContrast, TheChartIsDrawnInTheDarkerColours) {
    if (!HighContrast()) GTEST_SKIP() << "the mode is chosen by KALVENRUM_HIGH_CONTRAST=1";
    testing::EnsureApplication();
    QImage image(510, 171, QImage::Format_RGB32);
    image.fill(kFace);
    QPainter p(&image);
    PaintChartStrokes(p, chart::DrawChart(9337, 7640, 2555), 1.0 / kTwipsPerPixel, QRectF(image.rect()));
    p.end();
    int light = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each exact match adds one, so a pixel blended with the face counts for neither. The
            // format has no transparency, so alpha cannot spoil the comparison. Were Legible to
            // return the colour unchanged, both counts would rise together and the zero check
            // below would fail.
            light += image.pixelColor(x, y) == Of(chart::kPhysicalColour);
            dark += image.pixelColor(x, y) == Legible(Of(chart::kPhysicalColour));
        }
    }
    EXPECT_EQ(light, 0);
    EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace kalvenrum
