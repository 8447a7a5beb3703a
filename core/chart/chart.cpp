#include "core/chart/chart.h"

#include <cmath>
#include <numbers>

namespace kalvenrum::chart {
namespace {

// Drawing with a pen, as on the surface: a line starts at the pen and leaves
// it at its end; setting a point moves the pen there.
class Pen {
public:
    explicit Pen(StrokeList& strokes) : strokes_(strokes) {}

    void MoveTo(Point p) { at_ = p; }
    void LineTo(Point p, Part part, Colour c) {
        strokes_.push_back({Stroke::Kind::Line, part, c, at_, p});
        at_ = p;
    }
    void SetPoint(Point p, Part part, Colour c) {
        strokes_.push_back({Stroke::Kind::Point, part, c, p, p});
        at_ = p;
    }

private:
    StrokeList& strokes_;
    Point at_;
};

void DrawCurve(Pen& pen, const Curve& curve, long long dayOfLife) {
    const int p = Period(curve.cycle);
    const int step = PhaseStep(p);
    pen.MoveTo({0, kZeroY});
    // Where the phase is 0: D mod P days before the computation date.
    const long long offset = ((dayOfLife % p) + p) % p;
    const double x0 = double(kDayWidth) * double(kDateIndex - offset);
    // The dashes: the toggle starts on a point and flips before every
    // sample, so the first sample is joined to the pen.
    bool point = true;
    for (int a = -kPhaseRange; a <= kPhaseRange; a += step) {
        const Point at{x0 + double(a) * p * kDayWidth / 360.0,
                       kZeroY - kAmplitude * std::sin(a * std::numbers::pi / 180.0)};
        switch (curve.style) {
        case Style::Continuous: pen.LineTo(at, curve.part, curve.colour); break;
        case Style::Dashed:
            point = !point;
            if (point) {
                pen.SetPoint(at, curve.part, curve.colour);
            } else {
                pen.LineTo(at, curve.part, curve.colour);
            }
            break;
        case Style::Dotted: pen.SetPoint(at, curve.part, curve.colour); break;
        }
    }
}

}  // namespace

int PhaseStep(int period) {
    switch (period) {
    case 23: return 15;
    case 28: return 4;
    case 33: return 2;
    default: return 0;
    }
}

StrokeList DrawChart(long long dayOfLife, int surfaceWidth, int surfaceHeight) {
    StrokeList strokes;
    strokes.reserve(2 + surfaceWidth / kDayWidth + 97 + 361 + 721);
    Pen pen(strokes);

    pen.MoveTo({0, kZeroY});
    pen.LineTo({double(surfaceWidth), kZeroY}, Part::ZeroLine, kForeground);

    for (int x = 0; x <= surfaceWidth; x += kDayWidth) {
        if (x == kDateX) {
            pen.MoveTo({double(x), 0});
            pen.LineTo({double(x), double(surfaceHeight)}, Part::DateLine, kForeground);
        } else {
            pen.MoveTo({double(x), kTickTop});
            pen.LineTo({double(x), kTickBottom}, Part::Tick, kForeground);
        }
    }

    for (const Curve& curve : kCurves) DrawCurve(pen, curve, dayOfLife);
    return strokes;
}

}  // namespace kalvenrum::chart
